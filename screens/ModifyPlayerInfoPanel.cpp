/*
 * Builds the profile editor and carries an edit from its widgets to the stored profile. BuildPanel
 * lays out the name field and avatar grid and hands the widgets to the panel; Start then fills
 * them from PlayerDataModule and attaches the listeners. A tap on an avatar changes just HeadName
 * and the selection square, so closing with the close button discards the edit. OK cleans the
 * name, stores both values, uploads them and announces the change to panels such as
 * PlayerInfoPanel.
 */
#include "screens/ModifyPlayerInfoPanel.h"

#include <cstdio>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/MessagePanel.h"
#include "core/Palette.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "core/services/Services.h"
#include "data/PlayerDataModule.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {

constexpr Vec2 kDialogSize{940, 1300};
constexpr int kAvatarColumns = 5;
constexpr float kAvatarStep = 160.f;
// Nineteen avatars in rows of five fill three rows and leave four in the last. AvatarNames turns
// this count into head_00 to head_18, so raising it needs a matching sprite under Textures/head.
constexpr int kAvatarCount = 19;

GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("ModifyPlayerInfoPanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<ModifyPlayerInfoPanel>();
    panel->UiType = UIType::Dailog;
    panel->ShowType = PanelShowType::Largen;
    UiBuild::DialogParts dialog =
        UiBuild::Dialog(root, {0, 0}, kDialogSize, "Textures/ui/ribbon_blue", "EDIT PROFILE", Palette::TitleOutline);
    GameObject* content = dialog.content;

    UiBuild::Label("NameLabel", content, "Name", {0, 470}, {760, 60}, TextStyles::Body.Sized(42));
    Image* fieldBack = UiBuild::Picture("m_InputName", content, "Textures/ui/panel_inset", {0, 385}, {760, 110});
    Text* fieldText = UiBuild::Label("Text", &fieldBack->gameObject(), "", {0, 0}, {700, 90}, TextStyles::Body.Sized(52));
    fieldText->alignment = TextAnchor::MiddleLeft;
    fieldText->wrap = false;
    Text* placeholder = UiBuild::Label("Placeholder", &fieldBack->gameObject(), "Your name", {0, 0}, {700, 90},
                                       TextStyles::Body.Sized(52).Colored(Palette::Placeholder));
    placeholder->alignment = TextAnchor::MiddleLeft;
    auto* field = fieldBack->gameObject().AddComponent<InputField>();
    field->textComponent = fieldText;
    field->placeholder = placeholder;
    field->characterLimit = ModifyPlayerInfoPanel::kMaxNameLength;

    UiBuild::Label("HeadLabel", content, "Avatar", {0, 280}, {760, 60}, TextStyles::Body.Sized(42));
    GameObject* grid = UiBuild::Node("Heads", content, {0, -80}, {kAvatarStep * kAvatarColumns, 640});
    // Buttons are appended in the order of this list, so position i means the same avatar in
    // m_HeadBtnList and in AvatarNames. Start and OnHeadClick both rely on that.
    const std::vector<std::string> names = ModifyPlayerInfoPanel::AvatarNames();
    for (size_t i = 0; i < names.size(); ++i) {
        const int column = static_cast<int>(i) % kAvatarColumns;
        const int row = static_cast<int>(i) / kAvatarColumns;
        // Columns are centred on the grid and rows run downwards. Index 7 is column 2, row 1,
        // which gives (0, 90); columns 0 and 4 lie at x -320 and 320.
        const Vec2 pos{(static_cast<float>(column) - (kAvatarColumns - 1) / 2.f) * kAvatarStep,
                       250.f - static_cast<float>(row) * kAvatarStep};
        ButtonTouchEffect* head =
            ButtonTouchEffect::CreatePicture("Head_" + names[i], grid, "Textures/head/" + names[i], pos, {140, 140});
        panel->m_HeadBtnList.emplace_back(head);
    }
    Image* select = UiBuild::Picture("m_SelectSquare", grid, "Textures/ui/avatar_select", {0, 0}, {160, 160});
    // The square is larger than an avatar (160 against 140) and lies over it, so it must not take
    // the taps meant for the button.
    select->raycastTarget = false;
    select->gameObject().SetActive(false);

    ButtonTouchEffect* ok =
        ButtonTouchEffect::CreateLabeled("m_OkBtn", content, "Textures/ui/btn_green", {0, -510}, {420, 140}, "OK");
    ButtonTouchEffect* close = ButtonTouchEffect::CreateCloseButton("m_CloseBtn", content, kDialogSize);

    panel->m_Content = content;
    panel->m_InputName = field;
    panel->m_SelectSquare = &select->gameObject();
    panel->m_OkBtn = ok;
    panel->m_CloseBtn = close;
    return root;
}

