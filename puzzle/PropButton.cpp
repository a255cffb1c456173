/*
 * Connects a button to the shared hint object of its kind and keeps the price or the owned-count
 * badge in view. Attach or Start calls Bind, which registers a count listener, and Start adds the
 * press handler that arms the hint. Every refresh reads the count from the Prop, so the button
 * stores no copy of it. StartAddAnimation builds hidden pieces and hands them to the AddAnimation
 * routine, which flies them in and then refreshes the text.
 */
#include "puzzle/PropButton.h"

#include "core/UiBuild.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/util/Log.h"
#include "puzzle/PropController.h"
#include "data/AudioModule.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {
const char* IconOf(PropType type) {
    switch (type) {
    case PropType::RandomHint: return "Textures/icons/hint_light";
    case PropType::CustomHint: return "Textures/icons/hint_pointer";
    case PropType::RocketHint: return "Textures/icons/hint_rocket";
    }
    return "";
}
} // namespace

PropButton* PropButton::Attach(GameObject* button, PropType type, GameObject* priceObj, Text* priceText) {
    Image* badge = UiBuild::Picture("m_FreeObj", button, "Textures/ui/badge_red", {52, 52}, {64, 64});
    badge->raycastTarget = false;
    Text* num = UiBuild::Label("m_NumText", &badge->gameObject(), "0", {0, 2}, {64, 64}, 36);
    num->wrap = false;
    // Hidden until RefreshText has read the real count.
    badge->gameObject().SetActive(false);

    auto* self = button->AddComponent<PropButton>();
    self->m_PriceObj = priceObj;
    self->m_PriceText = priceText;
    self->m_FreeObj = &badge->gameObject();
    self->m_NumText = num;
    self->m_CoinSprite = IconOf(type);
    self->Bind(type);
    return self;
}

void PropButton::Bind(PropType type) {
    // Without this removal a rebound button would still be refreshed by its former kind, or twice
    // by the same one.
    if (m_prop) m_prop->OnPropCountChangeListener(nullptr, false, m_listenerId);
    Name = type;
    m_prop = &PropController::Instance().GetProp(type);
    // The Prop is shared by all buttons of the kind, so binding a button also disarms a hint that
    // was armed through another.
    m_prop->Rest();
    // The listener is stored in a Prop that lives as long as the process, so it holds a Ref and
    // checks it instead of relying on `this`.
    Ref<PropButton> self(this);
    m_listenerId = m_prop->OnPropCountChangeListener(
        [self] {
            if (self) self->RefreshText();
        },
        true);
}

void PropButton::Start() {
    // Covers a button that did not come through Attach and has only its Name set.
    if (!m_prop) Bind(Name);
    Ref<PropButton> self(this);
    auto press = [self] {
        if (self && self->m_prop) self->m_prop->CheckedProp();
    };
    // Just one of the two components gets the handler; with both, a single press would run
    // CheckedProp twice.
    if (auto* touch = GetComponent<ButtonTouchEffect>()) touch->AddListener(press);
    else if (auto* button = GetComponent<Button>()) button->onClick.AddListener(press);
    RefreshText();
}

void PropButton::OnDestroy() {
    if (m_prop) m_prop->OnPropCountChangeListener(nullptr, false, m_listenerId);
    m_prop = nullptr;
}

void PropButton::RefreshText() {
    if (!m_prop) return;
    const int count = m_prop->Count();
    if (m_NumText) m_NumText->SetText(std::to_string(count));
    if (m_PriceText) m_PriceText->SetText(std::to_string(m_prop->Price));
    // The two conditions are opposites, so one group shows at a time: count 0 shows the price,
    // count 3 the badge with "3".
    if (m_PriceObj) m_PriceObj->SetActive(count <= 0);
    if (m_FreeObj) m_FreeObj->SetActive(count > 0);
}

void PropButton::StartAddAnimation(Vec3 startPosition, int number, std::function<void()> completeCallback,
                                   bool needRandom) {
    Log::Info("CoinProducter canProduct = true");
    // The pieces become siblings of the button, so its anchoredPosition can serve as their flight
    // target in AddAnimation.
    GameObject* layer = gameObject().parent() ? gameObject().parent() : &gameObject();
    std::vector<Ref<GameObject>> pieces;
    for (int i = 0; i < number; ++i) {
        Vec3 at = startPosition;
        // One factor scales the whole vector, so pieces spread along the line through the world
        // origin: (200, 100) lands between (180, 90) and (220, 110).
        if (needRandom) at = at * Random::Range(0.9f, 1.1f);
        Image* piece = UiBuild::Picture("PropPiece", layer, m_CoinSprite, {0, 0}, {84, 84});
        piece->raycastTarget = false;
        piece->transform().SetPosition({at.x, at.y});
        piece->gameObject().SetActive(false);
        pieces.emplace_back(&piece->gameObject());
    }
    Log::Info("CoinProducter coins = " + std::to_string(number));
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(AddAnimation(std::move(pieces), std::move(completeCallback)));
}

// Both parameters are taken by value because the routine outlives the call that starts it and
// needs them after each wait.
Routine PropButton::AddAnimation(std::vector<Ref<GameObject>> pieces, std::function<void()> callback) {
    const Vec2 target = transform().anchoredPosition;
    for (auto& ref : pieces) {
        if (GameObject* go = ref.Get()) {
            go->SetActive(true);
            RectTransform& rt = go->transform();
            const Vec2 scattered = rt.anchoredPosition + Vec2{Random::Range(-100.f, 100.f), Random::Range(-100.f, 100.f)};
            auto seq = Tweens::Sequence();
            seq->Append(DoAnchorPos(rt, scattered, 0.4f));
            const float x = scattered.x, y = scattered.y, bx = target.x, by = target.y;
            // End point first, then the two control points. From (0, 0) to (300, -600) the
            // controls are (0, -200) and (200, -600), so a piece leaves vertically and arrives
            // sideways.
            const std::vector<Vec3> path = {{bx, by, 0}, {x, y + (by - y) / 3, -1}, {bx - (bx - x) / 3, by, -1}};
            seq->Append(Tweens::PathTo([&rt] { return rt.anchoredPosition; }, [&rt](Vec2 v) { rt.anchoredPosition = v; },
                                       path, 0.5f, PathType::CubicBezier));
            seq->AppendCallback([ref] {
                AudioModule::Instance().PlayAudioEffect("coin_collect");
                if (ref) GameObject::Destroy(ref.Get());
            });
            // The path's getter and setter hold a plain reference to the piece's transform, so the
            // sequence is tied to the piece's life.
            seq->SetLink(go->Life());
            seq->Play();
        }
        co_await Seconds(0.05f);
    }
    // Counted from the launches, not the landings: with 3 pieces the refresh comes at about 0.65
    // s, while each flight takes 0.9 s.
    co_await Seconds(0.5f);
    RefreshText();
    if (callback) callback();
}
