/*
 * Holds the catalogue of fixed preference keys as read-only data, with a lookup over it and
 * builders for the keys whose names carry a level or a month. It never touches the store itself:
 * callers take a key name from here and hand it to PlayerPrefsUtil, whose getters receive their
 * default as an argument. The table therefore describes stored values without enforcing anything
 * about them, and its functions can be called in any order.
 */
#include "core/StoredKeys.h"

// Each name must match its constant in the header letter for letter, odd spellings included,
// because values are saved under that text and a renamed key would read as absent. The default
// column is descriptive, so editing it changes no behaviour: ServiceCalls::IsBannerVisible, for
// example, passes its own 10000 for BannerLimitLevel. Bool rows say true or false, while
// PlayerPrefsUtil stores "1" or "0". The size appears here and in the header, and both must grow
// with a new row, since Find compares against the name of every slot.
const StoredKey StoredKeys::Table[65] = {
{"FristLoginTimeKey", StoredKeyType::String, "absent", "UTC time of the first start, whole seconds since 1970-01-01, decimal"},
    {"LastGameTime", StoredKeyType::DateTime, "now", "UTC time of the last start"},
    {"TotalGameDay", StoredKeyType::Int, "0", "number of play days"},
    {"AppFirstOpen", StoredKeyType::String, "", "first-open time, packed 64-bit date-time as decimal text"},
    {"AppFirstInstallVersion", StoredKeyType::String, "—", "application version at the first open"},
    {"CashNum", StoredKeyType::String, "", "the chosen cash-reward table"},
    {"CashTotal", StoredKeyType::String, "—", "a decimal amount text (\"50\" or \"100\" from the cash configuration), read by the cash panel"},
    {"PlayerMoney", StoredKeyType::Int, "200", "coins"},
    {"Balance", StoredKeyType::String, "0", "cash balance, decimal text"},
    {"PlayerLifeNum", StoredKeyType::Int, "30", "lives"},
    {"LuckyPlateNum", StoredKeyType::Int, "0", "lucky spins held (at most 3)"},
    {"PlayerID", StoredKeyType::String, "", "role id for the game server"},
    {"PlayerUID", StoredKeyType::Int, "-1", "server user id"},
    {"PlayerName", StoredKeyType::String, "", "display name"},
    {"PlayerHeadUrl", StoredKeyType::String, "", "head picture name"},
    {"CurrentLevel", StoredKeyType::String, "1", "next main level"},
    {"UnlockedLevel", StoredKeyType::String, "1", "level already paid with a life"},
    {"IntelligenceNum", StoredKeyType::Int, "0", "total score"},
    {"PlayerBalanceLevel", StoredKeyType::Int, "1", "cash-reward step reached"},
    {"PlayerBalanceConfig", StoredKeyType::Int, "0", "cash-reward table version"},
    {"RandomHintPropNum", StoredKeyType::Int, "0", "random hints held"},
    {"CustomHintPropNum", StoredKeyType::Int, "0", "chosen-cell hints held"},
    {"RocketHintPropNum", StoredKeyType::Int, "0", "rocket hints held"},
    {"AllUserCashAvailable", StoredKeyType::Presence, "absent", "presence alone makes cash available"},
    {"ShowBalance", StoredKeyType::Int, "0", "1 makes cash available"},
    {"AudioEffectState", StoredKeyType::Bool, "true", "sound effects on"},
    {"AudioMusicState", StoredKeyType::Bool, "true", "music on"},
    {"TaskDailyEndDateNew", StoredKeyType::Int, "0", "day of the year on which the daily tasks expire"},
    {"TaskDailyState", StoredKeyType::String, "", "daily task progress"},
    {"TaskWeeklyEndDateNew", StoredKeyType::Int, "0", "day of the year on which the weekly tasks expire"},
    {"TaskWeeklyState", StoredKeyType::String, "", "weekly task progress"},
    {"TaskWeekGetMoney", StoredKeyType::Bool, "false", "the weekly cash reward has been granted once"},
    {"LastExitGameTime", StoredKeyType::DateTime, "1970-01-01", "UTC time the game last went to the background"},
    {"LastExitGameLifeGrowRemain", StoredKeyType::Int, "0", "seconds left to the next life at that time"},
    {"app_active_times", StoredKeyType::List, "empty", "active-day records"},
    {"daily_reward_date", StoredKeyType::DateTime, "absent", "last time the daily reward dialog was shown"},
    {"show_daily_reward", StoredKeyType::Bool, "false", "the daily reward dialog is due"},
    {"CrossGameHistory", StoredKeyType::String, "—", "saved progress of the main level in play"},
    {"show_12_level_gift", StoredKeyType::Bool, "false", "the gift coins dialog has been shown"},
    {"IsFirstFindExtralWord", StoredKeyType::Bool, "true", "one-time analytics event still to send"},
    {"IsFirstUseProp", StoredKeyType::Bool, "true", "one-time analytics event still to send"},
    {"IsFirstPass20Level", StoredKeyType::Bool, "true", "one-time analytics event still to send"},
    {"IsFirstPass80Level", StoredKeyType::Bool, "true", "one-time analytics event still to send"},
    {"IsFristActiveOneDay", StoredKeyType::Bool, "true", "one-time analytics event still to send"},
    {"IsFirstActiveThreeDay", StoredKeyType::Bool, "true", "one-time analytics event still to send"},
    {"IsFirstActiveSevenDay", StoredKeyType::Bool, "true", "one-time analytics event still to send"},
    {"CommonMode_IsFirstSlideWordGuide", StoredKeyType::Bool, "true", "the first-level swipe tutorial is still to show"},
    {"NoRewardBalanceDays", StoredKeyType::Int, "0", "days without a cash card in the reward box"},
    {"SessionCountry", StoredKeyType::String, "", "install attribution details for the reports"},
    {"SessionInstallTime", StoredKeyType::String, "", "install attribution details for the reports"},
    {"SessionAdId", StoredKeyType::String, "", "install attribution details for the reports"},
    {"SessionPlatform", StoredKeyType::String, "", "install attribution details for the reports"},
    {"SessionPackage", StoredKeyType::String, "", "install attribution details for the reports"},
    {"SessionInstallSite", StoredKeyType::String, "", "install attribution details for the reports"},
    {"SessionInstallNetwork", StoredKeyType::String, "", "install attribution details for the reports"},
    {"SessionKoCompaign", StoredKeyType::String, "", "install attribution details for the reports"},
    {"SessionCampaignIdOrAdId", StoredKeyType::String, "", "install attribution details for the reports"},
    {"SessionInstallCreative", StoredKeyType::String, "", "install attribution details for the reports"},
    {"LogInstall", StoredKeyType::Int, "0", "report bookkeeping flags"},
    {"AttrCache", StoredKeyType::Int, "0", "report bookkeeping flags"},
    {"AdVersion", StoredKeyType::Int, "0", "report bookkeeping flags"},
    {"gdpr", StoredKeyType::Int, "1", "consent state"},
    {"GDPRUnknowState", StoredKeyType::Int, "1", "consent not yet asked"},
    {"BannerLimitLevel", StoredKeyType::Int, "10000", "level from which the banner shows (remote setting copy)"},
    {"OfferWallLatestTransactionId", StoredKeyType::String, "", "last offer-wall transaction handled"},
};

// Year 2024, month 3, step 2 gives "2024_3&2". The separators keep neighbouring numbers apart:
// month 1 with step 12 ends in "1&12", month 11 with step 2 in "11&2", where plain joining would
// make both "112". The numbers are not range-checked or padded, and adding a leading zero would
// make rewards already recorded under the old text look uncollected.
std::string StoredKeys::MonthRewardKey(int year, int month, int step) {
    return std::to_string(year) + "_" + std::to_string(month) + "&" + std::to_string(step);
}

// Level "5" gives "DailyGameHistory_5", so each daily puzzle has its own entry, apart from the
// main level's single CrossGameHistory. The level text is used as it stands, so "5" and "05" are
// different entries.
std::string StoredKeys::DailyGameHistoryKey(const std::string& level) { return "DailyGameHistory_" + level; }

// Walks the table from the top and compares whole names, case included, so "GDPR" does not find
// "gdpr". The pointer refers to the static table itself: it stays valid for the whole run and must
// not be freed.
const StoredKey* StoredKeys::Find(const std::string& name) {
    for (const auto& key : Table)
        if (name == key.name) return &key;
    // Null does not mean the game never stores that key: names made by the builders, and the two
    // comfort switches, are not in the table either.
    return nullptr;
}
