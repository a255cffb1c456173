/*
 * Pairs each analytics event with the text sent for it. The enum supplies the index and the array
 * the name, so the two lists must keep the same 65 entries in the same order; AnalyticsEventName
 * does the lookup and can run at compile time. Nothing but position ties the lists together: an
 * entry inserted into the enum alone gives itself and the events after it the wrong names.
 */
#pragma once
#include <array>
#include <string_view>

/// The analytics event names; the same name reaches every back-end.
enum class AnalyticsEvents {
    // Values count up from 0, so InstallSite is 0, SocialDeepLink is 5 and Daily_Open_Card_Index,
    // the last, is 64. A new event is easiest to add at the end, with its text at the end of the
    // array and the array size raised to 66. Raising the size without adding the text still
    // compiles and leaves an empty name in the last slot.
    InstallSite, GDPRRequestFail, GDPRRequestSuccess, GDPRStateChange, ShowGDPRPanel, SocialDeepLink, Campaign,
    CampaignLevel, CampaignFrom, Load_Scene_Show, Load_Scene_End, Click_Home_Setting, Click_Home_Level,
    Click_Home_RankList, Click_Home_Daily, Click_Home_User, Click_Home_Balance, Click_Home_DailyGame, Home_Scene_Show,
    Click_RankList_Close, Click_Setting_MusicSwitch, Click_Setting_AudioSwitch, Click_Setting_Contact,
    Click_Setting_Share, Click_Setting_Privacy, Click_Setting_Terms, Click_Setting_Close, Click_ShopCart_Home,
    Click_ShopCart_CrossGame, Click_ShopCart_DailyGame, Click_DailyReard_Collect, Click_DailyReard_Gift,
    Click_FreeCoins_WatchAd_Success, Click_FreeCoins_WatchAd_Error, Click_FreeCoins_Close, Click_DailyGame_Close,
    Click_DailyGame_RandomProp, Click_DailyGame_CustomProp, Click_DailyGame_RocketProp, Click_CrossGame_Close,
    Click_CrossGame_Shuffle, Click_CrossGame_CustomProp, Click_CrossGame_RandomProp, Click_CrossGame_RocketProp,
    Show_DailyReward, Show_FreeCoins, Show_Game_ExtralWord, Show_Game_Dictionary, Play_CrossGame_Level,
    Play_CrossGame_CompleteLevel, Play_CrossGame_FirstUsePropLevel, Play_CrossGame_Pass20Level,
    Play_CrossGame_Pass80Level, Duration_First_Run_Game, Game_Run_Frame, ActiveOneDay, ActiveThreeDay,
    ActiveSevenDay, LoginResult, Daily_Month_Reward, Daily_Day_Reward, Daily_Play_Click, Daily_Play_Over,
    Daily_FullStar_Reward, Daily_Open_Card_Index
};

/// The names of the events, by value.
inline constexpr std::array<std::string_view, 65> kAnalyticsEventNames{
    "InstallSite", "GDPRRequestFail", "GDPRRequestSuccess", "GDPRStateChange", "ShowGDPRPanel", "SocialDeepLink",
    "Campaign", "CampaignLevel", "CampaignFrom", "Load_Scene_Show", "Load_Scene_End", "Click_Home_Setting",
    "Click_Home_Level", "Click_Home_RankList", "Click_Home_Daily", "Click_Home_User", "Click_Home_Balance",
    "Click_Home_DailyGame", "Home_Scene_Show", "Click_RankList_Close", "Click_Setting_MusicSwitch",
    "Click_Setting_AudioSwitch", "Click_Setting_Contact", "Click_Setting_Share", "Click_Setting_Privacy",
    "Click_Setting_Terms", "Click_Setting_Close", "Click_ShopCart_Home", "Click_ShopCart_CrossGame",
    "Click_ShopCart_DailyGame", "Click_DailyReard_Collect", "Click_DailyReard_Gift", "Click_FreeCoins_WatchAd_Success",
    "Click_FreeCoins_WatchAd_Error", "Click_FreeCoins_Close", "Click_DailyGame_Close", "Click_DailyGame_RandomProp",
    "Click_DailyGame_CustomProp", "Click_DailyGame_RocketProp", "Click_CrossGame_Close", "Click_CrossGame_Shuffle",
    "Click_CrossGame_CustomProp", "Click_CrossGame_RandomProp", "Click_CrossGame_RocketProp", "Show_DailyReward",
    "Show_FreeCoins", "Show_Game_ExtralWord", "Show_Game_Dictionary", "Play_CrossGame_Level",
    "Play_CrossGame_CompleteLevel", "Play_CrossGame_FirstUsePropLevel", "Play_CrossGame_Pass20Level",
    "Play_CrossGame_Pass80Level", "Duration_First_Run_Game", "Game_Run_Frame", "ActiveOneDay", "ActiveThreeDay",
    "ActiveSevenDay", "LoginResult", "Daily_Month_Reward", "Daily_Day_Reward", "Daily_Play_Click", "Daily_Play_Over",
    "Daily_FullStar_Reward", "Daily_Open_Card_Index"};

/// The name sent for an event.
[[nodiscard]] constexpr std::string_view AnalyticsEventName(AnalyticsEvents e) {
    // The value is used as an index with no range check, so only declared enumerators may be
    // passed; SocialDeepLink, value 5, gives the sixth entry. The view points at a string literal
    // and stays valid for the whole run.
    return kAnalyticsEventNames[static_cast<size_t>(e)];
}
