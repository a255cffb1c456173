#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace eng
class ButtonTouchEffect;
class ExpandCircularScrollRect;
struct GameLevel;
struct GameScenery;

/// One level of the open scenery: its number and, once reached, its letters on a small wheel.
class ExploreLevelItem final : public eng::Component {
public:
    static constexpr float kLetterRadius = 58.f;
    static constexpr eng::Color m_CurrentColor{1, 1, 1, 1};
    static constexpr eng::Color m_CommonColor{24 / 255.f, 24 / 255.f, 24 / 255.f, 1};

    eng::Ref<eng::GameObject> m_GO;
    eng::Ref<eng::Image> m_Bg;
    eng::Ref<ButtonTouchEffect> m_Btn;
    eng::Ref<eng::Text> m_LevelText;
    eng::Ref<eng::GameObject> m_CheckedGO;
    eng::Ref<eng::GameObject> m_LetterParent;
    std::vector<eng::Ref<eng::Text>> m_LetterList;
    std::string m_CommonSprite = "Textures/levelmap/level_slot";
    std::string m_CheckedSprite = "Textures/levelmap/level_slot_checked";
    std::string m_GameLevel;
    std::string m_Letters;
    bool m_IsUnlocked = false;

    /// Shows `level` for a player whose current level is `currentLevel`.
    void Init(const GameLevel& level, int currentLevel);
    /// Starts a reached level as a replay; a locked one says so.
    void OnClick();
};

/// The one grid of level slots, moved into whichever theme card is open.
class ExploreLevelGroup final : public eng::Component {
public:
    static constexpr int kColumns = 4;
    static constexpr float kRowHeight = 190.f;

    eng::Ref<eng::GameObject> m_GO;
    eng::Ref<eng::CanvasGroup> m_CanvasGroup;
    std::vector<eng::Ref<ExploreLevelItem>> m_LevelItemList;
    eng::TweenPtr m_Tweener;

    /// Grid height for a scenery of `levels` levels.
    [[nodiscard]] static float HeightOf(int levels);
    /// Fills the slots with `scenery`'s levels and fades in; returns the grid height.
    float Show(const GameScenery& scenery, int currentLevel);
    /// Fades out (only when fully shown).
    void Hide();
};

/// One scenery button on a theme card.
class ExploreSceneryItem final : public eng::Component {
public:
    eng::Ref<ButtonTouchEffect> m_Btn;
    eng::Ref<eng::Image> m_Image;
    eng::Ref<eng::GameObject> m_CheckedMark;
    eng::Ref<eng::GameObject> m_BtnContent;
    eng::Ref<eng::GameObject> m_LockedContent;
    eng::Ref<eng::Text> m_NameText;
    int m_SceneryId = 0;
    bool m_IsUnlocked = false;
    std::function<void(int)> m_ClickAction;

    void Init(int sceneryId, const std::string& name, bool unlocked, bool selected, std::function<void(int)> action);
};

/// A card of five sceneries in the level map's list; open, it holds the level grid below its buttons.
class ExploreThemeCell final : public eng::Component {
public:
    static constexpr eng::Vec2 NotOpenSize{1080, 545};
    static constexpr int kSceneries = 5;

    eng::Ref<eng::Text> m_TitleText;
    eng::Ref<eng::Image> m_Backgrpund;
    std::vector<eng::Ref<ExploreSceneryItem>> m_SceneryItemList;
    eng::Ref<eng::GameObject> m_Rect;
    eng::Ref<eng::GameObject> m_LevelGroupRect;
    std::vector<std::string> m_BgSpriteList;
    int m_Index = -1;
    int m_UnlockedScenery = 0;
    bool m_State = false;
    eng::Vec2 OpenSize = NotOpenSize;
    std::function<void(int, int)> Callback;
    eng::Ref<ExploreLevelGroup> m_LevelGroup;

    /// Redraws the card `index` for the player's scenery `unlocked` with scenery `checked` selected.
    void Refresh(int index, int unlocked, int checked, bool needInit, bool isOpen, bool isShowAni,
                 std::function<void(int, int)> callback);
};

/// The level map "Prefabs/ExplorePanel": every scenery on cards of five, the open one's levels replayable.
class ExplorePanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/ExplorePanel";
    static constexpr float kCloseOffset = 150.f;
    /// The single open instance, while it exists.
    static inline eng::Ref<ExplorePanel> Instance;

    eng::Ref<ExpandCircularScrollRect> m_ThemeScrollRect;
    eng::Ref<ExploreLevelGroup> m_LevelGroup;
    eng::Ref<ButtonTouchEffect> m_CloseBtn;
    std::vector<eng::SpritePtr> m_BgList;
    std::map<std::string, eng::SpritePtr> m_BgDic;
    int m_CurrentSceneryId = 1;
    int m_Index = -1;
    int m_CheckedSceneryId = 0;

    /// Registers the "Prefabs/ExplorePanel" template (once).
    static void RegisterPrefab();
    /// The list index whose previous line the list scrolls to so that card `card` (from 1) of `cards` shows.
    [[nodiscard]] static int ScrollIndexFor(int card, int cards);

    /// A scenery button of card `cardIndex` was tapped.
    void OnClickScenery(int cardIndex, int sceneryId);
    /// The player's current level as a number.
    [[nodiscard]] static int CurrentLevelNumber();

    void Start() override;
    void OnClose(const eng::SequencePtr& sequence) override;
    void OnCloseOver() override;
    void OnDestroy() override;

private:
    void FillCard(eng::GameObject* cell, int index, bool needInit, bool isOpen, bool isShowAni);
};
