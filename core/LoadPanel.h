#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class Slider;
class Text;
} // namespace eng

/// The loading screen: parses the level catalogues, starts the login and leads home after a 2-second bar.
class LoadPanel final : public eng::Component {
public:
    /// Progress 0..100.
    eng::Ref<eng::Slider> LoadingSlider;
    /// The percentage under the bar.
    eng::Ref<eng::Text> m_ProgressText;

    void Start() override;

    /// Builds the loading screen into the scene being loaded.
    static eng::GameObject* Build();

private:
    eng::Routine LoadCatalogue(bool daily);
    void TryLeave();

    bool m_CommonLoaded = false;
    bool m_DailyLoaded = false;
    bool m_BarDone = false;
    bool m_Left = false;
};
