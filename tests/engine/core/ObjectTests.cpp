/*
 * Checks object lifetime by recording each component hook as a "tag:Hook" string in a shared log
 * and comparing the log with an exact expected sequence. Frames are stepped by hand, so a check
 * placed between an action and the next frame separates what happens at once from what is
 * deferred. The tests go on to destruction from inside an update, asynchronous scene loading and
 * the child hierarchy, using weak references to see whether an object is still alive.
 */
#include <string>
#include <vector>

#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {
// Shared by the recorders in every test, so the entries interleave in true call order. SetUp
// clears it; otherwise one test's hooks would show up in the next one's expected list.
std::vector<std::string> g_log;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : m_tag(std::move(tag)) {}
    void Awake() override { g_log.push_back(m_tag + ":Awake"); }
    void OnEnable() override { g_log.push_back(m_tag + ":OnEnable"); }
    void Start() override { g_log.push_back(m_tag + ":Start"); }
    void Update() override { g_log.push_back(m_tag + ":Update"); }
    void OnDisable() override { g_log.push_back(m_tag + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(m_tag + ":OnDestroy"); }

private:
    std::string m_tag;
};

// Destroys another object from inside its own Update.
class Killer : public Component {
public:
    Ref<GameObject> victim;
    void Update() override {
        if (GameObject* v = victim.Get()) {
            GameObject::Destroy(v);
            // Asked right after Destroy, so true means destruction was deferred. Once the victim
            // is gone the outer check fails and this value is no longer overwritten.
            stillThere = victim.Get() != nullptr;
        }
    }
    bool stillThere = false;
};
}  // namespace

class ObjectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
};

TEST_F(ObjectTest, HooksRunInOrderAndStartOnlyOnceBeforeTheFirstUpdate) {
    GameObject* o = Root("o");
    o->AddComponent<Recorder>("a");
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
}

TEST_F(ObjectTest, InactiveObjectsWaitForActivationBeforeAwake) {
    GameObject* parent = Root("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>("c");
    Frames(1);
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    // No frame runs between SetActive and this check, so the hooks must fire inside the call.
    // Start is absent because it waits for a frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_log.back(), "c:OnDisable");
}

TEST_F(ObjectTest, DestroyTakesEffectAtTheEndOfTheFrameChildrenFirst) {
    GameObject* parent = Root("p");
    parent->AddComponent<Recorder>("p");
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>("c");
    Ref<GameObject> parentRef = parent, childRef = child;
    Frames(1);
    // Drops the start-up hooks so that the final comparison holds the teardown sequence alone.
    g_log.clear();
    GameObject::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still alive until the flush";
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(ObjectTest, DestroyDuringAHandlerLeavesTheFrameSafe) {
    GameObject* victim = Root("victim");
    victim->AddComponent<Recorder>("v");
    GameObject* killer = Root("killer");
    auto* k = killer->AddComponent<Killer>();
    k->victim = victim;
    Frames(1);  // the killer runs after the victim's first Update in hierarchy order
    EXPECT_TRUE(k->stillThere);
    EXPECT_FALSE(k->victim);
    EXPECT_EQ(g_log.back(), "v:OnDestroy");
    Frames(1);  // no dangling access on later frames
}

TEST_F(ObjectTest, AsyncSceneLoadReplacesTheSceneLaterAndKeepsPersistentObjects) {
    World::Get().RegisterScene("Next", [](Scene&) { GameObject::Create("InNext"); });
    GameObject* stays = Root("stays");
    GameObject::DontDestroyOnLoad(stays);
    Ref<GameObject> goes = Root("goes");
    auto load = World::Get().LoadSceneAsync("Next");
    // Requesting the load must leave the current scene in place until a frame has run.
    EXPECT_EQ(World::Get().activeScene()->name(), "Test");
    Frames(1);
    EXPECT_EQ(World::Get().activeScene()->name(), "Next");
    EXPECT_FALSE(load->isDone) << "the load completes on a later frame";
    EXPECT_FALSE(goes);
    Frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_NE(World::Get().activeScene()->Find("InNext"), nullptr);
    // Compares pointers, so the persistent object must be the same instance and not a copy
    // recreated under that name.
    EXPECT_EQ(World::Get().persistentScene().Find("stays"), stays);
}

TEST_F(ObjectTest, FindByPathAndSiblingOrder) {
    GameObject* root = Root("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    GameObject::Create("z", root);
    EXPECT_EQ(root->Find("a/b"), b);
    EXPECT_EQ(root->Find("a/x"), nullptr);
    EXPECT_EQ(root->FindDeep("b"), b);
    a->SetAsLastSibling();
    // The root has two children, "a" and "z", so moving "a" last gives it index 1.
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    b->SetParent(root);
    EXPECT_EQ(b->parent(), root);
    EXPECT_EQ(a->childCount(), 0);
}
