#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class Canvas;
class CanvasGroup;
class Image;
class Text;
} // namespace eng
class WordRegionBase;

/// The word preview above the wheel: shows the letters of the swipe as they are chosen, then pulses for a
/// new word or shakes for anything else; a word that is not a word also tints the bubble red while it shakes.
class TextTipPreview final : public eng::Component {
public:
    /// The board this part serves; set by the board, reads as null once the board is gone.
    void SetBoard(WordRegionBase* board);
    /// The preview of the current scene, or null.
    [[nodiscard]] static TextTipPreview* Instance() { return s_Instance.Get(); }

    eng::Ref<eng::GameObject> m_Content;
    eng::Ref<eng::CanvasGroup> m_ContentGroup;
    eng::Ref<eng::Canvas> m_Canvas;
    eng::Ref<eng::GameObject> m_BgRect;
    eng::Ref<eng::Image> m_BgImage;
    eng::Ref<eng::Text> m_Text;
    /// The wheel's letters in slot order, upper case.
    std::string m_text;
    bool isDrawing = false;
    eng::TweenPtr AniTweener;

    /// Takes the scenery colour for the background, then resets and hides.
    void Load();
    /// FadeIn and hide.
    void Rest();
    /// The text becomes the letters standing in the given slots, in that order.
    void SetIndexes(const std::vector<int>& indexes);
    [[nodiscard]] std::string GetText() const;
    /// World position of each character of the preview, one per wheel letter (the origin past the text).
    [[nodiscard]] std::vector<eng::Vec3> GetLetterWorldPosition();
    void SetLetterString(const std::string& text) { m_text = text; }
    /// Shows or hides the content; it stays hidden while the text is empty.
    void SetActive(bool active);
    [[nodiscard]] bool IsVisible() const;
    /// Back to rest: empty, unscaled, any running animation completed.
    void FadeIn();
    /// Reacts to the judgement; `callback` runs at the pulse's end, or at once before a shake.
    void FadeOut(bool isRight, bool isRepeat, bool isExtra, std::function<void()> callback);
    /// Completes and drops a running pulse or shake.
    void CloseFadeOutAni();
    /// Whether the bubble shows the "not a word" tint (only while a wrong word shakes).
    [[nodiscard]] bool IsWrongTinted() const { return m_WrongTinted; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Builds the preview under `parent` at `position`.
    static TextTipPreview* Build(eng::GameObject* parent, eng::Vec2 position);

private:
    void FitBackground();
    void SetWrongTint(bool on);
    eng::Vec2 m_restPosition;
    /// The bubble's own colour (the scenery's), back after a tint.
    eng::Color m_BgColor = eng::Color::White();
    bool m_WrongTinted = false;
    static inline eng::Ref<TextTipPreview> s_Instance;
    eng::Ref<WordRegionBase> m_board;
};
