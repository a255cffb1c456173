/*
 * Keeps the open panels in two structures: m_UIDict maps a path to its live panel, and m_UIList
 * holds the paths with the newest opening first. Opening instantiates a template under this
 * object, records it in both and then shows it; closing removes the records first and lets the
 * panel animate and destroy itself. Each change to the set of panels is announced through
 * UI_UIMANAGER_UI_CHANGE, which UIChangeEvent turns into the effect layer's state.
 */
#include "core/UIManager.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Log.h"

using namespace eng;

void UIManager::OnInit() {
    gameObject().transform().Stretch();
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (!canvas) canvas = gameObject().AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 0;
    canvas->sortingLayer = SortingLayer::Dailog;
    m_Canvas = canvas;
    // Screen-fit scaling at 1080 x 1920 and hit testing are the UI system's own; nothing to add here.
    EventManager::Instance().RegisterEvent(EventName::UI_UIMANAGER_UI_CHANGE,
                                           EventDelegateCallback(this, &UIManager::UIChangeEvent));
}

void UIManager::OnDestroy() {
    // Mirrors the registration in OnInit. The CheckInstance test comes before Instance() so that
    // teardown touches the event manager only while it exists.
    if (m_IsInited && EventManager::CheckInstance())
        EventManager::Instance().RemoveEvent(EventName::UI_UIMANAGER_UI_CHANGE,
                                             EventDelegateCallback(this, &UIManager::UIChangeEvent));
    ObjectSingleton<UIManager>::OnDestroy();
}

UIBase* UIManager::ShowUI(const std::string& PanelPath, const std::optional<ParamList>& Parm) {
    return ShowUIAndResiterCallback(PanelPath, {}, Parm);
}

UIBase* UIManager::ShowUIAndResiterCallback(const std::string& PanelPath, const CallbackList& Callbacks,
                                            const std::optional<ParamList>& Parm) {
    UIBase* panel = GetUI(PanelPath);
    // A live message is closed and replaced. CloseUI drops its record at once, so the new toast
    // can take the same path while the old one is still animating out.
    if (panel && panel->UiType == UIType::Message) {
        CloseUI(PanelPath);
        panel = nullptr;
    }
    if (!panel) {
        GameObject* object = Prefabs::Instantiate(PanelPath, &gameObject());
        UIBase* created = object ? object->GetComponent<UIBase>() : nullptr;
        if (!created) {
            // The template set is fixed; a missing one is a programming error, kept out of the stack.
            Log::Error("no panel template at " + PanelPath);
            // An object without a UIBase could not be found or closed through the manager, so it
            // is destroyed here.
            if (object) GameObject::Destroy(object);
            return nullptr;
        }
        object->SetAsLastSibling();
        m_UIDict[PanelPath] = created;
        // On the stack before Show: showing announces the change, and listeners must see the new panel.
        m_UIList.insert(m_UIList.begin(), PanelPath);
        created->Show(PanelPath, Parm);
        // Parameters and callbacks reach only a panel created in this call; the branch below
        // returns the live one without them.
        if (!Callbacks.empty()) created->ResiterCallback(Callbacks);
        return created;
    }
    // Reopening adds the path again on top: with [B, A], showing a live A gives [A, B, A].
    m_UIList.insert(m_UIList.begin(), PanelPath);
    return panel;
}

UIBase* UIManager::GetUI(const std::string& PanelPath) const {
    auto it = m_UIDict.find(PanelPath);
    return it == m_UIDict.end() ? nullptr : it->second.Get();
}

void UIManager::CloseUI(const std::string& PanelPath) {
    UIBase* panel = GetUI(PanelPath);
    if (!panel) return;
    // The records go before Close, so listeners no longer find the panel even while its close
    // animation plays. The panel pointer was fetched beforehand because the lookup fails from here
    // on.
    m_UIDict.erase(PanelPath);
    auto it = std::find(m_UIList.begin(), m_UIList.end(), PanelPath);
    if (it != m_UIList.end()) m_UIList.erase(it);
    panel->Close(false);
    EventManager::Instance().TriggerEvent(EventName::UI_UIMANAGER_UI_CHANGE);
}

void UIManager::CloseUI(const UIBase* uiBase) {
    if (!uiBase) return;
    for (const auto& path : m_UIList) {
        if (GetUI(path) == uiBase) {
            // Copied because CloseUI erases from m_UIList, which would invalidate a reference into
            // it. The return that follows also keeps the loop from going on with invalid
            // iterators.
            std::string found = path;
            CloseUI(found);
            return;
        }
    }
}

void UIManager::CloseAllUI() {
    // Walks the map, where each path occurs once, instead of the list, which can repeat a path. A
    // panel already animating out has left the map and finishes on its own.
    for (auto& [path, panel] : m_UIDict)
        if (UIBase* p = panel.Get()) GameObject::Destroy(&p->gameObject());
    m_UIDict.clear();
    m_UIList.clear();
    EventManager::Instance().TriggerEvent(EventName::UI_UIMANAGER_UI_CHANGE);
}

UIBase* UIManager::GetLastOpenUI() const { return m_UIList.empty() ? nullptr : GetUI(m_UIList.front()); }

bool UIManager::IsOpenDailogOrPanel() const {
    for (const auto& path : m_UIList) {
        UIBase* p = GetUI(path);
        // The null test matters because a path in the list may no longer have a live panel.
        if (p && p->gameObject().activeInHierarchy() && p->UiType != UIType::Message) return true;
    }
    return false;
}

void UIManager::SceneChanged() {
    // The overlay canvas draws in screen space; there is no camera to re-bind.
    CloseAllUI();
}

// Only an active UIType::Panel counts; with just dialogs or messages open the effect layer is told
// false, unlike in IsOpenDailogOrPanel.
void UIManager::UIChangeEvent(const EventInfo& /*info*/) {
    bool panelOpen = false;
    for (const auto& path : m_UIList) {
        UIBase* p = GetUI(path);
        if (p && p->gameObject().activeInHierarchy() && p->UiType == UIType::Panel) {
            panelOpen = true;
            break;
        }
    }
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_EFFECTLAYER_STATE, panelOpen);
}
