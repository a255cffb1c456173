#pragma once
#include "core/UIBase.h"
#include "engine/core/Routine.h"

namespace eng {
class Text;
}

/// The stock toast: slides in from the top, stays 1.5 s, slides out and closes itself.
class MessagePanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/MessagePanel";

    eng::Ref<eng::Text> m_ContentText;

    void OnShow(const ParamList& Parm) override;

    /// Registers the "Prefabs/MessagePanel" template.
    static void RegisterPrefab();

private:
    eng::Routine HideLater();
};
