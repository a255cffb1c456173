/*
 * Builds the background layers in code: Register stores one builder per path, and no layer is
 * created until its path is instantiated. A builder makes the root with its picture, then runs
 * that scenery's decoration, which adds glows, rays, clouds and particle streams as children.
 * Fixed art is placed in picture coordinates through At(), while particle areas are fractions of
 * the layer with y growing upwards. A layer's random seed comes from its name, so its streams get
 * the same seeds whenever it is built. Children are added back to front, so the call order inside
 * a decoration is the drawing order.
 */
#include "widgets/EffectLayerTemplates.h"

#include <functional>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "widgets/MotionGate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/AmbientParticles.h"
#include "widgets/EffectLayerHepler.h"
#include "widgets/EffectTextures.h"
#include "widgets/SceneryDrift.h"

using namespace eng;

namespace {

// The picture size that At() centres on: picture point (850, 300) becomes (310, 660), and (540,
// 960) the origin.
constexpr float kW = 1080, kH = 1920;

/// Picture coordinates (origin top-left, y down, 1080 x 1920) to the layer's centred space.
Vec2 At(float x, float y) { return {x - kW * 0.5f, kH * 0.5f - y}; }

// An FNV-1a hash, with the salt mixed into its start value and wrapping 32-bit arithmetic. The
// cast keeps characters above 127 from being sign-extended, which would give other seeds where
// char is signed. Zero is replaced by 1, so a caller never gets a zero seed.
std::uint32_t SeedOf(const std::string& name, std::uint32_t salt) {
    std::uint32_t h = 2166136261u ^ salt;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h ? h : 1;
}

/// The layer root: the picture on a raw image, a canvas group for fades, the helper that fetches the texture.
GameObject* LayerRoot(GameObject* parent, const std::string& name, const std::string& picture) {
    GameObject* root = GameObject::Create(name, parent);
    root->transform().Stretch();
    auto* raw = root->AddComponent<RawImage>();
    raw->raycastTarget = false;
    // Covers the children as well, so touches pass through the whole background to whatever else
    // can take them.
    root->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* helper = root->AddComponent<EffectLayerHepler>();
    helper->m_RawImage = raw;
    helper->m_Tex2DBytesPath = picture;
    return root;
}

Image* Picture(GameObject* parent, const std::string& name, const SpritePtr& sprite, Vec2 pos, Vec2 size, Color color) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetAnchoredRect({0.5f, 0.5f}, pos, size);
    auto* img = o->AddComponent<Image>();
    img->SetSprite(sprite);
    img->color = color;
    img->raycastTarget = false;
    return img;
}

/// A slow breathing glow over the picture's sun.
void SunGlow(GameObject* root, Vec2 pos, float radius, Color color) {
    Image* glow = Picture(root, "SunGlow", EffectTextures::SoftDot(), pos, {radius * 2.6f, radius * 2.6f}, color);
    auto* gate = glow->gameObject().AddComponent<MotionGate>();
    // One way takes 4.5 s for the size and 6 s for the alpha, so the full cycles of 9 s and 12 s
    // line up only every 36 s and the pulse looks less regular.
    gate->Hold(DoScale(glow->transform(), 1.12f, 4.5f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo));
    gate->Hold(DoFade(*glow, color.a * 0.55f, 6.f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo));
}

