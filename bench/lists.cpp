// Scrolling cost of the recycling list: a frame's scroll step over 20 rows against 100,000 rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "widgets/CircularScrollRect.h"

using namespace eng;

namespace {
// The static's initialiser runs once per process, so later benchmark runs reuse the started
// engine; a failed start aborts, as nothing could be measured.
void EnsureEngine() {
    static bool ok = [] {
        EngineConfig config;
        config.headless = true;
        std::string error;
        return Engine::Get().Init(config, &error);
    }();
    if (!ok) std::abort();
}

// Set by the scene callback in BuildList and replaced on each rebuild, so read it only after
// BuildList has returned.
ExpandCircularScrollRect* s_list = nullptr;

/// A full-screen list of `rows` labelled rows, 160 units each.
void BuildList(int rows) {
    // The benchmark runs once or more per row count, so the previous world goes first.
    World::Get().Shutdown();
    // `rows` is captured by value because the callback belongs to a scene that is loaded later.
    World::Get().RegisterScene("Bench", [rows](Scene&) {
        GameObject* root = GameObject::Create("root");
        root->transform().Stretch();
        root->AddComponent<Canvas>();
        GameObject* view = GameObject::Create("view", root);
        view->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {1000, 1800});
        view->AddComponent<Image>()->color = Color::Clear();
        view->AddComponent<RectMask2D>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* content = GameObject::Create("content", view);
        content->transform().SetAnchoredRect({0, 1}, {0, 0}, {1000, 1800}, {0, 1});
        scroll->content = content;
        GameObject* cell = GameObject::Create("template", view);
        // 150 units of cell plus the spacing of 10 make the 160 per row, so the 1800-unit view
        // spans about 11 rows.
        cell->transform().SetAnchoredRect({0, 1}, {0, 0}, {1000, 150}, {0, 1});
        s_list = view->AddComponent<ExpandCircularScrollRect>();
        s_list->m_CellGameObject = cell;
        s_list->m_Spacing = 10;
        s_list->m_ExpandTipsHeight = 300;
        s_list->m_CellFactory = [](GameObject* parent) {
            GameObject* c = GameObject::Create("cell", parent);
            c->AddComponent<Image>();
            auto* t = GameObject::Create("label", c)->AddComponent<Text>();
            t->transform().Stretch();
            return c;
        };
        // Writing the index into the label makes a reused cell pay for its text change too.
        s_list->Init([](GameObject* c, int index, bool, bool, bool) {
            if (Text* t = c->GetComponentInChildren<Text>()) t->SetText(std::to_string(index));
        });
        s_list->ShowList(rows, 0, false, -1);
    });
    // The caller reads s_list right after this function, so the scene has to be built within the
    // two frames below.
    World::Get().LoadSceneAsync("Bench");
    Engine::Get().RunFrame();
    Engine::Get().RunFrame();
}
} // namespace

/// One frame that scrolls the list by 37 units (a finger's drag), wrapping at the end.
static void BM_ScrollFrame(benchmark::State& state) {
    EnsureEngine();
    BuildList(static_cast<int>(state.range(0)));
    float offset = 0;
    // The furthest offset is the content height less the view's 1800. Taking 20 rows as about
    // 3,200 units, that is 1,400: step 37 reaches 1,369 and step 38 wraps.
    const float end = s_list->m_ContentHeight - 1800;
    for (auto _ : state) {
        offset += 37;
        if (offset > end) offset = 0;
        s_list->SetScrollOffset(offset);
        Engine::Get().RunFrame();
    }
    // Active plus pooled cells; comparing the two row counts shows whether cells are reused.
    state.counters["cells"] = s_list->ActiveCellCount() + s_list->PoolCount();
}
BENCHMARK(BM_ScrollFrame)->Arg(20)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
