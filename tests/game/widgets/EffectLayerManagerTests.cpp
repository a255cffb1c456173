/*
 * Exercises the background layer manager end to end: tests request layers by path, step frames or
 * seconds, then read the manager's fields to see which layer is current, which one is leaving and
 * how opaque both are. The Layers tests begin with the home layer already on show, while the
 * FirstLayer tests reach the manager before its first frame. The Templates tests cover the
 * registered layer prefabs, the number of live particles, the shared random generator and the
 * drift of clouds. Fades and dissolves advance with the stepped time, so the lengths of the waits
 * are chosen around the switch timings.
 */
#include "tests/game/widgets/WidgetFixture.h"

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/UIBase.h"
#include "core/UIManager.h"
#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "widgets/AmbientParticles.h"
#include "widgets/EffectLayerHepler.h"
#include "widgets/EffectLayerManager.h"
#include "widgets/EffectLayerTemplates.h"
#include "widgets/SceneryDissolveParticle.h"
#include "widgets/SceneryDrift.h"
#include "widgets/ScreenAdaptate.h"

using namespace eng;

namespace {

/// A started manager showing the home layer, as after the first frame of the run.
class Layers : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The raw pointer outlives the scene change tested below, but it must not be used after a
        // test has destroyed the manager.
        m = &EffectLayerManager::Instance();
        // The manager starts (and loads the home layer), then the layer starts.
        Frames(2);
    }
    // Reads the group on the layer's root, so the layer passed in must carry a CanvasGroup there.
    static float Alpha(GameObject* layer) { return layer->GetComponent<CanvasGroup>()->alpha; }
    /// The layers under the parent (the dissolve's own object left out).
    std::vector<GameObject*> LayerObjects() const {
        // A destroyed layer can still hang under the parent for a while, so layers marked as being
        // destroyed are skipped. The result keeps child order, which matters when it is compared
        // with a whole vector.
        std::vector<GameObject*> out;
        for (auto& child : m->EffectLayerParent->children())
            if (child.get() != &m->m_SceneryParticle->gameObject() && !child->IsDestroying()) out.push_back(child.get());
        return out;
    }
    // True when every particle object of the layer is switched on itself, whatever its parents
    // are. A false result means at least one is off, not that all are.
    static bool ParticlesOn(GameObject* layer) {
        // Inactive objects have to be included, or a switched-off effect would be passed over and
        // the layer would seem fully on.
        auto all = layer->GetComponentsInChildren<AmbientParticles>(true);
        // Without this check a layer with no particles would count as on, since the loop would
        // find nothing to object to.
        EXPECT_FALSE(all.empty());
        for (auto* p : all)
            if (!p->gameObject().activeSelf()) return false;
        return true;
    }
    EffectLayerManager* m = nullptr;
};

TEST_F(Layers, StartsWithTheHomeLayerAtFullOpacityAndSurvivesSceneLoads) {
    EXPECT_EQ(m->CurShowEffectPath, "home/home_tamsel");
    GameObject* home = m->CurEffectLayer.Get();
    ASSERT_NE(home, nullptr);
    EXPECT_FLOAT_EQ(Alpha(home), 1);
    EXPECT_FALSE(m->LastEffectLayer);
    EXPECT_EQ(m->Canvas->sortingLayer, SortingLayer::Default);
    // One handler shows that the manager subscribed exactly once; the count has to fall back to 0
    // when it is destroyed.
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::UI_EVENT_EFFECTLAYER_STATE), 1u);

    // An empty scene is enough, because only the change of active scene matters. Both the manager
    // and the layer object must come through as the same instances, not as rebuilt copies.
    World::Get().RegisterScene("Other", [](Scene&) {});
    World::Get().LoadSceneAsync("Other");
    Frames(3);
    ASSERT_EQ(World::Get().activeScene()->name(), "Other");
    EXPECT_EQ(&EffectLayerManager::Instance(), m);
    EXPECT_EQ(m->CurEffectLayer.Get(), home);
}

