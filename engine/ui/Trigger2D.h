#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace eng {

/// A 2D trigger area (circle or box) that reports when it starts and stops overlapping another one.
/// Overlaps are checked once per frame, during the Update of the first trigger that runs, or on demand
/// with CheckAll(). React by deriving and overriding the hooks, or by subscribing to the signals.
class Trigger2D : public Component {  // designed for derivation: the hooks are virtual
public:
    enum class Shape { Circle, Box };
    /// Units of radius, size and offset.
    enum class Units { World, Layout };

    Shape shape = Shape::Circle;
    Units units = Units::World;
    /// Circle radius.
    float radius = 0.5f;
    /// Box width and height.
    Vec2 size{1, 1};
    /// Centre relative to the object's pivot.
    Vec2 offset{};

    Signal<Trigger2D&> onTriggerEnter;
    Signal<Trigger2D&> onTriggerExit;

    /// Called once when `other` starts overlapping (before onTriggerEnter).
    virtual void OnTriggerEnter2D(Trigger2D& /*other*/) {}
    /// Called once when `other` stops overlapping, is disabled or destroyed (before onTriggerExit).
    virtual void OnTriggerExit2D(Trigger2D& /*other*/) {}

    /// Centre in world units (object scale applied to the offset).
    [[nodiscard]] Vec2 worldCenter() const;
    /// Circle radius in world units (object scale applied).
    [[nodiscard]] float worldRadius() const;
    /// Box size in world units (object scale applied).
    [[nodiscard]] Vec2 worldSize() const;
    [[nodiscard]] bool ContainsPoint(Vec2 worldPoint) const;
    [[nodiscard]] bool Overlaps(const Trigger2D& other) const;
    /// Whether `other` currently counts as overlapping (as of the last check).
    [[nodiscard]] bool IsTouching(const Trigger2D& other) const;
    [[nodiscard]] std::vector<Trigger2D*> contacts() const;

    /// The first active trigger containing the world point, or null.
    [[nodiscard]] static Trigger2D* OverlapPoint(Vec2 worldPoint);
    /// Every active trigger containing the world point.
    [[nodiscard]] static std::vector<Trigger2D*> OverlapPointAll(Vec2 worldPoint);
    /// Every active trigger that overlaps a world-space circle.
    [[nodiscard]] static std::vector<Trigger2D*> OverlapCircleAll(Vec2 worldCenter, float worldRadius);
    /// Compares every pair of active triggers now and sends enter and exit events.
    static void CheckAll();
    /// Active triggers, in the order they became active.
    [[nodiscard]] static std::vector<Trigger2D*> ActiveTriggers();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    [[nodiscard]] float UnitScale() const;
    void Forget(Trigger2D& other);
    static void Enter(Trigger2D& a, Trigger2D& b);
    static void Exit(Trigger2D& a, Trigger2D& b);

    std::vector<Ref<Trigger2D>> m_contacts;
    static inline std::vector<Ref<Trigger2D>> s_active;
    static inline long long s_lastCheckFrame = -1;
};

} // namespace eng
