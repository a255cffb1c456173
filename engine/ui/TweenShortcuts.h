#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tweens.h"

namespace eng {

class RectTransform;
class Graphic;
class CanvasGroup;
class Image;
class Slider;

// Ready-made tweens of common UI targets. Each is linked to the life of what it animates (the object, or
// the component for graphics, groups, images and sliders), so destroying it kills the tween, and carries
// the target's address, so Tweens::KillByTarget(&target) stops the tweens of one target.

/// Anchored position to `to`.
TweenPtr DoAnchorPos(RectTransform& rt, Vec2 to, float duration);
TweenPtr DoAnchorPosX(RectTransform& rt, float to, float duration);
TweenPtr DoAnchorPosY(RectTransform& rt, float to, float duration);
/// Local position (the pivot in the parent's space) to `to`.
TweenPtr DoLocalMove(RectTransform& rt, Vec2 to, float duration);
TweenPtr DoLocalMoveX(RectTransform& rt, float to, float duration);
TweenPtr DoLocalMoveY(RectTransform& rt, float to, float duration);
/// World position (world units) to `to`.
TweenPtr DoMove(RectTransform& rt, Vec2 to, float duration);
/// Uniform scale (x and y) to `to`.
TweenPtr DoScale(RectTransform& rt, float to, float duration);
TweenPtr DoScale(RectTransform& rt, Vec3 to, float duration);
/// Rotation (degrees, counter-clockwise) to `degrees`.
TweenPtr DoLocalRotate(RectTransform& rt, float degrees, float duration);
/// Size delta to `to`.
TweenPtr DoSizeDelta(RectTransform& rt, Vec2 to, float duration);
/// Along `points` of local positions, from where the object is when the tween starts.
TweenPtr DoLocalPath(RectTransform& rt, std::vector<Vec2> points, float duration, PathType type = PathType::Linear);
/// Local position to `to` in `numJumps` hops rising `jumpPower` layout units.
TweenPtr DoLocalJump(RectTransform& rt, Vec2 to, float jumpPower, int numJumps, float duration);
/// Anchored position to `to` in hops.
TweenPtr DoJumpAnchorPos(RectTransform& rt, Vec2 to, float jumpPower, int numJumps, float duration);
/// Shakes the anchored position around where it is and ends there.
TweenPtr DoShakeAnchorPos(RectTransform& rt, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
TweenPtr DoShakeAnchorPos(RectTransform& rt, float duration, float strength = 100, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
/// Punches the anchored position towards + `punch` and springs back.
TweenPtr DoPunchAnchorPos(RectTransform& rt, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
/// Punches the scale towards + `punch` and springs back.
TweenPtr DoPunchScale(RectTransform& rt, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
/// Punches the rotation by `degrees` and springs back.
TweenPtr DoPunchRotation(RectTransform& rt, float degrees, float duration, int vibrato = 10, float elasticity = 1);
/// Shakes the scale around where it is.
TweenPtr DoShakeScale(RectTransform& rt, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);

/// Colour alpha to `to`.
TweenPtr DoFade(Graphic& graphic, float to, float duration);
/// Group alpha to `to`.
TweenPtr DoFade(CanvasGroup& group, float to, float duration);
/// Colour to `to`.
TweenPtr DoColor(Graphic& graphic, Color to, float duration);
/// Fill amount to `to`.
TweenPtr DoFillAmount(Image& image, float to, float duration);
/// Slider value to `to` (onValueChanged fires as it moves).
TweenPtr DoValue(Slider& slider, float to, float duration);

/// Kills every tween made for this target (an object's transform or a component). Returns how many.
int DoKill(const void* target, bool complete = false);

} // namespace eng
