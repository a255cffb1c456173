#pragma once
#include <string>
#include <vector>

#include "core/UIBase.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class InputField;
} // namespace eng
class ButtonTouchEffect;

/// The profile editor "Prefabs/ModifyPlayerInfoPanel": a name of at most 15 characters and a built-in avatar.
class ModifyPlayerInfoPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/ModifyPlayerInfoPanel";
    static constexpr int kMaxNameLength = 15;
    static constexpr const char* kCheckMessage = "Please check name or head portrait";

    eng::Ref<ButtonTouchEffect> m_CloseBtn;
    eng::Ref<ButtonTouchEffect> m_OkBtn;
    eng::Ref<eng::InputField> m_InputName;
    eng::Ref<eng::GameObject> m_SelectSquare;
    std::vector<eng::Ref<ButtonTouchEffect>> m_HeadBtnList;
    /// The chosen avatar: the name of its sprite.
    std::string HeadName;

    /// Registers the "Prefabs/ModifyPlayerInfoPanel" template (once).
    static void RegisterPrefab();
    /// The built-in avatars by sprite name.
    [[nodiscard]] static std::vector<std::string> AvatarNames();
    /// The name as it would be stored: surrounding spaces dropped; empty when it cannot be stored
    /// (blank, over 15 characters, or with control characters).
    [[nodiscard]] static std::string CleanName(const std::string& typed);

    /// Chooses avatar `index` of the list.
    void OnHeadClick(int index);
    /// Stores and uploads a changed profile; refuses an empty name or avatar with a message.
    void OnOkClick();

    void Start() override;
};