/// Light shafts fanning out of the sun, turning very slowly and breathing through an animator.
/// With `upOnly` (a sun on the horizon) the fan keeps to the sky and sways instead of turning.
void SunRays(GameObject* root, Vec2 pos, int count, float length, float width, Color color, bool upOnly = false) {
    GameObject* rays = GameObject::Create("SunRays", root);
    rays->transform().SetAnchoredRect({0.5f, 0.5f}, pos, {10, 10});
    rays->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    for (int i = 0; i < count; ++i) {
        Image* ray = Picture(rays, "Ray", EffectTextures::Ray(), {0, 0}, {width * (i % 2 ? 0.7f : 1.f), length}, color);
        // Turning about the top edge keeps that end on the sun; a centred pivot would spin the
        // shaft across it.
        ray->transform().pivot = {0.5f, 1.f};
        // A ray at 0 degrees hangs down from the sun; 180 points straight up.
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        // The half step centres each ray in its slot: ten rays stand at 18, 54 and so on to 342
        // degrees. With `upOnly` nine rays run from about 113 to 247 degrees, the middle one at
        // 180.
        ray->transform().localRotation = upOnly ? 105.f + 150.f * t : 360.f * t;
    }
    auto* gate = rays->AddComponent<MotionGate>();
    // The sway adds at most 6 degrees, which takes the last of nine rays to about 253, still above
    // the horizontal at 270. The full turn runs at 1.5 degrees per second and carries on from its
    // end angle.
    if (upOnly)
        gate->Hold(DoLocalRotate(rays->transform(), 6.f, 9.f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo));
    else
        gate->Hold(DoLocalRotate(rays->transform(), -360.f, 240.f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Incremental));
    // The first and last key both have alpha 1, so the loop restarts without a jump; the low point
    // of 0.55 falls at half time.
    AnimationClip breathe;
    breathe.duration = 7;
    breathe.loop = true;
    breathe.AddTrack(AnimationClip::Property::Alpha,
                     {{0, 1}, {3.5f, 0.55f, Ease::InOutSine}, {7, 1, Ease::InOutSine}});
    auto* animator = rays->AddComponent<Animator>();
    animator->AddState("Breathe", std::move(breathe));
    gate->Hold(animator);
}

// Mind the order when writing the braces: y comes before x, so {560, 640, 280, 9, 0.9f} is a cloud
// 280 wide at picture point (640, 560). A negative speed drifts the other way.
struct CloudSpec {
    float y;      // picture y of the cloud's centre
    float x;      // picture x to start at
    float width;
    float speed;  // layout units per second
    float alpha;
};

/// Soft clouds drifting across the sky and wrapping around.
void Clouds(GameObject* root, const std::vector<CloudSpec>& clouds, Color tint) {
    int i = 0;
    for (const CloudSpec& c : clouds) {
        Image* cloud = Picture(root, "Cloud" + std::to_string(i++), EffectTextures::Cloud(), At(c.x, c.y),
                               {c.width, c.width * 0.5f}, tint.WithAlpha(c.alpha));
        auto* drift = cloud->gameObject().AddComponent<SceneryDrift>();
        drift->speed = c.speed;
        // A cloud wraps once it is wholly outside: at a width of 280 the limits are -708 and 708,
        // where its near edge is 28 units past the picture's side.
        drift->wrapMin = -kW * 0.5f - c.width * 0.6f;
        drift->wrapMax = kW * 0.5f + c.width * 0.6f;
        drift->bobAmplitude = 6;
        // The counter was already raised for the name, so the first cloud bobs in 11.3 s and a
        // second one in 13.6 s, out of step.
        drift->bobPeriod = 9.f + static_cast<float>(i) * 2.3f;
    }
}

/// A full-layer particle stream; the caller fills in its look.
AmbientParticles* Stream(GameObject* root, const std::string& name, const SpritePtr& sprite, std::uint32_t seed) {
    GameObject* o = GameObject::Create(name, root);
    o->transform().Stretch();
    auto* p = o->AddComponent<AmbientParticles>();
    p->sprite = sprite;
    p->SetSeed(seed);
    return p;
}

/// Flakes drifting down with a lazy sideways swing.
void Snow(GameObject* root, std::uint32_t seed) {
    auto* s = Stream(root, "Snow", EffectTextures::SoftDot(), seed);
    // A strip just above the top edge, 2 percent of the height, so flakes come into view from
    // outside.
    s->spawnArea = {0, 1.0f, 1, 0.02f};
    s->velocityMin = {-12, -95};
    s->velocityMax = {12, -55};
    s->swayAmplitude = 22;
    s->swayFrequency = 0.22f;
    // Even the slowest flake falls 55 x 40 = 2200 units, more than the 1920 of the picture plus
    // the strip's 38, so none vanishes in mid-air.
    s->lifetimeMin = s->lifetimeMax = 40;
    s->sizeMin = 7;
    s->sizeMax = 20;
    s->colorA = Color{1, 1, 1, 0.95f};
    s->colorB = Color{0.9f, 0.95f, 1, 0.7f};
    s->rate = 3.5f;
    s->maxParticles = 90;
    s->fadeIn = 0.02f;
    s->fadeOut = 0.05f;
    s->prewarmSeconds = 36;
}

