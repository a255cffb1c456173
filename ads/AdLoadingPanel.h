#pragma once
#include "core/UIBase.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
} // namespace eng
class ButtonTouchEffect;

/// The small waiting dialog shown while the offer wall loads.
class AdLoadingPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/AdLoadingPanel";
    static constexpr float kTurnSeconds = 1.5f;

    /// The spinning image.
    eng::Ref<eng::GameObject> Loading;
    eng::Ref<ButtonTouchEffect> CloseButton;

    void Start() override;

    /// Registers the "Prefabs/AdLoadingPanel" template.
    static void RegisterPrefab();
};
