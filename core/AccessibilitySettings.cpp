/*
 * Forwards both switches to PlayerPrefsUtil's boolean calls; a getter and its setter share one
 * key, and a missing value falls back to false.
 */
#include "core/AccessibilitySettings.h"

#include "core/PlayerPrefsUtil.h"

bool AccessibilitySettings::ReducedMotion() { return PlayerPrefsUtil::GetBool(kReducedMotionKey, false); }

void AccessibilitySettings::SetReducedMotion(bool isOn) { PlayerPrefsUtil::SetBool(kReducedMotionKey, isOn); }

bool AccessibilitySettings::ColourSafe() { return PlayerPrefsUtil::GetBool(kColourSafeKey, false); }

void AccessibilitySettings::SetColourSafe(bool isOn) { PlayerPrefsUtil::SetBool(kColourSafeKey, isOn); }