/// Petals or leaves tumbling down.
void Falling(GameObject* root, const std::string& name, const SpritePtr& sprite, float aspect, Color a, Color b,
             float rate, std::uint32_t seed) {
    auto* s = Stream(root, name, sprite, seed);
    s->spawnArea = {0.02f, 1.0f, 0.96f, 0.02f};
    s->velocityMin = {-30, -85};
    s->velocityMax = {25, -50};
    s->swayAmplitude = 45;
    s->swayFrequency = 0.18f;
    // Same rule as for snow: 50 x 45 = 2250 units carry the slowest piece past the bottom.
    s->lifetimeMin = s->lifetimeMax = 45;
    s->sizeMin = 18;
    s->sizeMax = 30;
    s->aspect = aspect;
    s->rotationSpeedMin = -50;
    s->rotationSpeedMax = 50;
    s->randomStartRotation = true;
    s->colorA = a;
    s->colorB = b;
    s->rate = rate;
    s->maxParticles = 24;
    s->fadeIn = 0.02f;
    s->fadeOut = 0.04f;
    s->prewarmSeconds = 40;
}

/// Specks of light rising and fading: pollen, warm air, spray.
void Motes(GameObject* root, Rect area, Color a, Color b, float rate, std::uint32_t seed) {
    auto* s = Stream(root, "Motes", EffectTextures::SoftDot(), seed);
    s->spawnArea = area;
    s->velocityMin = {-8, 8};
    s->velocityMax = {8, 28};
    s->swayAmplitude = 14;
    s->swayFrequency = 0.3f;
    s->lifetimeMin = 7;
    s->lifetimeMax = 12;
    s->sizeMin = 6;
    s->sizeMax = 14;
    s->colorA = a;
    s->colorB = b;
    s->rate = rate;
    s->maxParticles = 30;
    s->fadeIn = 0.25f;
    s->fadeOut = 0.35f;
    s->prewarmSeconds = 12;
}

/// Stars or glints flaring up in place.
void Twinkles(GameObject* root, const std::string& name, Rect area, float sizeMin, float sizeMax, float lifeMin,
              float lifeMax, float rate, Color color, std::uint32_t seed) {
    auto* s = Stream(root, name, Resources::LoadSprite("Textures/fx/sparkle"), seed);
    s->spawnArea = area;
    s->velocityMin = s->velocityMax = {0, 0};
    s->lifetimeMin = lifeMin;
    s->lifetimeMax = lifeMax;
    s->sizeMin = sizeMin;
    s->sizeMax = sizeMax;
    s->endSizeFactor = 0.6f;
    s->rotationSpeedMin = -20;
    s->rotationSpeedMax = 20;
    s->randomStartRotation = true;
    s->colorA = color;
    s->colorB = color.WithAlpha(color.a * 0.6f);
    s->rate = rate;
    s->maxParticles = 16;
    s->fadeIn = 0.4f;
    s->fadeOut = 0.5f;
    // One longest lifetime of prewarming reaches the steady number: at 3.5 per second and 0.8 to
    // 1.6 s of life that is about 3 to 6 glints, well below the cap.
    s->prewarmSeconds = lifeMax;
}

/// Stars breathing in place, soft round lights like the painted ones.
void Stars(GameObject* root, Rect area, float rate, std::uint32_t seed) {
    auto* s = Stream(root, "Stars", EffectTextures::SoftDot(), seed);
    s->spawnArea = area;
    s->velocityMin = s->velocityMax = {0, 0};
    s->lifetimeMin = 3;
    s->lifetimeMax = 6;
    s->sizeMin = 10;
    s->sizeMax = 22;
    s->colorA = Color::White();
    s->colorB = Color{0.85f, 0.92f, 1, 0.9f};
    s->twinkleFrequency = 0.7f;
    s->twinkleDepth = 0.6f;
    s->rate = rate;
    // At the highest rate used here, 4 per second, 6 s of life allows about 24 stars at most,
    // which is just the cap.
    s->maxParticles = 24;
    s->fadeIn = 0.3f;
    s->fadeOut = 0.4f;
    s->prewarmSeconds = 6;
}

