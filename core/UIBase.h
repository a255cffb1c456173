#pragma once
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace eng {
class GameObject;
}

/// What kind of panel it is.
enum class UIType { Dailog = 0, Panel = 1, Message = 2 };
/// The stock show and close animation.
enum class PanelShowType { None = 0, InOutBack = 1, Largen = 2, Spread = 3, Fade = 4 };
/// What the back key does while the panel is on top.
enum class WindowEscapeType { None = 0, Close = 1 };

/// Opening parameters of a panel.
using ParamList = std::vector<std::any>;
/// Callbacks an opener hands a panel.
using CallbackList = std::vector<std::function<void()>>;

/// An empty engine behaviour; the base of panels.
class Base : public eng::Component {};

/// The base of every panel opened through UIManager.
class UIBase : public Base {
public:
    WindowEscapeType EscapeType = WindowEscapeType::Close;
    PanelShowType ShowType = PanelShowType::None;
    UIType UiType = UIType::Dailog;
    /// The path it was opened with ("" until shown); its key in the manager.
    std::string PanelPath;
    /// What the stock animations move, scale or fade; without it the panel shows and vanishes at once.
    eng::Ref<eng::GameObject> m_Content;

    /// Receives the opening parameters (before the panel is visible).
    virtual void OnShow(const ParamList& /*Parm*/) {}
    /// May add its own tweens to the close sequence before it plays.
    virtual void OnClose(const eng::SequencePtr& /*sequence*/) {}
    /// Receives callbacks from the opener.
    virtual void OnResiterCallback(const CallbackList& /*Callbacks*/) {}
    /// The show animation has finished.
    virtual void OnShowOver() {}
    /// The close animation has finished; the object is destroyed right after.
    virtual void OnCloseOver() {}

    /// Opens the panel: parameters, sound, activation, show animation. Called by the manager only.
    void Show(const std::string& Path, const std::optional<ParamList>& Parm);
    /// Forwards to OnResiterCallback.
    void ResiterCallback(const CallbackList& Callbacks) { OnResiterCallback(Callbacks); }
    /// Starts the close animation; the panel is destroyed at its end whatever the argument. Manager only.
    void Close(bool isAutoDestroy);

    /// Whether the show animation is still running.
    [[nodiscard]] bool IsShowing() const;

private:
    void DoShow();
    void DoClose();
    eng::TweenPtr m_showTween;
    bool m_closing = false;
};
