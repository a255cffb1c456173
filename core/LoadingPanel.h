#pragma once
#include "core/UIBase.h"

namespace eng {
class Button;
}

/// A small busy panel: a turning spinner and a close button.
class LoadingPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/LoadingPanel";

    /// The spinning image.
    eng::Ref<eng::GameObject> loading;
    eng::Ref<eng::Button> CloseButton;

    void Start() override;

    /// Registers the "Prefabs/LoadingPanel" template.
    static void RegisterPrefab();
};