/// Little lights wandering and blinking low over the ground.
void Fireflies(GameObject* root, Rect area, Color a, Color b, std::uint32_t seed) {
    auto* s = Stream(root, "Fireflies", EffectTextures::SoftDot(), seed);
    s->spawnArea = area;
    s->velocityMin = {-16, -8};
    s->velocityMax = {16, 14};
    s->swayAmplitude = 26;
    s->swayFrequency = 0.25f;
    s->lifetimeMin = 7;
    s->lifetimeMax = 11;
    s->sizeMin = 12;
    s->sizeMax = 22;
    s->colorA = a;
    s->colorB = b;
    s->twinkleFrequency = 0.55f;
    s->twinkleDepth = 0.85f;
    s->rate = 1.3f;
    s->maxParticles = 14;
    s->fadeIn = 0.2f;
    s->fadeOut = 0.3f;
    s->prewarmSeconds = 10;
}

/// Fine grains carried along by the wind.
void Drift(GameObject* root, Rect area, Color color, float speed, std::uint32_t seed) {
    auto* s = Stream(root, "Dust", EffectTextures::SoftDot(), seed);
    s->spawnArea = area;
    // `speed` has to be positive: it is the upper bound and 60 percent of it the lower, 42 to 70
    // for a speed of 70, and a negative value would swap the bounds.
    s->velocityMin = {speed * 0.6f, -6};
    s->velocityMax = {speed, 6};
    s->swayAmplitude = 6;
    s->swayFrequency = 0.4f;
    s->lifetimeMin = 9;
    s->lifetimeMax = 14;
    s->sizeMin = 5;
    s->sizeMax = 11;
    s->colorA = color;
    s->colorB = color.WithAlpha(color.a * 0.5f);
    s->rate = 3;
    s->maxParticles = 36;
    s->fadeIn = 0.2f;
    s->fadeOut = 0.3f;
    s->prewarmSeconds = 12;
}

/// Wide soft ribbons swaying and breathing across the night sky.
void AuroraRibbons(GameObject* root) {
    struct Ribbon {
        float y, rotation, shift, period;
        Color color;
    };
    const Ribbon ribbons[] = {
        {420, -8, 70, 11, Color::FromBytes(110, 255, 190, 90)},
        {560, 5, -90, 14, Color::FromBytes(90, 220, 255, 70)},
        {700, -3, 60, 17, Color::FromBytes(200, 130, 255, 60)},
    };
    int i = 0;
    for (const Ribbon& r : ribbons) {
        // The band is 1500 wide against 1080, so a shift of 90 still leaves its end 120 units
        // beyond the side, less a little for the tilt.
        Image* band = Picture(root, "Ribbon" + std::to_string(i++), EffectTextures::Band(), At(540, r.y), {1500, 240},
                              r.color);
        band->transform().localRotation = r.rotation;
        auto* gate = band->gameObject().AddComponent<MotionGate>();
        // `shift` is the x the band glides to from the centre, and `period` the time for one way,
        // so the first ribbon is back after 22 s. The fade takes 0.63 of that, which keeps sway
        // and brightness out of step.
        gate->Hold(DoAnchorPosX(band->transform(), r.shift, r.period)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo));
        gate->Hold(DoFade(*band, r.color.a * 0.45f, r.period * 0.63f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo));
    }
}

using Decorate = std::function<void(GameObject* root, std::uint32_t seed)>;

const Color kSunGlow = Color::FromBytes(255, 244, 190, 90);
const Color kSunRay = Color::FromBytes(255, 246, 200, 34);
// Clouds() replaces the alpha with the one in each CloudSpec, so only the colour of a tint counts.
const Color kCloud = Color::FromBytes(255, 255, 255, 255);

