/*
 * Plays the rocket hint on the board: a big rocket pops up on the pad, then small ones fly to the
 * given cells and reveal their letters on landing. Create builds the object and Play starts it;
 * Play's routine Run waits, calls Launch for each cell in turn, fades the big rocket and finally
 * destroys the whole effect. The letters are revealed by the flight's completion callback, so the
 * effect has to live until the last landing.
 */
#include "puzzle/RocketPropEffect.h"

#include <cmath>

#include "core/UiBuild.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/BurstPreset.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "data/AudioModule.h"

using namespace eng;

namespace {
// The sparkle where a rocket lands.
constexpr BurstPreset kRocketHitsSparkle{
    .sprite = "Textures/fx/sparkle_gold", .count = 18, .gravity = {0, 0},
    .speedMin = 150, .speedMax = 380, .lifetimeMin = 0.3f, .lifetimeMax = 0.7f};
constexpr float kDegPerRad = 57.2957795f;
// The rocket art points up and to the right.
constexpr float kArtHeading = 45;
// The launch pad: bottom centre, above the wheel's middle.
constexpr Vec2 kPad{0, -420};

// Cubic Bezier point: t = 0 gives `a`, t = 1 gives `b`, and the weights add up to 1 in between.
Vec2 Bezier(Vec2 a, Vec2 c1, Vec2 c2, Vec2 b, float t) {
    const float u = 1 - t;
    return a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + b * (t * t * t);
}
} // namespace

RocketPropEffect* RocketPropEffect::Create(GameObject* layer) {
    GameObject* root = UiBuild::Node("RocketPropEffect", layer, kPad, {10, 10});
    Image* big = UiBuild::Picture("BigRocket", root, "Textures/reward/ad_result_huojian", {0, -60}, {260, 260});
    big->raycastTarget = false;

    auto* self = root->AddComponent<RocketPropEffect>();
    self->m_BigRocket = &big->gameObject();
    return self;
}

GameObject* RocketPropEffect::BuildSmallRocket(GameObject* parent) {
    // Launch finds the children by the names "rocket" and "Explode", so a renamed child would no
    // longer be hidden or burst.
    GameObject* small = UiBuild::Node("SmallRocket", parent, {0, 0}, {110, 110});
    Image* body = UiBuild::Picture("rocket", small, "Textures/icons/hint_rocket", {0, 0}, {110, 110});
    body->raycastTarget = false;
    auto* burst = UiBuild::Fill("Explode", small)->AddComponent<ParticleBurst>();
    kRocketHitsSparkle.ApplyTo(*burst);
    return small;
}

float RocketPropEffect::StartX(float cellX) {
    // A rocket starts on the side of its cell so that paths cross less: a cell at x = 250 starts
    // between 80 and 200, one at x = 60 between -20 and 20.
    if (cellX > 100) return Random::Range(80.f, 200.f);
    if (cellX < -100) return Random::Range(-200.f, -80.f);
    return Random::Range(-20.f, 20.f);
}

void RocketPropEffect::Play(const std::vector<LetterCell*>& cells) {
    // The launches are spread over time, so the cells are held as Refs and looked up again when
    // their turn comes.
    std::vector<Ref<LetterCell>> refs(cells.begin(), cells.end());
    if (m_BigRocket) {
        RectTransform& rt = m_BigRocket->transform();
        rt.localScale = {0.4f, 0.4f, 1};
        DoScale(rt, 1.f, 0.35f)->SetEase(Ease::OutBack)->SetLink(m_BigRocket->Life());
        // Delayed by 0.35 s, the length of the pop-up, so the shake begins once the rocket has its
        // full size.
        DoPunchAnchorPos(rt, {0, 30}, kLaunchDelay, 6)->SetDelay(0.35f)->SetLink(m_BigRocket->Life());
    }
    StartRoutine(Run(std::move(refs)));
}

Routine RocketPropEffect::Run(std::vector<Ref<LetterCell>> cells) {
    co_await Seconds(kLaunchDelay);
    for (size_t i = 0; i < cells.size(); ++i) {
        // The pause comes before every rocket but the first, and a cell that is gone still takes
        // up its interval.
        if (i > 0) co_await Seconds(kLaunchInterval);
        if (LetterCell* cell = cells[i].Get()) Launch(cell);
    }
    if (m_BigRocket) {
        if (auto* img = m_BigRocket->GetComponent<Image>()) DoFade(*img, 0.f, 0.4f)->SetLink(m_BigRocket->Life());
    }
    // The small rockets are children of this object and go with it, so this wait must outlast the
    // last flight and its sparkle.
    co_await Seconds(kLingerSeconds);
    GameObject::Destroy(&gameObject());
}

void RocketPropEffect::Launch(LetterCell* cell) {
    GameObject* rocket = BuildSmallRocket(&gameObject());
    RectTransform& rt = rocket->transform();
    const Vec2 cellLayout = cell->transform().LayoutPosition();
    const Vec2 start{StartX(cellLayout.x), Random::Range(-100.f, -50.f)};
    // Turns the cell's position into the pad's space, where the rocket moves: with the pad at (0,
    // -420), a cell at (150, 300) becomes (150, 720).
    const Vec2 target = cellLayout - transform().LayoutPosition();
    rt.anchoredPosition = start;
    // Half way up, straight above the start or in line with the target. With start.x the rocket
    // climbs first and then bends over; with target.x it swings out first and then climbs.
    const Vec2 control{Random::Range(0, 2) == 0 ? target.x : start.x, (start.y + target.y) / 2};
    auto face = [&rt](Vec2 toward) {
        const Vec2 d = toward - rt.anchoredPosition;
        // Within 0.01 units of the target the direction means nothing, so the last heading stays.
        // A target straight above gives 90 - 45 = 45 degrees.
        if (d.x * d.x + d.y * d.y > 1e-4f) rt.localRotation = std::atan2(d.y, d.x) * kDegPerRad - kArtHeading;
    };
    face(target);
    rt.localScale = {0.5f, 0.5f, 1};
    const float mul = cell->Mul();
    DoScale(rt, mul, kGrowSeconds)->SetLink(rocket->Life());
    // Word and index are taken now, so the landing does not depend on the cell still being there.
    Ref<LineWord> word = cell->GetLineWord();
    const int index = cell->Index;
    Ref<GameObject> self(rocket);
    Tweens::Float(0, 1, kFlySeconds, [&rt, start, control, target, face](float t) {
        // The position must be set before face, which measures the direction from it.
        rt.anchoredPosition = Bezier(start, control, control, target, t);
        face(target);
    })
        ->SetEase(Ease::InOutQuad)
        ->OnComplete([self, word, index] {
            AudioModule::Instance().PlayAudioEffect("rocket_explode");
            if (word) word->PlayFindLetterAni(index, true);
            if (!self) return;
            // Only the picture is hidden: the sparkle is a child of the same rocket and could not
            // play if the rocket were destroyed here.
            if (GameObject* body = self->Find("rocket")) body->SetActive(false);
            if (GameObject* fx = self->Find("Explode"))
                if (auto* burst = fx->GetComponent<ParticleBurst>()) burst->Play();
        })
        ->SetLink(rocket->Life());
}
