#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ButtonTouchEffect;
namespace eng {
class GameObject;
} // namespace eng

/// A tip overlay with a confirm button: while shown the wheel takes no swipes; the given scene objects are
/// lifted above it.
class ShowTipGuide final : public eng::Component {
public:
    eng::Ref<ButtonTouchEffect> GotIT;
    std::vector<eng::Ref<eng::GameObject>> m_Lifted;
    std::function<void()> m_Callback;

    /// Lifts `Parm` above the overlay and keeps `callback` for the confirm button.
    void Begin(const std::vector<eng::GameObject*>& Parm, std::function<void()> callback);
    /// The confirm button: swiping again, the tutorial ends, the callback runs and the overlay goes.
    void OnGotIt();

    void OnEnable() override;
    void OnDestroy() override;

private:
    bool m_Wired = false;
};
