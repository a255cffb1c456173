/*
 * Forwards the effect name unchanged to the shared AudioModule instance.
 */
#include "widgets/WidgetAudio.h"

#include "data/AudioModule.h"

void WidgetAudio::PlayEffect(const std::string& name) { AudioModule::Instance().PlayAudioEffect(name); }