TEST_F(Layers, HelperPutsTheCachedPictureOnTheRawImage) {
    auto* helper = m->CurEffectLayer->GetComponent<EffectLayerHepler>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->m_Tex2DBytesPath, "home/home_tamsel");
    ASSERT_NE(helper->m_Texture2D, nullptr);
    // The raw image, the helper's field and its getter must agree on one texture, because the
    // animated switch is later checked against what GetTexture2D() returns.
    EXPECT_EQ(helper->m_RawImage->texture, helper->m_Texture2D);
    EXPECT_EQ(helper->GetTexture2D(), helper->m_Texture2D);
    EXPECT_TRUE(DataManager::Instance().IsTextureCached("home/home_tamsel"));
}

TEST_F(Layers, SamePathDoesNothingEvenWithAnimation) {
    GameObject* home = m->CurEffectLayer.Get();
    size_t before = LayerObjects().size();
    // The flag asks for animation on purpose: a switch started by mistake would play its sound and
    // change the layer count. Four seconds outlast a whole animated switch, which is over after
    // about 3.5 s.
    m->LoadEffectLayer("home/home_tamsel", true, SortLayer::Default);
    Seconds(4);
    EXPECT_EQ(m->CurEffectLayer.Get(), home);
    EXPECT_FALSE(m->LastEffectLayer);
    EXPECT_EQ(LayerObjects().size(), before);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(Layers, MissingTemplateLeavesTheLayerOnShow) {
    GameObject* home = m->CurEffectLayer.Get();
    m->LoadEffectLayer("bg/bg_nowhere", true, SortLayer::Default);
    Frames(2);
    EXPECT_EQ(m->CurEffectLayer.Get(), home);
    // The recorded path has to keep matching the layer on show, so a failed load may change
    // neither.
    EXPECT_EQ(m->CurShowEffectPath, "home/home_tamsel");
    EXPECT_EQ(LayerObjects().size(), 1u);
}

TEST_F(Layers, AnotherSceneryCrossFadesInHalfASecond) {
    GameObject* home = m->CurEffectLayer.Get();
    m->LoadEffectLayer("bg/bg_meadow", false, SortLayer::Default);
    GameObject* meadow = m->CurEffectLayer.Get();
    ASSERT_NE(meadow, home);
    EXPECT_EQ(meadow->name(), "bg_meadow");
    EXPECT_EQ(m->CurShowEffectPath, "bg/bg_meadow");
    // The roles swap inside the call itself: the new layer is current at opacity 0 and the old one
    // is kept as the last layer, still opaque. Particles are handed over at once, not at the end
    // of the fade.
    EXPECT_EQ(m->LastEffectLayer.Get(), home);
    EXPECT_FLOAT_EQ(Alpha(meadow), 0);
    EXPECT_FLOAT_EQ(Alpha(home), 1);
    EXPECT_FALSE(ParticlesOn(home));
    EXPECT_TRUE(ParticlesOn(meadow));

    // A quarter of a second is half of the fade, so both opacities should be near 0.5. The loose
    // bounds leave room for whole-frame steps, while the sum shows that the two fades run in step.
    Seconds(0.25);
    EXPECT_GT(Alpha(meadow), 0.3f);
    EXPECT_LT(Alpha(home), 0.7f);
    EXPECT_NEAR(Alpha(meadow) + Alpha(home), 1, 1e-3);
    // The total is now 0.55 s, just past the half second, so the old layer must be gone and not
    // merely transparent.
    Seconds(0.3);
    EXPECT_FALSE(m->LastEffectLayer);
    EXPECT_FLOAT_EQ(Alpha(meadow), 1);
    EXPECT_EQ(LayerObjects(), (std::vector<GameObject*>{meadow}));
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(Layers, AnimatedSwitchDissolvesTheOldPicture) {
    GameObject* home = m->CurEffectLayer.Get();
    // Noted while home is still the current layer, to compare with the picture the dissolve is
    // given.
    auto homeTexture = home->GetComponent<EffectLayerHepler>()->GetTexture2D();
    m->LoadEffectLayer("bg/bg_beach", true, SortLayer::Default);
    GameObject* beach = m->CurEffectLayer.Get();
    SceneryDissolveParticle* dissolve = m->m_SceneryParticle.Get();
    // The new layer waits behind the old one, complete but still.
    EXPECT_EQ(beach->GetSiblingIndex(), 0);
    // Siblings with a lower index are drawn first, so the opaque beach stays covered by the home
    // layer. Placed above it, the new scenery would show before the dissolve had begun.
    EXPECT_LT(beach->GetSiblingIndex(), home->GetSiblingIndex());
    EXPECT_FLOAT_EQ(Alpha(beach), 1);
    EXPECT_FLOAT_EQ(Alpha(home), 1);
    EXPECT_FALSE(ParticlesOn(beach));
    EXPECT_FALSE(ParticlesOn(home));
    EXPECT_EQ(dissolve->shapeTexture(), homeTexture);
    EXPECT_FALSE(dissolve->isPlaying());

    // The waits of 0.95 s and then 0.1 s bracket the one-second delay: nothing may have started at
    // 0.95 s, and sound and dissolve must both be running at 1.05 s.
    Seconds(0.95);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FLOAT_EQ(Alpha(home), 1);
    Seconds(0.1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"scenery_switch"}));
    EXPECT_TRUE(dissolve->isPlaying());
    // The dissolve has to be drawn over the picture it breaks up.
    EXPECT_GT(dissolve->gameObject().GetSiblingIndex(), home->GetSiblingIndex());

    Seconds(1.0);  // halfway through the 2 s fade
    EXPECT_GT(Alpha(home), 0.05f);
    EXPECT_LT(Alpha(home), 0.95f);
    EXPECT_FALSE(ParticlesOn(beach));
    // About 3.05 s have passed, just beyond the end of the fade at 3 s. The new layer's particles
    // come on here, while the old layer is still held until the clean-up that follows.
    Seconds(1.0);
    EXPECT_TRUE(ParticlesOn(beach));
    EXPECT_EQ(m->LastEffectLayer.Get(), home);
    Seconds(0.5);
    EXPECT_FALSE(m->LastEffectLayer);
    EXPECT_EQ(LayerObjects(), (std::vector<GameObject*>{beach}));
    EXPECT_FALSE(dissolve->isPlaying());
    EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(Layers, SwitchDuringADissolveEndsWithOnlyTheLatestLayer) {
    m->LoadEffectLayer("bg/bg_forest", true, SortLayer::Default);
    // At 1.5 s the one-second delay is over and the home layer is about half a second into its
    // fade, so the next load arrives while the dissolve is busy.
    Seconds(1.5);
    m->LoadEffectLayer("bg/bg_desert", false, SortLayer::Default);
    // The forest was current when the desert was requested, so it becomes the last layer although
    // the home layer is still fading. Three layers are alive at this point.
    GameObject* forest = m->LastEffectLayer.Get();
    GameObject* desert = m->CurEffectLayer.Get();
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(forest->name(), "bg_forest");
    Seconds(0.6);
    // The cross-fade dropped the forest; the dissolve still owns the home layer.
    EXPECT_FALSE(m->LastEffectLayer);
    // This brings the time since the first load to 4.1 s, beyond the end of a full animated
    // switch. The dissolve finishing late must remove the home layer without touching the desert.
    Seconds(2);
    EXPECT_EQ(LayerObjects(), (std::vector<GameObject*>{desert}));
    EXPECT_FALSE(m->LastEffectLayer);
    EXPECT_FLOAT_EQ(Alpha(desert), 1);
    EXPECT_TRUE(ParticlesOn(desert));
}

TEST_F(Layers, FullScreenPanelHidesTheBackground) {
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_EFFECTLAYER_STATE, true);
    EXPECT_FALSE(m->EffectLayerParent->activeSelf());
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_EFFECTLAYER_STATE, false);
    EXPECT_TRUE(m->EffectLayerParent->activeSelf());
    // A payload that is not a bool must be ignored. The background is visible at this moment, so a
    // handler that took the text for true would hide it and fail the next check.
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_EFFECTLAYER_STATE, std::string("true"));
    EXPECT_TRUE(m->EffectLayerParent->activeSelf());
}

