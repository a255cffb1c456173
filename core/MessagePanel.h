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
    /// Where the toast waits, out of sight: its top edge this far above the screen's top.
    static constexpr float kHiddenY = 300;
    /// Where it rests: its top edge this far below the screen's top, under the header's button row (which
    /// ends at kHeaderBottom) and above the grid and the calendar, between the header's side buttons.
    static constexpr float kShownY = -172;
    /// The lowest point of the header row every board and screen puts at the top (back, title, counters).
    static constexpr float kHeaderBottom = 164;
    /// Size of the toast: narrow enough to pass between the side buttons under the header row.
    static constexpr float kWidth = 720, kHeight = 112;
    /// Sorting order on the top layer: a toast is drawn above flying coins and hearts.
    static constexpr int kSortingOrder = 100;

    eng::Ref<eng::Text> m_ContentText;

    void OnShow(const ParamList& Parm) override;

    /// Registers the "Prefabs/MessagePanel" template.
    static void RegisterPrefab();
    /// Shows a toast with `text`: the one way to tell the player something in passing.
    static void Show(const std::string& text);

private:
    eng::Routine HideLater();
};
