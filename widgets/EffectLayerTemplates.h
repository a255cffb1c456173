#pragma once
#include <array>
#include <string>

/// The effect layer templates: one per scenery ("EffectLayer/bg/bg_<name>") and the home layer
/// ("EffectLayer/home/home_tamsel"). Each shows its picture full-screen with a few calm, cheap effects.
class EffectLayerTemplates final {
public:
    EffectLayerTemplates() = delete;
    /// The scenery names that have a layer.
    static constexpr std::array<const char*, 12> kSceneryNames{"meadow", "beach",  "forest", "desert",
                                                               "snowfield", "lake", "canyon", "city",
                                                               "garden", "sunset", "aurora", "jungle"};
    /// Registers every template (again registering is harmless).
    static void Register();
    /// "bg/bg_<sceneryName>": the layer path a scenery's boards load.
    [[nodiscard]] static std::string SceneryLayerPath(const std::string& sceneryName);
};