// Adds nothing to UIBase; the prefab builder in the test below sets the fields that matter.
class CoverPanel final : public UIBase {};

TEST_F(Layers, PanelFrameworkDrivesTheBackgroundThroughTheBus) {
    // The two prefabs differ only in their panel type, so the type alone decides whether the
    // background is hidden. The builder captures it by value because it runs later, when ShowUI
    // asks for the prefab and the loop is over.
    for (auto [path, type] : {std::pair{"Prefabs/WidgetCoverPanel", UIType::Panel},
                              std::pair{"Prefabs/WidgetSmallDailog", UIType::Dailog}})
        Prefabs::Register(path, [type](GameObject* parent) {
            GameObject* root = GameObject::Create("Panel", parent);
            root->transform().Stretch();
            auto* panel = root->AddComponent<CoverPanel>();
            panel->UiType = type;
            panel->ShowType = PanelShowType::Fade;
            panel->m_Content = root;
            return root;
        });
    UIManager::Instance().ShowUI("Prefabs/WidgetSmallDailog");
    Seconds(0.5);
    EXPECT_TRUE(m->EffectLayerParent->activeSelf());
    UIManager::Instance().ShowUI("Prefabs/WidgetCoverPanel");
    Seconds(0.5);
    EXPECT_FALSE(m->EffectLayerParent->activeSelf());
    // Only the covering panel is closed here, so the background has to return without waiting for
    // the small dialog.
    UIManager::Instance().CloseUI("Prefabs/WidgetCoverPanel");
    Seconds(0.5);
    EXPECT_TRUE(m->EffectLayerParent->activeSelf());
}

