#pragma once
#include <functional>

/// Which rank list to fetch; its name is its wire form.
enum class RankType { AllRank = 0, WeekRank = 1 };

/// The client of the game server: accounts, score and profile uploads, rank lists. Fire and forget:
/// results arrive as player data, local database and bus changes.
class IGameServerClient {
public:
    virtual ~IGameServerClient() = default;
    /// Logs in (creating the account on first use); `callback` runs after a success, never otherwise.
    virtual void Login(std::function<void()> callback) = 0;
    /// Sends the words total and today's day score.
    virtual void UploadScore() = 0;
    /// Sends the day scores not yet synchronised.
    virtual void UploadNoSyncDateScore() = 0;
    /// Sends the cash balance.
    virtual void UploadBalance() = 0;
    /// Sends the player's name and avatar address.
    virtual void UploadNameHeadUrl() = 0;
    /// Fetches a rank list; the answer is raised on the bus.
    virtual void LoadRankList(RankType type) = 0;
};
