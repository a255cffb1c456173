/*
 * Builds tweens for UI objects. The Do functions wrap one property of a target in a getter and a
 * setter lambda and hand both to a Tweens factory. The result then passes through Bind, directly
 * or by way of BindRect, which ties it to an owner's life and tags it with the target's address.
 * Nothing is stored here: DoKill finds tweens again by that tag alone. Transform tweens are linked
 * to the game object but tagged with the transform, while those of graphics, groups, images and
 * sliders use the component for both.
 */
#include "engine/ui/TweenShortcuts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace eng {

namespace {

/// Links the tween to `owner`'s life and tags it with `target`. The lambdas below hold raw pointers:
/// the link guarantees they are never called once the owner is gone.
TweenPtr Bind(TweenPtr t, const Object& owner, const void* target) {
    t->SetLink(owner.Life());
    // The tag is a bare address without a type, so DoKill has to be given the same pointer that
    // was passed here.
    t->SetTarget(target);
    return t;
}

// To kill tweens made through here, pass the address of the transform, since that is the tag.
TweenPtr BindRect(TweenPtr t, RectTransform& rt) { return Bind(std::move(t), rt.gameObject(), &rt); }

}  // namespace

TweenPtr DoAnchorPos(RectTransform& rt, Vec2 to, float duration) {
    // Both lambdas copy this pointer, so they stay usable after the function has returned; the
    // link set in Bind limits how long.
    RectTransform* r = &rt;
    return BindRect(Tweens::To([r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; }, to,
                               duration),
                    rt);
}

// Writes x alone, so a DoAnchorPosY tween can run on the same transform at the same time without
// either undoing the other.
TweenPtr DoAnchorPosX(RectTransform& rt, float to, float duration) {
    RectTransform* r = &rt;
    return BindRect(
        Tweens::To([r] { return r->anchoredPosition.x; }, [r](float v) { r->anchoredPosition.x = v; }, to, duration),
        rt);
}

TweenPtr DoAnchorPosY(RectTransform& rt, float to, float duration) {
    RectTransform* r = &rt;
    return BindRect(
        Tweens::To([r] { return r->anchoredPosition.y; }, [r](float v) { r->anchoredPosition.y = v; }, to, duration),
        rt);
}

TweenPtr DoLocalMove(RectTransform& rt, Vec2 to, float duration) {
    RectTransform* r = &rt;
    return BindRect(
        Tweens::To([r] { return r->localPosition(); }, [r](Vec2 v) { r->SetLocalPosition(v); }, to, duration), rt);
}

// The setter has to replace the whole position, so it reads the current y at each write. If
// another tween moves y from 5 to 7 in between, the next step writes 7 back, not the 5 from the
// start.
TweenPtr DoLocalMoveX(RectTransform& rt, float to, float duration) {
    RectTransform* r = &rt;
    return BindRect(Tweens::To([r] { return r->localPosition().x; },
                               [r](float v) { r->SetLocalPosition({v, r->localPosition().y}); }, to, duration),
                    rt);
}

TweenPtr DoLocalMoveY(RectTransform& rt, float to, float duration) {
    RectTransform* r = &rt;
    return BindRect(Tweens::To([r] { return r->localPosition().y; },
                               [r](float v) { r->SetLocalPosition({r->localPosition().x, v}); }, to, duration),
                    rt);
}

TweenPtr DoMove(RectTransform& rt, Vec2 to, float duration) {
    RectTransform* r = &rt;
    return BindRect(Tweens::To([r] { return r->position(); }, [r](Vec2 v) { r->SetPosition(v); }, to, duration), rt);
}

TweenPtr DoScale(RectTransform& rt, float to, float duration) {
    // z is read at the moment of the call, not when the tween starts: with localScale.z at 1 and
    // `to` at 2 the target is {2, 2, 1}. The Vec3 argument selects the overload below, so this
    // does not call itself.
    return DoScale(rt, Vec3{to, to, rt.localScale.z}, duration);
}

TweenPtr DoScale(RectTransform& rt, Vec3 to, float duration) {
    RectTransform* r = &rt;
    return BindRect(Tweens::To([r] { return r->localScale; }, [r](Vec3 v) { r->localScale = v; }, to, duration), rt);
}

// The angle is handled as a plain number. Nothing here looks for the shorter way round: for a turn
// from 350 to 10 the target stays 10 and is not changed to 370.
TweenPtr DoLocalRotate(RectTransform& rt, float degrees, float duration) {
    RectTransform* r = &rt;
    return BindRect(
        Tweens::To([r] { return r->localRotation; }, [r](float v) { r->localRotation = v; }, degrees, duration), rt);
}

TweenPtr DoSizeDelta(RectTransform& rt, Vec2 to, float duration) {
    RectTransform* r = &rt;
    return BindRect(Tweens::To([r] { return r->sizeDelta; }, [r](Vec2 v) { r->sizeDelta = v; }, to, duration), rt);
}

