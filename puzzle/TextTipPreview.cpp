/*
 * Spells the swiped letters in a bubble and animates it once the word is judged. SetLetterString
 * supplies the wheel's letters, SetIndexes picks from them by slot, and SetActive shows the
 * result. FadeOut then pulses or shakes the bubble and hides it, unless isDrawing says that a new
 * swipe has begun. A single handle, AniTweener, holds the running animation, and CloseFadeOutAni
 * completes it before another one starts. FadeIn puts everything back to rest.
 */
#include "puzzle/TextTipPreview.h"

#include <algorithm>

#include "core/ExtensionMethod.h"
#include "core/Palette.h"
#include "core/TextCalPositionUtil.h"
#include "core/UiBuild.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/PuzzleColors.h"
#include "core/GameManager.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

void TextTipPreview::Awake() {
    s_Instance = this;
    if (m_Content) m_restPosition = m_Content->transform().anchoredPosition;
}

void TextTipPreview::OnDestroy() {
    // The static reference is cleared only if it still points here, so a newer preview that has
    // taken over stays registered.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void TextTipPreview::Update() { FitBackground(); }

void TextTipPreview::FitBackground() {
    if (!m_Text || !m_BgRect) return;
    // The text gets 120 units of margin, with 240 as the smallest bubble: a text 100 wide gives
    // 220 and is raised to 240, one 300 wide gives 420.
    const float width = std::max(240.f, m_Text->PreferredSize().x + 120.f);
    if (m_BgRect->transform().sizeDelta.x != width) m_BgRect->transform().sizeDelta.x = width;
}

void TextTipPreview::Load() {
    WordRegionBase* board = m_board.Get();
    m_BgColor = PuzzleColors::BgColor(board ? board->CurGameScenery().bgColor : std::string());
    m_WrongTinted = false;
    if (m_BgImage) m_BgImage->color = m_BgColor;
    Rest();
}

void TextTipPreview::Rest() {
    // FadeIn also empties the text and completes a running animation, so the content is hidden
    // only after both.
    FadeIn();
    SetActive(false);
}

void TextTipPreview::SetIndexes(const std::vector<int>& indexes) {
    // The first non-empty selection of a swipe switches the controller buttons off once; FadeIn or
    // FadeOut switches them on again and clears isDrawing.
    if (!indexes.empty() && !isDrawing) {
        if (GameManager* root = GameManager::Instance()) root->ControllerBtnState(false);
        isDrawing = true;
    }
    std::string text;
    // Slots outside m_text are skipped. With m_text "CAT", the slots {2, 0} spell "TC".
    for (int slot : indexes)
        if (slot >= 0 && slot < static_cast<int>(m_text.size())) text += m_text[static_cast<size_t>(slot)];
    if (m_Text) m_Text->SetText(text);
    FitBackground();
}

std::string TextTipPreview::GetText() const { return m_Text ? m_Text->plainText() : std::string(); }

std::vector<Vec3> TextTipPreview::GetLetterWorldPosition() {
    std::vector<Vec3> out;
    if (!m_Text) return out;
    // Characters are counted from 1 here, and the loop follows the wheel's letters in m_text, not
    // the text now displayed, so the result has one entry per wheel letter.
    for (int k = 1; k <= static_cast<int>(m_text.size()); ++k) {
        Vec2 p = TextCalPositionUtil::GetPosAtText(m_Canvas.Get(), *m_Text, k);
        out.push_back({p.x, p.y, 90});
    }
    return out;
}

void TextTipPreview::SetActive(bool active) {
    if (!m_Content) return;
    // The text has to be set before the content is activated, since a request to show an empty
    // preview hides it instead.
    const bool show = active && !GetText().empty();
    if (m_Content->activeSelf() != show) m_Content->SetActive(show);
}

bool TextTipPreview::IsVisible() const { return m_Content && m_Content->activeSelf(); }

void TextTipPreview::FadeIn() {
    if (m_Content) {
        m_Content->transform().anchoredPosition = m_restPosition;
        m_Content->transform().localScale = {1, 1, 1};
    }
    if (m_BgRect) m_BgRect->transform().localScale = {1, 1, 1};
    if (m_Text) m_Text->SetText("");
    // Cleared before the animation is completed: its end handler hides the content only when no
    // swipe is being drawn.
    isDrawing = false;
    CloseFadeOutAni();
    SetWrongTint(false);
    if (GameManager* root = GameManager::Instance()) root->ControllerBtnState(true);
}

void TextTipPreview::CloseFadeOutAni() {
    if (!AniTweener) return;
    // Drop the handle first: completing may start the next judgement's animation.
    TweenPtr running = std::move(AniTweener);
    AniTweener.reset();
    running->Complete();
}

void TextTipPreview::FadeOut(bool isRight, bool isRepeat, bool isExtra, std::function<void()> callback) {
    // An animation still running is finished first, so its callback and hiding happen before the
    // new judgement changes any state.
    CloseFadeOutAni();
    isDrawing = false;
    if (GameManager* root = GameManager::Instance()) root->ControllerBtnState(true);
    Ref<TextTipPreview> self(this);
    // A right or extra word pulses only if it is not a repeat. A right word that is repeated falls
    // through to the shake, without the red tint.
    if ((isRight || isExtra) && !isRepeat) {
        SequencePtr seq = Tweens::Sequence();
        if (m_BgRect) {
            seq->Append(DoScale(m_BgRect->transform(), 1.2f, 0.15f));
            seq->Append(DoScale(m_BgRect->transform(), 1.0f, 0.08f));
        } else {
            // Without a bubble the sequence waits as long as the pulse would take, 0.15 + 0.08 =
            // 0.23 seconds, so the callback keeps its timing.
            seq->AppendInterval(0.23f);
        }
        seq->OnComplete([self, callback] {
            if (callback) callback();
            if (self) {
                // Only hide when no new swipe has started meanwhile.
                if (!self->isDrawing) self->SetActive(false);
            }
        });
        seq->SetLink(gameObject().Life());
        AniTweener = seq;
        return;
    }
    // On the shake path the callback does not wait for the animation, and it runs even when there
    // is no content to shake.
    if (callback) callback();
    if (!m_Content) return;
    // A repeat shakes too, but it is a word: only a word that is none takes the red.
    SetWrongTint(!isRight && !isExtra && !isRepeat);
    AniTweener = ExtensionMethod::DoShakeLocalPosX(m_Content->transform(), 0.64f, 40, 0.6f, [self] {
        if (!self) return;
        self->SetWrongTint(false);
        if (!self->isDrawing) self->SetActive(false);
    });
}

void TextTipPreview::SetWrongTint(bool on) {
    m_WrongTinted = on;
    if (m_BgImage) m_BgImage->color = on ? Palette::WrongWordTint : m_BgColor;
}

TextTipPreview* TextTipPreview::Build(GameObject* parent, Vec2 position) {
    GameObject* root = UiBuild::Node("m_TextPreview", parent, position, {900, 130});
    auto* canvas = root->AddComponent<Canvas>();
    GameObject* content = UiBuild::Node("m_Content", root, {0, 0}, {900, 130});
    auto* group = content->AddComponent<CanvasGroup>();
    auto* bg = UiBuild::Picture("m_BgImage", content, "Textures/board/preview_bubble", {0, 0}, {240, 120});
    bg->type = Image::Type::Sliced;
    bg->raycastTarget = false;
    auto* text = UiBuild::Label("m_Text", content, "", {0, 2}, {900, 130}, 84, Color::White());
    text->wrap = false;
    auto* preview = root->AddComponent<TextTipPreview>();
    preview->m_Content = content;
    preview->m_ContentGroup = group;
    preview->m_Canvas = canvas;
    preview->m_BgRect = &bg->gameObject();
    preview->m_BgImage = bg;
    preview->m_BgColor = bg->color;
    preview->m_Text = text;
    // Awake records the rest position only if m_Content is already set, so the builder stores it
    // as well.
    preview->m_restPosition = content->transform().anchoredPosition;
    content->SetActive(false);
    return preview;
}

void TextTipPreview::SetBoard(WordRegionBase* board) { m_board = board; }
