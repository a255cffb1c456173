#pragma once
#include <string>

/// How a stored key's value is encoded.
enum class StoredKeyType { String, Int, Bool, DateTime, List, Presence };

/// One fixed key of the preference store.
struct StoredKey {
    const char* name;
    StoredKeyType type;
    /// The default as documented ("absent": only tested for presence; "—": only written).
    const char* defaultText;
    const char* meaning;
};

/// Every key the game keeps in the preferences: the fixed keys as constants and in `Table`,
/// and the builders of the three key families. Code that touches a stored key names it from here.
struct StoredKeys final {
    static constexpr const char* FristLoginTimeKey = "FristLoginTimeKey";
    static constexpr const char* LastGameTime = "LastGameTime";
    static constexpr const char* TotalGameDay = "TotalGameDay";
    static constexpr const char* AppFirstOpen = "AppFirstOpen";
    static constexpr const char* AppFirstInstallVersion = "AppFirstInstallVersion";
    static constexpr const char* CashNum = "CashNum";
    static constexpr const char* CashTotal = "CashTotal";
    static constexpr const char* PlayerMoney = "PlayerMoney";
    static constexpr const char* Balance = "Balance";
    static constexpr const char* PlayerLifeNum = "PlayerLifeNum";
    static constexpr const char* LuckyPlateNum = "LuckyPlateNum";
    static constexpr const char* PlayerID = "PlayerID";
    static constexpr const char* PlayerUID = "PlayerUID";
    static constexpr const char* PlayerName = "PlayerName";
    static constexpr const char* PlayerHeadUrl = "PlayerHeadUrl";
    static constexpr const char* CurrentLevel = "CurrentLevel";
    static constexpr const char* UnlockedLevel = "UnlockedLevel";
    static constexpr const char* IntelligenceNum = "IntelligenceNum";
    static constexpr const char* PlayerBalanceLevel = "PlayerBalanceLevel";
    static constexpr const char* PlayerBalanceConfig = "PlayerBalanceConfig";
    static constexpr const char* RandomHintPropNum = "RandomHintPropNum";
    static constexpr const char* CustomHintPropNum = "CustomHintPropNum";
    static constexpr const char* RocketHintPropNum = "RocketHintPropNum";
    static constexpr const char* AllUserCashAvailable = "AllUserCashAvailable";
    static constexpr const char* ShowBalance = "ShowBalance";
    static constexpr const char* AudioEffectState = "AudioEffectState";
    static constexpr const char* AudioMusicState = "AudioMusicState";
    static constexpr const char* TaskDailyEndDateNew = "TaskDailyEndDateNew";
    static constexpr const char* TaskDailyState = "TaskDailyState";
    static constexpr const char* TaskWeeklyEndDateNew = "TaskWeeklyEndDateNew";
    static constexpr const char* TaskWeeklyState = "TaskWeeklyState";
    static constexpr const char* TaskWeekGetMoney = "TaskWeekGetMoney";
    static constexpr const char* LastExitGameTime = "LastExitGameTime";
    static constexpr const char* LastExitGameLifeGrowRemain = "LastExitGameLifeGrowRemain";
    static constexpr const char* app_active_times = "app_active_times";
    static constexpr const char* daily_reward_date = "daily_reward_date";
    static constexpr const char* show_daily_reward = "show_daily_reward";
    static constexpr const char* CrossGameHistory = "CrossGameHistory";
    static constexpr const char* show_12_level_gift = "show_12_level_gift";
    static constexpr const char* IsFirstFindExtralWord = "IsFirstFindExtralWord";
    static constexpr const char* IsFirstUseProp = "IsFirstUseProp";
    static constexpr const char* IsFirstPass20Level = "IsFirstPass20Level";
    static constexpr const char* IsFirstPass80Level = "IsFirstPass80Level";
    static constexpr const char* IsFristActiveOneDay = "IsFristActiveOneDay";
    static constexpr const char* IsFirstActiveThreeDay = "IsFirstActiveThreeDay";
    static constexpr const char* IsFirstActiveSevenDay = "IsFirstActiveSevenDay";
    static constexpr const char* CommonMode_IsFirstSlideWordGuide = "CommonMode_IsFirstSlideWordGuide";
    static constexpr const char* NoRewardBalanceDays = "NoRewardBalanceDays";
    static constexpr const char* SessionCountry = "SessionCountry";
    static constexpr const char* SessionInstallTime = "SessionInstallTime";
    static constexpr const char* SessionAdId = "SessionAdId";
    static constexpr const char* SessionPlatform = "SessionPlatform";
    static constexpr const char* SessionPackage = "SessionPackage";
    static constexpr const char* SessionInstallSite = "SessionInstallSite";
    static constexpr const char* SessionInstallNetwork = "SessionInstallNetwork";
    static constexpr const char* SessionKoCompaign = "SessionKoCompaign";
    static constexpr const char* SessionCampaignIdOrAdId = "SessionCampaignIdOrAdId";
    static constexpr const char* SessionInstallCreative = "SessionInstallCreative";
    static constexpr const char* LogInstall = "LogInstall";
    static constexpr const char* AttrCache = "AttrCache";
    static constexpr const char* AdVersion = "AdVersion";
    static constexpr const char* gdpr = "gdpr";
    static constexpr const char* GDPRUnknowState = "GDPRUnknowState";
    static constexpr const char* BannerLimitLevel = "BannerLimitLevel";
    static constexpr const char* OfferWallLatestTransactionId = "OfferWallLatestTransactionId";
    /// The comfort switches of the settings screen ("1"/"0", absent = off); added later, so not in `Table`.
    static constexpr const char* ReducedMotion = "ReducedMotion";
    static constexpr const char* ColourSafePalette = "ColourSafePalette";

    /// The fixed keys, in table order.
    static const StoredKey Table[65];

    /// Month reward collected on the daily calendar: "{year}_{month}&{step}", month 1..12 without a leading zero.
    [[nodiscard]] static std::string MonthRewardKey(int year, int month, int step);
    /// Saved progress of one daily puzzle: "DailyGameHistory_" + its level.
    [[nodiscard]] static std::string DailyGameHistoryKey(const std::string& level);
    /// The wheel's letter order of a level, keyed by its lower-case wheel letters.
    [[nodiscard]] static std::string WheelOrderKey(const std::string& lowerCaseLetters) { return lowerCaseLetters; }
    /// The fixed key of that name, or null.
    [[nodiscard]] static const StoredKey* Find(const std::string& name);
};
