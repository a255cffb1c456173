#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Palette.h"
#include "core/UIBase.h"
#include "core/services/GameServerClient.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "online/NetModule.h"

namespace eng {
class GameObject;
class Image;
class Text;
} // namespace eng
struct EventInfo;
class ButtonTouchEffect;
class CircularScrollRect;

/// A row of the list, or the player's own row pinned under it.
enum class RankCellType { Common = 0, Self = 1 };

/// One row of a rank list.
class RankListPageCell final : public eng::Component {
public:
    /// Rows beyond this place show no rank.
    static constexpr int kMaxRank = 200;

    eng::Ref<eng::Image> m_Background;
    eng::Ref<eng::Text> m_RankText;
    eng::Ref<eng::Text> m_NameText;
    eng::Ref<eng::Text> m_ScoreText;
    eng::Ref<eng::Image> m_HeadImage;
    eng::Ref<eng::Image> m_JiangPaiImage;
    eng::Ref<eng::GameObject> m_XianImage;
    std::string m_JinPaiSprite = "Textures/icons/medal_gold";
    std::string m_YinPaiSprite = "Textures/icons/medal_silver";
    std::string m_TongPaiSprite = "Textures/icons/medal_bronze";
    RankCellType m_RankType = RankCellType::Common;
    RankData CurRankData;
    eng::Color FirstRankColor = Palette::RankFirst;
    eng::Color SecondRankColor = Palette::RankSecond;
    eng::Color ThirdRankColor = Palette::RankThird;
    eng::Color CommonRankColor = Palette::RankCommon;
    eng::Color SelfRankColor = Palette::RankSelf;

    /// Shows `data` at place `rank` (from 0); `isLast` draws the closing line under it.
    void Refresh(int rank, bool isLast, const RankData& data);

    void Start() override;

private:
    void OnModifyNameHead(const EventInfo& info);
    void ShowNameHead();
};

/// One leaderboard: the recycling list of rows, the player's pinned row and the loading spinner.
class RankListPage final : public eng::Component {
public:
    static constexpr int kMaxRows = 200;
    static constexpr float kSpinSeconds = 1.5f;
    /// How long the spinner turns before the page says the list cannot be reached.
    static constexpr float kLoadTimeoutSeconds = 10.f;
    static constexpr const char* kUnreachableText = "Can't reach the rank list.";

    eng::Ref<CircularScrollRect> m_RankScrollRect;
    eng::Ref<RankListPageCell> m_SelfRank;
    eng::Ref<eng::GameObject> m_Loading;
    eng::Ref<eng::Text> m_FailText;
    RankType m_RankType = RankType::AllRank;
    std::vector<RankData> m_RankList;

    /// The rows a list shows and the player's place in them.
    struct Arranged {
        /// Sorted by score, highest first; the player's entry carries the local values.
        std::vector<RankData> rows;
        /// The own entry with the local score, name and avatar.
        RankData self;
        /// The place (from 0) the pinned row shows.
        int selfRank = -1;
    };
    /// Builds the rows of `data` around the player's own entry `self` (already holding the local values).
    [[nodiscard]] static Arranged Arrange(const RankListData& data, const RankData& self);
    /// The player's own entry for a list: the local score of its kind, the local name, avatar and id.
    [[nodiscard]] static RankData LocalSelf(RankType type, const RankData& server);

    /// Whether the list has arrived.
    [[nodiscard]] bool IsLoaded() const { return m_Loaded; }

    void Start() override;
    void Update() override;

private:
    void OnRefreshRankList(const EventInfo& info);
    void FillRow(eng::GameObject* cell, int index);
    bool m_Loaded = false;
    double m_StartedAt = 0;
};

/// The rank list panel "Prefabs/RankListPanel": the all-time and the weekly leaderboards on two tabs.
class RankListPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/RankListPanel";
    static constexpr float kCloseOffset = 150.f;

    eng::Ref<RankListPage> m_AllRankList;
    eng::Ref<RankListPage> m_WeekRankList;
    eng::Ref<ButtonTouchEffect> m_AllRankBtn;
    eng::Ref<ButtonTouchEffect> m_WeekRankBtn;
    eng::Ref<eng::Text> m_AllRankText;
    eng::Ref<eng::Text> m_WeekRankText;
    eng::Ref<eng::GameObject> m_AllRankSelect;
    eng::Ref<eng::GameObject> m_WeekRankSelect;
    eng::Ref<ButtonTouchEffect> m_CloseBtn;
    eng::Color SelectColor = Palette::White;
    eng::Color NoSelectColor = Palette::TabNoSelect;

    /// Registers the "Prefabs/RankListPanel" template (once).
    static void RegisterPrefab();

    /// Shows the page of `type` and marks its tab.
    void SelectTab(RankType type);

    void Start() override;
    void OnClose(const eng::SequencePtr& sequence) override;
    void OnCloseOver() override;
};
