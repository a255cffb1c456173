#pragma once
#include <string>

#include "core/TextStyle.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Image;
class Text;
} // namespace eng

/// Small helpers the code-built templates and scenes share.
class UiBuild final {
public:
    UiBuild() = delete;
    /// A child placed at `pos` (anchored at `anchor`) with `size`.
    static eng::GameObject* Node(const std::string& name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size,
                                 eng::Vec2 anchor = {0.5f, 0.5f});
    /// A child stretched over its parent.
    static eng::GameObject* Fill(const std::string& name, eng::GameObject* parent);
    /// An image of a sprite path; sliced when the sprite has borders.
    static eng::Image* Picture(const std::string& name, eng::GameObject* parent, const std::string& sprite,
                               eng::Vec2 pos, eng::Vec2 size, eng::Vec2 anchor = {0.5f, 0.5f});
    /// The parts of a standard dialog that its panel fills in.
    struct DialogParts {
        eng::GameObject* content;
        eng::Text* title;
    };
    /// The standard dialog look: a dimming mask that takes the taps missing the dialog, the frame (named
    /// "m_Content") of `size` at `pos`, and a ribbon along its top with the title on it.
    static DialogParts Dialog(eng::GameObject* root, eng::Vec2 pos, eng::Vec2 size, const std::string& ribbonSprite,
                              const std::string& title, eng::Color titleOutline);
    /// Where a dialog's round close button sits: on the frame's top-right corner, clear of the ribbon.
    [[nodiscard]] static eng::Vec2 CloseButtonPosition(eng::Vec2 dialogSize);
    /// The size of a dialog's round close button.
    static constexpr eng::Vec2 kCloseButtonSize{120, 120};
    /// A text label in a named style.
    static eng::Text* Label(const std::string& name, eng::GameObject* parent, const std::string& text, eng::Vec2 pos,
                            eng::Vec2 size, const TextStyle& style);
    /// A text label.
    static eng::Text* Label(const std::string& name, eng::GameObject* parent, const std::string& text, eng::Vec2 pos,
                            eng::Vec2 size, float fontSize, eng::Color color = eng::Color::White());
};