TEST_F(Layers, ParticlesGoOnTheAskedSortingLayerInactiveOnesIncluded) {
    GameObject* holder = GameObject::Create("Holder");
    // GetLayer takes the full template path with its "EffectLayer/" prefix, whereas
    // LoadEffectLayer is given the short form such as "bg/bg_snowfield".
    GameObject* layer = m->GetLayer("EffectLayer/bg/bg_snowfield", holder, SortLayer::UpUI);
    ASSERT_NE(layer, nullptr);
    auto particles = layer->GetComponentsInChildren<AmbientParticles>(true);
    ASSERT_FALSE(particles.empty());
    particles.front()->gameObject().SetActive(false);
    GameObject* again = m->GetLayer("EffectLayer/bg/bg_snowfield", holder, SortLayer::UpDailog);
    particles = again->GetComponentsInChildren<AmbientParticles>(true);
    particles.front()->gameObject().SetActive(false);
    EffectLayerManager::SetParticlesActive(again, false);
    // Both layers come from the same template under the same holder, so each must keep its own
    // sorting layer: the first stays on UpUI after the second was built for UpDailog.
    for (GameObject* l : {layer, again}) {
        SortingLayer want = l == layer ? SortingLayer::UpUI : SortingLayer::UpDailog;
        // By now one layer has a particle object switched off and the other has all of them off,
        // so the search must include inactive objects to reach them.
        for (auto* p : l->GetComponentsInChildren<AmbientParticles>(true)) {
            auto* canvas = p->gameObject().GetComponent<Canvas>();
            ASSERT_NE(canvas, nullptr);
            EXPECT_TRUE(canvas->overrideSorting);
            EXPECT_EQ(canvas->sortingLayer, want);
        }
    }
    EXPECT_EQ(m->GetLayer("EffectLayer/bg/bg_none", holder, SortLayer::UI), nullptr);
}

