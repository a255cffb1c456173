#include "core/MessagePanel.h"

#include "core/EventManager.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"

using namespace eng;

void MessagePanel::OnShow(const ParamList& Parm) {
    std::string text = Parm.empty() ? "" : AnyToText(Parm[0]);
    if (Text* t = m_ContentText.Get()) t->SetText(text);
    Journal::Message(text);
    if (GameObject* content = m_Content.Get()) {
        RectTransform& rt = content->transform();
        rt.anchoredPosition = {0, kHiddenY};
        DoAnchorPos(rt, {0, kShownY}, 0.2f);
    }
    StartRoutine(HideLater());
}

Routine MessagePanel::HideLater() {
    co_await Seconds{1.5f};
    if (GameObject* content = m_Content.Get()) {
        RectTransform& rt = content->transform();
        DoAnchorPos(rt, rt.anchoredPosition + Vec2{0, kHiddenY - kShownY}, 0.3f);
    }
    co_await Seconds{0.4f};
    // Only this toast: a newer one may already hold the path.
    if (UIManager::Instance().GetUI(kPath) == this) UIManager::Instance().CloseUI(kPath);
}

void MessagePanel::RegisterPrefab() {
    Prefabs::Register(kPath, [](GameObject* parent) {
        GameObject* root = GameObject::Create("MessagePanel", parent);
        root->transform().Stretch();
        auto* panel = root->AddComponent<MessagePanel>();
        panel->UiType = UIType::Message;
        panel->ShowType = PanelShowType::None;
        panel->EscapeType = WindowEscapeType::None;

        // A toast is the newest thing on screen: above every dialog and whatever flies over them.
        auto* canvas = root->AddComponent<Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingLayer = SortingLayer::UpDailog;
        canvas->sortingOrder = kSortingOrder;

        GameObject* content = UiBuild::Node("m_Content", root, {0, kHiddenY}, {kWidth, kHeight}, {0.5f, 1});
        content->transform().pivot = {0.5f, 1};
        auto* bg = content->AddComponent<Image>();
        bg->SetSpritePath("Textures/ui/toast_bg");
        bg->type = Image::Type::Sliced;
        // A toast never takes a tap from what lies below it.
        bg->raycastTarget = false;
        // One line that shrinks to fit: a long message stays readable instead of breaking into two cramped lines.
        auto* text = UiBuild::Label("m_ContentText", content, "", {0, 0}, {kWidth - 80, kHeight - 20}, 44);
        text->transform().Stretch(40, 10, 40, 10);
        text->wrap = false;
        text->bestFit = true;
        text->minSize = 24;
        text->shadowColor = Color{0, 0, 0, 0.45f};
        panel->m_Content = content;
        panel->m_ContentText = text;
        return root;
    });
}

void MessagePanel::Show(const std::string& text) {
    UIManager::Instance().ShowUI(kPath, ParamList{std::any(text)});
}