// Built on the first call and shared afterwards; Register compares find() and end() from separate
// calls, which is valid only because both refer to this one map. A key is the scenery name without
// the bg_ prefix.
const std::map<std::string, Decorate>& Decorations() {
    static const std::map<std::string, Decorate> table = {
        {"meadow",
         [](GameObject* root, std::uint32_t seed) {
             // Rays and glow get the same point, the sun of the picture; move both together.
             SunRays(root, At(850, 300), 10, 620, 120, kSunRay);
             SunGlow(root, At(850, 300), 95, kSunGlow);
             Clouds(root, {{560, 640, 280, 9, 0.9f}}, kCloud);
             Motes(root, {0, 0.02f, 1, 0.4f}, Color{1, 1, 0.88f, 0.85f}, Color{1, 0.95f, 0.7f, 0.6f}, 1.8f, seed);
         }},
        {"beach",
         [](GameObject* root, std::uint32_t seed) {
             SunRays(root, At(230, 290), 10, 640, 120, kSunRay);
             SunGlow(root, At(230, 290), 90, kSunGlow);
             Clouds(root, {{560, 330, 260, 8, 0.9f}}, kCloud);
             // The area covers 25 to 37 percent of the height from below, which is picture y 1440
             // up to about 1210.
             Twinkles(root, "Glints", {0.04f, 0.25f, 0.92f, 0.12f}, 22, 40, 0.8f, 1.6f, 3.5f, Color::White(), seed);
         }},
        {"forest",
         [](GameObject* root, std::uint32_t seed) {
             SunRays(root, At(800, 260), 8, 900, 150, Color::FromBytes(255, 250, 210, 30));
             SunGlow(root, At(800, 260), 80, kSunGlow);
             Falling(root, "Leaves", EffectTextures::Leaf(), 1.8f, Color::FromBytes(120, 190, 80),
                     Color::FromBytes(230, 170, 60), 0.45f, seed);
             // The other seed keeps the fireflies from repeating the random sequence of the
             // leaves.
             Fireflies(root, {0.05f, 0.05f, 0.9f, 0.3f}, Color::FromBytes(230, 255, 140, 230),
                       Color::FromBytes(255, 240, 120, 200), seed + 1);
         }},
        {"desert",
         [](GameObject* root, std::uint32_t seed) {
             SunGlow(root, At(760, 420), 130, Color::FromBytes(255, 236, 170, 100));
             SunRays(root, At(760, 420), 12, 700, 130, Color::FromBytes(255, 240, 190, 30));
             Clouds(root, {{640, 250, 260, 7, 0.8f}}, Color::FromBytes(255, 244, 230));
             Drift(root, {-0.05f, 0.04f, 0.6f, 0.42f}, Color::FromBytes(255, 236, 190, 210), 70, seed);
         }},
        {"snowfield",
         [](GameObject* root, std::uint32_t seed) {
             SunGlow(root, At(220, 300), 70, Color::FromBytes(255, 250, 225, 80));
             Clouds(root, {{560, 250, 260, -6, 0.9f}}, kCloud);
             Snow(root, seed);
         }},
        {"lake",
         [](GameObject* root, std::uint32_t seed) {
             SunRays(root, At(830, 280), 10, 600, 110, kSunRay);
             SunGlow(root, At(830, 280), 80, kSunGlow);
             Clouds(root, {{560, 700, 260, 7, 0.9f}}, kCloud);
             Twinkles(root, "Glints", {0.04f, 0.2f, 0.92f, 0.13f}, 20, 36, 0.9f, 1.8f, 3.f, Color::White(), seed);
         }},
        {"canyon",
         [](GameObject* root, std::uint32_t seed) {
             SunGlow(root, At(280, 380), 100, Color::FromBytes(255, 226, 180, 95));
             SunRays(root, At(280, 380), 10, 680, 130, Color::FromBytes(255, 230, 190, 30));
             Clouds(root, {{560, 700, 260, 6, 0.8f}}, Color::FromBytes(255, 240, 228));
             Drift(root, {-0.05f, 0.04f, 0.5f, 0.45f}, Color::FromBytes(255, 224, 190, 200), 60, seed);
         }},
        {"city",
         [](GameObject* root, std::uint32_t seed) {
             SunGlow(root, At(820, 260), 80, kSunGlow);
             SunRays(root, At(820, 260), 10, 600, 110, kSunRay);
             Clouds(root, {{520, 620, 260, 8, 0.9f}}, kCloud);
             // Window panes catching the light now and then.
             Twinkles(root, "Glints", {0.02f, 0.22f, 0.96f, 0.17f}, 22, 36, 0.9f, 1.8f, 1.6f,
                      Color::FromBytes(255, 248, 215), seed);
         }},
        {"garden",
         [](GameObject* root, std::uint32_t seed) {
             SunRays(root, At(200, 280), 10, 620, 120, kSunRay);
             SunGlow(root, At(200, 280), 80, kSunGlow);
             Clouds(root, {{560, 760, 260, 7, 0.9f}}, kCloud);
             Falling(root, "Petals", EffectTextures::Petal(), 1.3f, Color::FromBytes(255, 190, 215),
                     Color::FromBytes(255, 235, 240), 0.6f, seed);
         }},
        {"sunset",
         [](GameObject* root, std::uint32_t seed) {
             SunGlow(root, At(540, 1300), 150, Color::FromBytes(255, 236, 180, 80));
             SunRays(root, At(540, 1300), 9, 820, 160, Color::FromBytes(255, 236, 190, 30), true);
             Stars(root, {0.02f, 0.8f, 0.96f, 0.19f}, 3.f, seed);
             Clouds(root, {{640, 820, 280, -5, 0.55f}}, Color::FromBytes(255, 205, 190));
             Twinkles(root, "Glints", {0.36f, 0.2f, 0.28f, 0.11f}, 18, 32, 0.8f, 1.5f, 2.5f,
                      Color::FromBytes(255, 240, 200), seed + 1);
         }},
        {"aurora",
         [](GameObject* root, std::uint32_t seed) {
             AuroraRibbons(root);
             Stars(root, {0.02f, 0.45f, 0.96f, 0.53f}, 4.f, seed);
         }},
        {"jungle",
         [](GameObject* root, std::uint32_t seed) {
             SunRays(root, At(760, 300), 8, 900, 150, Color::FromBytes(240, 255, 210, 30));
             SunGlow(root, At(760, 300), 80, kSunGlow);
             Falling(root, "Leaves", EffectTextures::Leaf(), 1.8f, Color::FromBytes(90, 180, 70),
                     Color::FromBytes(170, 220, 90), 0.4f, seed);
             Fireflies(root, {0.05f, 0.05f, 0.9f, 0.35f}, Color::FromBytes(200, 255, 120, 230),
                       Color::FromBytes(255, 250, 150, 200), seed + 1);
         }},
    };
    return table;
}

