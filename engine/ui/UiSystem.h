#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Affine.h"

namespace eng {

class GameObject;
class Graphic;
class RenderDevice;

/// Lays out the whole UI, keeps the drawing order and answers pointer hit tests.
class UiSystem final {
public:
    static UiSystem& Get();

    /// One graphic in drawing order with everything inherited from its ancestors.
    struct Item {
        Ref<Graphic> graphic;
        Affine matrix;
        float alpha = 1;
        bool blocksRaycasts = true;
        bool interactable = true;
        std::optional<Rect> clip;  // layout space
        int layer = 0;
        int order = 0;
        int sequence = 0;
    };

    /// Runs layout controllers and rebuilds the drawing order (every frame).
    void Rebuild();
    /// Draws the last rebuilt frame.
    void Draw(RenderDevice& device);
    /// The topmost graphic that catches a pointer at a layout point, or null.
    [[nodiscard]] GameObject* HitTest(Vec2 layoutPoint) const;
    [[nodiscard]] const std::vector<Item>& items() const { return m_items; }
    /// Whether the object sits under a non-interactable canvas group.
    [[nodiscard]] static bool GroupsAllowInteraction(const GameObject& object);
    /// Whether the object is drawn somewhere on screen in the last rebuilt frame (for scripts and tests).
    [[nodiscard]] bool IsDrawn(const GameObject& object) const;

    Color clearColor{0.12f, 0.14f, 0.2f, 1};

private:
    // The topmost item painting the whole screen opaque (0 when none): drawing starts there.
    [[nodiscard]] size_t FirstVisibleItem() const;
    std::vector<Item> m_items;
};

} // namespace eng