TweenPtr DoLocalPath(RectTransform& rt, std::vector<Vec2> points, float duration, PathType type) {
    RectTransform* r = &rt;
    // Only the waypoints are widened to Vec3; the getter and setter keep working in Vec2. An empty
    // list is passed on as it is.
    std::vector<Vec3> waypoints(points.begin(), points.end());
    return BindRect(Tweens::PathTo([r] { return r->localPosition(); }, [r](Vec2 v) { r->SetLocalPosition(v); },
                                   std::move(waypoints), duration, type),
                    rt);
}

TweenPtr DoLocalJump(RectTransform& rt, Vec2 to, float jumpPower, int numJumps, float duration) {
    RectTransform* r = &rt;
    return BindRect(Tweens::Jump([r] { return r->localPosition(); }, [r](Vec2 v) { r->SetLocalPosition(v); }, to,
                                 jumpPower, numJumps, duration),
                    rt);
}

TweenPtr DoJumpAnchorPos(RectTransform& rt, Vec2 to, float jumpPower, int numJumps, float duration) {
    RectTransform* r = &rt;
    return BindRect(Tweens::Jump([r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; }, to,
                                 jumpPower, numJumps, duration),
                    rt);
}

TweenPtr DoShakeAnchorPos(RectTransform& rt, float duration, Vec2 strength, int vibrato, float randomness,
                          bool fadeOut) {
    RectTransform* r = &rt;
    return BindRect(Tweens::Shake([r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; },
                                  duration, strength, vibrato, randomness, fadeOut),
                    rt);
}

// A call that leaves out the strength resolves to this overload, because the Vec2 one has no
// default for it; the default of 100 then becomes {100, 100}.
TweenPtr DoShakeAnchorPos(RectTransform& rt, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    return DoShakeAnchorPos(rt, duration, Vec2{strength, strength}, vibrato, randomness, fadeOut);
}

TweenPtr DoPunchAnchorPos(RectTransform& rt, Vec2 punch, float duration, int vibrato, float elasticity) {
    RectTransform* r = &rt;
    return BindRect(Tweens::Punch([r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; },
                                  punch, duration, vibrato, elasticity),
                    rt);
}

// `punch` is an offset, not a final scale: {0.2, 0.2, 0} on a scale of {1, 1, 1} pushes towards
// {1.2, 1.2, 1}.
TweenPtr DoPunchScale(RectTransform& rt, Vec3 punch, float duration, int vibrato, float elasticity) {
    RectTransform* r = &rt;
    return BindRect(Tweens::Punch([r] { return r->localScale; }, [r](Vec3 v) { r->localScale = v; }, punch, duration,
                                  vibrato, elasticity),
                    rt);
}

TweenPtr DoPunchRotation(RectTransform& rt, float degrees, float duration, int vibrato, float elasticity) {
    RectTransform* r = &rt;
    return BindRect(Tweens::Punch([r] { return r->localRotation; }, [r](float v) { r->localRotation = v; }, degrees,
                                  duration, vibrato, elasticity),
                    rt);
}

TweenPtr DoShakeScale(RectTransform& rt, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    RectTransform* r = &rt;
    return BindRect(Tweens::Shake([r] { return r->localScale; }, [r](Vec3 v) { r->localScale = v; }, duration,
                                  strength, vibrato, randomness, fadeOut),
                    rt);
}

// Changes the alpha of this one graphic. The CanvasGroup overload reaches further, because
// UiSystem multiplies a group's alpha into the graphics below it.
TweenPtr DoFade(Graphic& graphic, float to, float duration) {
    Graphic* g = &graphic;
    return Bind(Tweens::To([g] { return g->color.a; }, [g](float v) { g->color.a = v; }, to, duration), graphic, g);
}

TweenPtr DoFade(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return Bind(Tweens::To([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, to, duration), group, g);
}

// Writes the whole colour including alpha, so it competes with a DoFade running on the same
// graphic.
TweenPtr DoColor(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return Bind(Tweens::To([g] { return g->color; }, [g](Color v) { g->color = v; }, to, duration), graphic, g);
}

TweenPtr DoFillAmount(Image& image, float to, float duration) {
    Image* i = &image;
    return Bind(Tweens::To([i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, to, duration), image, i);
}

TweenPtr DoValue(Slider& slider, float to, float duration) {
    Slider* s = &slider;
    return Bind(Tweens::To([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, to, duration), slider, s);
}

// Stops only tweens with this exact tag: after DoFade on an image and DoScale on its transform,
// killing by the image leaves the scaling running.
int DoKill(const void* target, bool complete) { return Tweens::KillByTarget(target, complete); }

} // namespace eng