TEST_F(Layers, SceneChangedRefitsToTheScreenShape) {
    auto* fit = m->GetComponent<ScreenAdaptate>();
    ASSERT_NE(fit, nullptr);
    // The width to height ratio is 0.45 here, against 0.5625 for the 1080 x 1920 reference, and
    // the expected scale is 2400 / 1920 = 1.25. The tablet below has a ratio of 0.75 and falls on
    // the other side.
    Screen::SetPixelSize(1080, 2400);  // taller than the reference: match the height
    m->SceneChanged();
    EXPECT_FLOAT_EQ(fit->matchWidthOrHeight, 1);
    EXPECT_NEAR(m->transform().localScale.x, 2400.f / 1920.f, 1e-4);
    Screen::SetPixelSize(1536, 2048);  // a tablet: match the width
    m->SceneChanged();
    EXPECT_FLOAT_EQ(fit->matchWidthOrHeight, 0);
    EXPECT_NEAR(m->transform().localScale.x, Screen::canvasSize().x / 1080.f, 1e-4);
    // Back at the reference size the scale must be 1 again, which shows that SceneChanged() works
    // from the screen size and does not multiply onto the previous scale.
    Screen::SetPixelSize(1080, 1920);
    m->SceneChanged();
    EXPECT_NEAR(m->transform().localScale.x, 1, 1e-4);
}

TEST_F(Layers, DestroyingTheManagerUnsubscribesAndClearsInstance) {
    GameObject::Destroy(&m->gameObject());
    Frames(1);
    // CheckInstance() is asked instead of Instance(), the call the other tests use to obtain a
    // manager to work with.
    EXPECT_FALSE(EffectLayerManager::CheckInstance());
    // A handler left behind would be called for a manager that no longer exists.
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::UI_EVENT_EFFECTLAYER_STATE), 0u);
}

using FirstLayer = WidgetTest;

// With no layer on show there is nothing to fade or dissolve from, so the flag has no effect. No
// frame is stepped here, so opacity and particles must already be right when the call returns.
TEST_F(FirstLayer, VeryFirstLayerShowsAtOnceWhateverTheAnimationFlag) {
    EffectLayerManager& m = EffectLayerManager::Instance();
    // Before its Start runs, nothing is on show yet.
    m.LoadEffectLayer("bg/bg_city", true, SortLayer::Default);
    GameObject* city = m.CurEffectLayer.Get();
    ASSERT_NE(city, nullptr);
    EXPECT_FLOAT_EQ(city->GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_FALSE(m.LastEffectLayer);
    for (auto* p : city->GetComponentsInChildren<AmbientParticles>(true)) EXPECT_TRUE(p->gameObject().activeSelf());
}

TEST_F(FirstLayer, SecondManagerRemovesItself) {
    EffectLayerManager& m = EffectLayerManager::Instance();
    GameObject* other = GameObject::Create("Another");
    // The first manager is already registered when this one is added, and the two frames give the
    // newcomer time to start and be removed. A subscription left by it would raise the handler
    // count to 2.
    other->AddComponent<EffectLayerManager>();
    Frames(2);
    EXPECT_EQ(&EffectLayerManager::Instance(), &m);
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventName::UI_EVENT_EFFECTLAYER_STATE), 1u);
}

using Templates = WidgetTest;

