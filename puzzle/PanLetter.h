#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class Image;
class Text;
} // namespace eng

/// One letter on the wheel: its text, its selection circle and its move between slots.
class PanLetter final : public eng::Component {
public:
    /// Resource path of the letter template.
    static constexpr const char* kPrefabPath = "Prefabs/PanLetter";

    char16_t m_Letter = 0;
    /// Position of its slot in the wheel's space.
    eng::Vec2 m_localPosition;
    eng::Ref<eng::Text> m_Text;
    eng::Ref<eng::Image> m_SelectBg;
    eng::TweenPtr m_MoveTween;
    eng::Color FirstThemeTextColor = eng::Color::Black();
    eng::Color SecondThemeTextColor = eng::Color::White();

    /// Shows `letter` in upper case at the slot position, unselected, on a circle of `bgColor`.
    void SetText(char16_t letter, eng::Vec2 localPosition, eng::Color bgColor, bool secondTheme);
    /// Selection circle on or off; a selected letter is white.
    void SetSelected(bool selected);
    [[nodiscard]] bool IsSelected() const;
    /// Travels on an arc to `target` in 0.25 s.
    void Move(eng::Vec2 target);
    [[nodiscard]] char16_t Letter() const { return m_Letter; }

    static eng::GameObject* BuildPrefab(eng::GameObject* parent);

private:
    bool m_secondTheme = false;
};
