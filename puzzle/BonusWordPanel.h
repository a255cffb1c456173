#pragma once
#include <string>
#include <vector>

#include "core/PanelPaths.h"
#include "core/UIBase.h"

class ButtonTouchEffect;
namespace eng {
class GameObject;
} // namespace eng

/// The list of the bonus words found in the level ("Prefabs/BonusWordPanel"); a word opens the dictionary.
class BonusWordPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/BonusWordPanel";
    static constexpr const char* kDictionaryPath = PanelPaths::Dictionary;
    /// The line an empty list shows.
    static constexpr const char* kEmptyText = "Bonus words you find appear here";

    /// Row template (inactive).
    eng::Ref<eng::GameObject> m_ItemTemplate;
    eng::Ref<eng::GameObject> m_ItemParent;
    eng::Ref<ButtonTouchEffect> m_DicBtn;
    eng::Ref<ButtonTouchEffect> m_CloseBtn;
    /// The line shown instead of rows while no bonus word has been found.
    eng::Ref<eng::GameObject> m_EmptyTip;
    std::vector<std::string> m_ExtraList;
    /// Open the dictionary once closed.
    bool m_IsShowDic = false;
    /// The word the dictionary opens on.
    std::string m_CheckedExtra;

    /// Registers the "Prefabs/BonusWordPanel" template (once).
    static void RegisterPrefab();
    /// Opens the panel on the found bonus words of the board in play.
    static void ShowForCurrentBoard();

    /// `Parm[0]`: the found bonus words (a list of texts).
    void OnShow(const ParamList& Parm) override;
    void OnCloseOver() override;
    void OnClickDictionaryBtn();
    void OnBackBtnClick();
    /// Opens the dictionary on `word` once the panel has closed.
    void OnClickWord(const std::string& word);
    /// Rows on show.
    [[nodiscard]] std::vector<eng::GameObject*> Rows() const;

    void Awake() override;
    void Update() override;

private:
    void Wire();
    bool m_Wired = false;
};