/// Code points of UTF-8 text; -1 when it is not valid UTF-8.
int CodePointCount(const std::string& text) {
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence: 0x41 gives 1, 0xC3 gives 2 (0xC3 >> 5 is
        // 6). A continuation byte in lead position, such as 0x80, gives 0 and makes the text
        // invalid.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off at the end is refused here, before the loop below reads its remaining
        // bytes, so text[i + k] stays in range.
        if (len == 0 || i + len > text.size()) return -1;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return -1;
        i += len;
        ++count;
    }
    return count;
}

} // namespace

void ModifyPlayerInfoPanel::RegisterPrefab() {
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

std::vector<std::string> ModifyPlayerInfoPanel::AvatarNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kAvatarCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "head_%02d", i);
        names.emplace_back(name);
    }
    return names;
}

std::string ModifyPlayerInfoPanel::CleanName(const std::string& typed) {
    size_t from = typed.find_first_not_of(" \t");
    if (from == std::string::npos) return "";
    size_t to = typed.find_last_not_of(" \t");
    // Both ends are inclusive, hence the + 1: "  Ann " has from 2 and to 4, which gives three
    // characters. Blank input has already returned, so neither position is npos.
    std::string name = typed.substr(from, to - from + 1);
    // The cast matters where char is signed: bytes of 0x80 and above would be negative, compare
    // below 0x20 and get every non-ASCII name refused. A tab inside the name is refused here,
    // since trimming removes tabs at the ends alone.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "";
    const int length = CodePointCount(name);
    // The limit counts code points, not bytes, so fifteen two-byte letters (30 bytes) pass. The -1
    // for invalid UTF-8 falls under the same test as an empty name.
    if (length <= 0 || length > kMaxNameLength) return "";
    return name;
}

void ModifyPlayerInfoPanel::Start() {
    Ref<ModifyPlayerInfoPanel> self = this;
    if (ButtonTouchEffect* b = m_CloseBtn.Get()) b->AddListener([] { UIManager::Instance().CloseUI(kPath); });
    if (ButtonTouchEffect* b = m_OkBtn.Get())
        b->AddListener([self] {
            if (ModifyPlayerInfoPanel* p = self.Get()) p->OnOkClick();
        });
    const PlayerDataModule& player = PlayerDataModule::Instance();
    // Starting from the stored avatar lets the player change the name alone. A stored value that
    // matches no built-in name is kept too, but then no square is shown.
    HeadName = player.HeadUrl();
    if (InputField* field = m_InputName.Get()) {
        field->characterLimit = kMaxNameLength;
        field->SetTextWithoutNotify(player.Name());
    }
    const std::vector<std::string> names = AvatarNames();
    for (size_t i = 0; i < m_HeadBtnList.size(); ++i) {
        ButtonTouchEffect* head = m_HeadBtnList[i].Get();
        if (!head) continue;
        const int index = static_cast<int>(i);
        head->AddListener([self, index] {
            if (ModifyPlayerInfoPanel* p = self.Get()) p->OnHeadClick(index);
        });
        if (i < names.size() && names[i] == HeadName)
            if (GameObject* select = m_SelectSquare.Get()) {
                // Copying the anchored position works because the square and the avatar buttons
                // share the grid as their parent.
                select->transform().anchoredPosition = head->transform().anchoredPosition;
                select->SetActive(true);
            }
    }
}

void ModifyPlayerInfoPanel::OnHeadClick(int index) {
    const std::vector<std::string> names = AvatarNames();
    // The index must fit both lists, because the name comes from one and the button position from
    // the other.
    if (index < 0 || index >= static_cast<int>(names.size()) || index >= static_cast<int>(m_HeadBtnList.size())) return;
    HeadName = names[static_cast<size_t>(index)];
    if (GameObject* select = m_SelectSquare.Get())
        if (ButtonTouchEffect* head = m_HeadBtnList[static_cast<size_t>(index)].Get()) {
            select->transform().anchoredPosition = head->transform().anchoredPosition;
            select->transform().localScale = {1, 1, 1};
            select->SetActive(true);
        }
}

void ModifyPlayerInfoPanel::OnOkClick() {
    const InputField* field = m_InputName.Get();
    // A missing field counts as empty text and so ends in the message below. CleanName applies the
    // length limit again here, whatever the field let through.
    const std::string name = CleanName(field ? field->text() : "");
    if (HeadName.empty() || name.empty()) {
        MessagePanel::Show(kCheckMessage);
        return;
    }
    PlayerDataModule& player = PlayerDataModule::Instance();
    // An unchanged profile closes without an upload or an event. The comparison uses the cleaned
    // name, so added spaces at the ends do not count as a change.
    if (name == player.Name() && HeadName == player.HeadUrl()) {
        UIManager::Instance().CloseUI(kPath);
        return;
    }
    // Both values must be stored before the next two calls: the upload is given no arguments, and
    // PlayerInfoPanel answers the event by reading name and avatar back from PlayerDataModule.
    player.SetName(name);
    player.SetHeadUrl(HeadName);
    Services::GameServer().UploadNameHeadUrl();
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_MODIFY_NAME_HEAD);
    UIManager::Instance().CloseUI(kPath);
}
