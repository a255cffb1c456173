#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ObjectSingleton.h"
#include "core/UIBase.h"

struct EventInfo;
namespace eng {
class Canvas;
}

/// The panel stack: opens panels by resource path on one overlay canvas that outlives scene loads.
class UIManager final : public ObjectSingleton<UIManager> {
public:
    void OnInit() override;
    void OnDestroy() override;

    /// Opens the panel of a path (a live message restarts as a new toast); returns the live panel.
    UIBase* ShowUI(const std::string& PanelPath, const std::optional<ParamList>& Parm = std::nullopt);
    /// The same; a newly created panel also receives the callbacks right after it was shown.
    UIBase* ShowUIAndResiterCallback(const std::string& PanelPath, const CallbackList& Callbacks,
                                     const std::optional<ParamList>& Parm = std::nullopt);
    /// The live panel of a path, or null.
    [[nodiscard]] UIBase* GetUI(const std::string& PanelPath) const;
    /// Closes the panel of a path; nothing when none is open.
    void CloseUI(const std::string& PanelPath);
    /// Closes the first path in the stack whose live panel is `uiBase`.
    void CloseUI(const UIBase* uiBase);
    /// Destroys every live panel at once (no animation, no OnCloseOver) and empties the stack.
    void CloseAllUI();
    /// The live panel of the top path, or null.
    [[nodiscard]] UIBase* GetLastOpenUI() const;
    /// Whether some path of the stack has a live, active panel that is not a message.
    [[nodiscard]] bool IsOpenDailogOrPanel() const;
    /// After each scene load: re-bind the canvas and close everything.
    void SceneChanged();

    /// The open panel paths, top first.
    [[nodiscard]] const std::vector<std::string>& OpenPaths() const { return m_UIList; }

private:
    void UIChangeEvent(const EventInfo& info);

    eng::Ref<eng::Canvas> m_Canvas;
    std::map<std::string, eng::Ref<UIBase>> m_UIDict;
    std::vector<std::string> m_UIList;
};
