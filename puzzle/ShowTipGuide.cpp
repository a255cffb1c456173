/*
 * Takes swiping away while a tip overlay is enabled and gives it back when the confirm button is
 * pressed. Enabling wires the button, Begin raises the given objects through their canvases and
 * stores the callback, and the press runs that callback before destroying the overlay. OnDestroy
 * then lowers the raised objects.
 */
#include "puzzle/ShowTipGuide.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "puzzle/GuideCrossModeController.h"
#include "puzzle/LineDrawer.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {
constexpr int kLiftedOrder = 10;
} // namespace

void ShowTipGuide::OnEnable() {
    if (LineDrawer* drawer = LineDrawer::Instance()) drawer->SetIsCanDrawLine(false);
    // Enabling can happen again, and m_Wired keeps the button from getting a second listener that
    // would run OnGotIt twice.
    if (m_Wired || !GotIT) return;
    m_Wired = true;
    Ref<ShowTipGuide> self = this;
    GotIT->AddListener([self] {
        if (ShowTipGuide* tip = self.Get()) tip->OnGotIt();
    });
}

void ShowTipGuide::Begin(const std::vector<GameObject*>& Parm, std::function<void()> callback) {
    for (GameObject* go : Parm) {
        if (!go) continue;
        Canvas* canvas = go->GetComponent<Canvas>();
        if (!canvas) canvas = go->AddComponent<Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingLayer = SortingLayer::UpUI;
        canvas->sortingOrder = kLiftedOrder;
        m_Lifted.emplace_back(go);
    }
    m_Callback = std::move(callback);
}

void ShowTipGuide::OnGotIt() {
    if (LineDrawer* drawer = LineDrawer::Instance()) drawer->SetIsCanDrawLine(true);
    GuideCrossModeController::EndGuideNow();
    if (auto callback = std::move(m_Callback)) callback();
    m_Callback = nullptr;
    GameObject::Destroy(&gameObject());
}

void ShowTipGuide::OnDestroy() {
    // Sorting is switched off but the Canvas stays, even one that Begin added. Objects destroyed
    // meanwhile read as null and are skipped.
    for (auto& go : m_Lifted)
        if (go)
            if (Canvas* canvas = go->GetComponent<Canvas>()) canvas->overrideSorting = false;
    m_Lifted.clear();
}