TEST_F(Templates, EverySceneryAndHomeHasALayerWithItsPicture) {
    EffectLayerTemplates::Register();
    std::vector<std::pair<std::string, std::string>> layers;
    // Each name yields two paths. For "lake" the template is "EffectLayer/bg/bg_lake" and the
    // picture is "bg/bg_lake", which is also the form that SceneryLayerPath returns.
    for (const char* name : EffectLayerTemplates::kSceneryNames)
        layers.emplace_back("EffectLayer/bg/bg_" + std::string(name), "bg/bg_" + std::string(name));
    layers.emplace_back("EffectLayer/home/home_tamsel", "home/home_tamsel");
    GameObject* holder = GameObject::Create("Holder");
    for (auto& [path, picture] : layers) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(Prefabs::Has(path));
        GameObject* layer = Prefabs::Instantiate(path, holder);
        ASSERT_NE(layer, nullptr);
        auto* helper = layer->GetComponent<EffectLayerHepler>();
        ASSERT_NE(helper, nullptr);
        EXPECT_EQ(helper->m_Tex2DBytesPath, picture);
        EXPECT_EQ(helper->m_RawImage.Get(), layer->GetComponent<RawImage>());
        // A picture in either format will do; an empty result means that neither was found.
        EXPECT_FALSE(Resources::Locate(picture, {".svg", ".png"}).empty());
        EXPECT_FALSE(layer->GetComponentsInChildren<AmbientParticles>(true).empty());
        // The background never takes a tap meant for the board.
        for (auto* g : layer->GetComponentsInChildren<Graphic>(true)) EXPECT_FALSE(g->raycastTarget);
    }
    EXPECT_EQ(EffectLayerTemplates::SceneryLayerPath("lake"), "bg/bg_lake");
}

TEST_F(Templates, EffectsStayCheapOverAMinute) {
    EffectLayerManager& m = EffectLayerManager::Instance();
    Frames(1);
    for (const char* name : EffectLayerTemplates::kSceneryNames) {
        SCOPED_TRACE(name);
        m.LoadEffectLayer(EffectLayerTemplates::SceneryLayerPath(name), false, SortLayer::Default);
        // One second outlasts the half-second cross-fade, so each scenery is fully on show when
        // its particles are counted.
        Seconds(1);
        int live = 0;
        for (auto* p : m.CurEffectLayer->GetComponentsInChildren<AmbientParticles>(true)) live += p->particleCount();
        // The lower bound catches effects that never emit. The limit of 120 holds for the whole
        // layer, summed over its emitters, not for each one.
        EXPECT_GT(live, 0);
        EXPECT_LE(live, 120);
    }
}

TEST_F(Templates, AmbienceLeavesTheGameRandomDrawsAlone) {
    Random::Seed(42);
    int expected[3] = {Random::Range(0, 1000), Random::Range(0, 1000), Random::Range(0, 1000)};
    // The same seed repeats the same sequence, so the three draws noted above must come again. One
    // draw from this generator by the snow or the dissolve would shift the sequence and break the
    // match.
    Random::Seed(42);
    EffectLayerManager& m = EffectLayerManager::Instance();
    Frames(1);
    m.LoadEffectLayer("bg/bg_snowfield", true, SortLayer::Default);
    Seconds(2);  // snow falling and the dissolve under way
    for (int want : expected) EXPECT_EQ(Random::Range(0, 1000), want);
}

TEST_F(Templates, DriftWrapsAroundItsRange) {
    GameObject* o = GameObject::Create("Cloud");
    o->transform().anchoredPosition = {790, 100};
    auto* drift = o->AddComponent<SceneryDrift>();
    drift->speed = 20;
    drift->wrapMin = -800;
    drift->wrapMax = 800;
    // The step goes from 790 to 810, which is 10 past the upper edge. Taking off the range width
    // of 1600 gives -790, so the overshoot is kept and the cloud does not snap to -800.
    drift->Step(1);
    EXPECT_NEAR(o->transform().anchoredPosition.x, -790, 1e-3);
    EXPECT_NEAR(o->transform().anchoredPosition.y, 100, 1e-3);
    // The mirror case: -790 - 20 = -810, and adding 1600 gives 790.
    drift->speed = -20;
    drift->Step(1);
    EXPECT_NEAR(o->transform().anchoredPosition.x, 790, 1e-3);
}

} // namespace
