/*
 * Carries a panel from opening to destruction. Show hands over the parameters, activates the
 * object and starts a tween whose completion leads to DoShow; Close kills that tween, builds a
 * closing sequence and ends in DoClose, which destroys the object. m_showTween is held just while
 * a show animation is pending, and m_closing makes closing a one-way step. Without content, or
 * with ShowType None, both directions skip the tweens and finish inside the call.
 */
#include "core/UIBase.h"

#include "core/AccessibilitySettings.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TweenShortcuts.h"

using namespace eng;

namespace {
// Adds the group on first use, so a panel template need not carry one for the fades to work.
CanvasGroup& GroupOf(GameObject& panel) {
    if (auto* g = panel.GetComponent<CanvasGroup>()) return *g;
    return *panel.AddComponent<CanvasGroup>();
}
} // namespace

void UIBase::Show(const std::string& Path, const std::optional<ParamList>& Parm) {
    if (Parm) OnShow(*Parm);
    GameHooks::Call(GameHooks::Get().playEffect, "dialog_show");
    PanelPath = Path;
    gameObject().SetActive(true);
    GameObject* content = m_Content.Get();
    // DoShow runs inside Show here, so OnShowOver fires before UIManager hands over the opener's
    // callbacks.
    if (!content || ShowType == PanelShowType::None) {
        DoShow();
        return;
    }
    CanvasGroup& group = GroupOf(gameObject());
    RectTransform& rt = content->transform();
    TweenPtr tween;
    // Reduced motion: no slide, swell or spread, only a short fade in place.
    const PanelShowType motion = AccessibilitySettings::ReducedMotion() ? PanelShowType::None : ShowType;
    // ShowType None has already returned above, so None here means reduced motion; the switch
    // below then leaves this fade as it is.
    if (motion == PanelShowType::None) {
        group.alpha = 0;
        tween = DoFade(group, 1.f, AccessibilitySettings::kShortFadeSeconds);
    }
    switch (motion) {
        case PanelShowType::InOutBack:
            rt.SetLocalPosition({0, 2000});
            tween = DoLocalMove(rt, {0, 0}, 1.f)->SetEase(Ease::InOutBack);
            break;
        case PanelShowType::Largen: {
            rt.localScale = {0.3f, 0.3f, 1};
            group.alpha = 0;
            auto seq = Tweens::Sequence();
            // Held paused while its parts are added. The 0.1 s fade joins the 0.3 s scale at its
            // start, so the panel is opaque well before it reaches full size.
            seq->Pause();
            seq->Append(DoScale(rt, 1.f, 0.3f)->SetEase(Ease::OutBack));
            seq->Join(DoFade(group, 1.f, 0.1f));
            seq->SetLink(gameObject().Life());
            seq->Play();
            tween = seq;
            break;
        }
        case PanelShowType::Spread:
            rt.localScale = {0, 1, 1};
            tween = DoScale(rt, Vec3{1, 1, 1}, 0.3f)->SetEase(Ease::OutBack);
            break;
        case PanelShowType::Fade:
            group.alpha = 0;
            tween = DoFade(group, 1.f, 0.4f);
            break;
        case PanelShowType::None: break;
    }
    m_showTween = tween;
    if (tween) tween->OnComplete([this] { DoShow(); });
    else DoShow();
}

bool UIBase::IsShowing() const { return m_showTween && m_showTween->IsActive() && !m_showTween->IsComplete(); }

void UIBase::DoShow() {
    // Cleared first, so IsShowing is already false when OnShowOver and the event's listeners run.
    m_showTween.reset();
    OnShowOver();
    EventManager::Instance().TriggerEvent(EventName::UI_UIMANAGER_UI_CHANGE);
}

void UIBase::Close(bool /*isAutoDestroy*/) {
    // A repeated call must not build a second sequence, which would run OnCloseOver and the
    // destruction twice.
    if (m_closing) return;
    m_closing = true;
    // A close during the show animation starts from where the panel is; the show never completes.
    if (m_showTween) {
        m_showTween->Kill();
        m_showTween.reset();
    }
    GameObject* content = m_Content.Get();
    if (!content || ShowType == PanelShowType::None) {
        DoClose();
        return;
    }
    GameHooks::Call(GameHooks::Get().playEffect, "dialog_close");
    CanvasGroup& group = GroupOf(gameObject());
    RectTransform& rt = content->transform();
    SequencePtr seq = Tweens::Sequence();
    seq->Pause();
    if (AccessibilitySettings::ReducedMotion())
        seq->Append(DoFade(group, 0.f, AccessibilitySettings::kShortFadeSeconds));
    else switch (ShowType) {
        case PanelShowType::InOutBack: seq->Append(DoLocalMove(rt, {0, 2000}, 1.f)->SetEase(Ease::InOutBack)); break;
        case PanelShowType::Largen:
            seq->Append(DoScale(rt, 0.3f, 0.3f)->SetEase(Ease::InBack));
            // Starting at 0.2 s and lasting 0.1 s, the fade ends together with the 0.3 s scale.
            seq->Insert(0.2f, DoFade(group, 0.f, 0.1f));
            break;
        case PanelShowType::Spread: seq->Append(DoScale(rt, Vec3{0, 1, 1}, 0.3f)->SetEase(Ease::InBack)); break;
        case PanelShowType::Fade: seq->Append(DoFade(group, 0.f, 0.4f)->SetEase(Ease::InBack)); break;
        case PanelShowType::None: break;
    }
    // Runs after the stock tweens are in and before Play, so DoClose also waits for whatever the
    // panel adds. The immediate close above does not reach this hook.
    OnClose(seq);
    // The completion callback holds a bare this, so the sequence is tied to the object's lifetime.
    seq->SetLink(gameObject().Life());
    seq->OnComplete([this] { DoClose(); });
    seq->Play();
}

void UIBase::DoClose() {
    OnCloseOver();
    GameObject::Destroy(&gameObject());
}
