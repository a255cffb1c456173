/*
 * Collects the names and constants that game code uses for stored data, along with the app's
 * version and package identifiers. The key constants are aliases of those in StoredKeys, so code
 * using either name reaches the same stored value. The flag accessors work on stored preferences
 * rather than on members, so there is no object to create or keep in step. GameManager stores
 * AppVersion at the first open, and ShareApp ends its link with PackageName.
 */
#pragma once
#include <string>

#include "core/StoredKeys.h"

/// Shared key names, folders and the one-time analytics flags.
struct GameDefine final {
    // Each alias takes its text from StoredKeys, so a key is changed there and not here. Changing
    // the text of a key leaves the values already saved under the old one unread.
    static constexpr const char* PlayerID = StoredKeys::PlayerID;
    static constexpr const char* PlayerUID = StoredKeys::PlayerUID;
    static constexpr const char* PlayerName = StoredKeys::PlayerName;
    static constexpr const char* PlayerHeadUrl = StoredKeys::PlayerHeadUrl;
    static constexpr const char* PlayerMoney = StoredKeys::PlayerMoney;
    static constexpr const char* PlayerBalanceLevel = StoredKeys::PlayerBalanceLevel;
    static constexpr const char* PlayerBalanceConfig = StoredKeys::PlayerBalanceConfig;
    static constexpr const char* PlayerLifeNum = StoredKeys::PlayerLifeNum;
    static constexpr const char* CashNum = StoredKeys::CashNum;
    static constexpr const char* CashTotal = StoredKeys::CashTotal;
    static constexpr const char* AudioEffectState = StoredKeys::AudioEffectState;
    static constexpr const char* AudioMusicState = StoredKeys::AudioMusicState;
    // GameManager::Start writes the current time under this key only if it does not exist yet, so
    // later starts keep the first value.
    static constexpr const char* FristLoginTimeKey = StoredKeys::FristLoginTimeKey;
    static constexpr const char* IntelligenceNum = StoredKeys::IntelligenceNum;
    static constexpr const char* CurrentLevel = StoredKeys::CurrentLevel;
    static constexpr const char* Balance = StoredKeys::Balance;
    static constexpr const char* RandomHintPropNum = StoredKeys::RandomHintPropNum;
    static constexpr const char* CustomHintPropNum = StoredKeys::CustomHintPropNum;
    static constexpr const char* RocketHintPropNum = StoredKeys::RocketHintPropNum;
    static constexpr const char* OfferWallLatestTransactionId = StoredKeys::OfferWallLatestTransactionId;
    static constexpr const char* SessionCountry = StoredKeys::SessionCountry;
    static constexpr const char* SessionInstallTime = StoredKeys::SessionInstallTime;
    static constexpr const char* SessionAdId = StoredKeys::SessionAdId;
    static constexpr const char* SessionPlatform = StoredKeys::SessionPlatform;
    static constexpr const char* SessionPackage = StoredKeys::SessionPackage;
    static constexpr const char* SessionInstallSite = StoredKeys::SessionInstallSite;
    static constexpr const char* SessionInstallNetwork = StoredKeys::SessionInstallNetwork;
    static constexpr const char* SessionKoCompaign = StoredKeys::SessionKoCompaign;
    static constexpr const char* SessionCampaignIdOrAdId = StoredKeys::SessionCampaignIdOrAdId;
    static constexpr const char* SessionInstallCreative = StoredKeys::SessionInstallCreative;

    /// The application's version string, stored at the first open.
    static constexpr const char* AppVersion = "1.0.0";
    /// The Android package identifier (the store page of the share text ends in it).
    static constexpr const char* PackageName = "com.wordtamsel.game";

    /// The local database files: <persistent data>/Database/.
    [[nodiscard]] static std::string DatabasePath();

    // One-time analytics flags, each over the key of its own name, default true.
    [[nodiscard]] static bool IsFirstFindExtralWord();
    // The flag reads true until false is stored here. Reading does not clear it, so the code that
    // handles the first occurrence must call the setter itself, or the next check will count as
    // the first again.
    static void SetIsFirstFindExtralWord(bool value);
    [[nodiscard]] static bool IsFirstUseProp();
    static void SetIsFirstUseProp(bool value);
    [[nodiscard]] static bool IsFirstPass20Level();
    static void SetIsFirstPass20Level(bool value);
    [[nodiscard]] static bool IsFirstPass80Level();
    static void SetIsFirstPass80Level(bool value);
    // The spelling has to match the macro line in GameDefine.cpp and the StoredKeys constant,
    // because the macro builds the accessor names and the key from one token.
    [[nodiscard]] static bool IsFristActiveOneDay();
    static void SetIsFristActiveOneDay(bool value);
    [[nodiscard]] static bool IsFirstActiveThreeDay();
    static void SetIsFirstActiveThreeDay(bool value);
    [[nodiscard]] static bool IsFirstActiveSevenDay();
    static void SetIsFirstActiveSevenDay(bool value);
};

/// Texts shown to or shared by the player.
struct InternationalizationDefine final {
    /// What the settings screen's share button shares.
    [[nodiscard]] static std::string ShareApp();
};