void HomeDecoration(GameObject* root, std::uint32_t seed) {
    Clouds(root, {{860, 820, 260, -6, 0.9f}}, kCloud);
    Twinkles(root, "Sparkles", {0.05f, 0.1f, 0.9f, 0.75f}, 26, 44, 1.6f, 3.f, 1.4f,
             Color::FromBytes(255, 252, 230), seed);
}

void RegisterLayer(const std::string& path, const std::string& picture, const Decorate& decorate) {
    // The builder runs after this call has returned, so it keeps its own copies of the path and
    // the decoration.
    Prefabs::Register(path, [picture, decorate](GameObject* parent) {
        // "bg/bg_meadow" gives "bg_meadow"; without a slash rfind returns npos, and npos + 1 wraps
        // to 0, so the whole string is kept.
        const std::string name = picture.substr(picture.rfind('/') + 1);
        GameObject* root = LayerRoot(parent, name, picture);
        if (decorate) decorate(root, SeedOf(name, 0x5eed));
        return root;
    });
}

} // namespace

// One string serves as the picture's path in the texture cache and, below "EffectLayer/", as the
// template's path.
std::string EffectLayerTemplates::SceneryLayerPath(const std::string& sceneryName) { return "bg/bg_" + sceneryName; }

void EffectLayerTemplates::Register() {
    for (const char* name : kSceneryNames) {
        const std::string picture = SceneryLayerPath(name);
        // A scenery without an entry is still registered, with an empty decoration that the
        // builder skips, and shows its still picture.
        auto it = Decorations().find(name);
        RegisterLayer("EffectLayer/" + picture, picture, it == Decorations().end() ? Decorate{} : it->second);
    }
    // Has to equal EffectLayerPath plus kHomeLayer of the manager, or its first load finds no
    // template and the background stays empty.
    RegisterLayer("EffectLayer/home/home_tamsel", "home/home_tamsel", HomeDecoration);
}
