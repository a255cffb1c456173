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
    /// Shows a toast with `text`: the one way to tell the player something in passing.
    static void Show(const std::string& text);

private:
    eng::Routine HideLater();
};
