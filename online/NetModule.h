#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/GameServerClient.h"
#include "engine/net/Http.h"

/// One row of a rank list as the server sends it.
struct RankData final {
    std::int64_t uid = 0;
    std::int64_t rank = 0;
    std::int64_t score = 0;
    std::string name;
    std::string head_url;
};

/// A rank list answer; raised with UI_EVENT_REFRESH_RANKLIST.
struct RankListData final {
    std::vector<RankData> rank_list;
    RankData self_rank;
    std::string rank_type;
};

/// What a login answer carries that the client keeps.
struct LoginAnswer final {
    std::string role_id;
    int uid = 0;
    std::string login_time;
    std::string token;
};

/// The game's client of its game server. Everything is fire and forget; results land in the player data,
/// the date-score table and the bus. Requests carry the session token the login answer issued; the token
/// stays in memory and never reaches a log line.
class NetModule final : public IGameServerClient {
public:
    static constexpr const char* kLoginPath = "/www/tamsel/login.php";
    static constexpr const char* kUploadPath = "/www/tamsel/upload.php";
    static constexpr const char* kRankListPath = "/www/tamsel/rank_list.php";
    /// How long fetched rank lists are reused.
    static constexpr double kRankCacheSeconds = 300.0;

    void Login(std::function<void()> callback) override;
    void UploadScore() override;
    void UploadNoSyncDateScore() override;
    void UploadBalance() override;
    void UploadNameHeadUrl() override;
    void LoadRankList(RankType type) override;

    /// Set once a login has succeeded in this run; cleared only when the server refuses the session token.
    [[nodiscard]] bool IsLogin() const { return m_IsLogin; }

    /// "AllRank" or "WeekRank".
    [[nodiscard]] static const char* RankTypeName(RankType type);
    /// The answer text fit for a log line: the value of its "token" key shown as ***.
    [[nodiscard]] static std::string HideToken(const std::string& answer);
    /// Decodes a login answer; nullopt when it names no account (no role id, no token, a uid outside 1..INT_MAX).
    [[nodiscard]] static std::optional<LoginAnswer> DecodeLogin(const std::string& text);
    /// The day key a score upload answer confirms (its "date_time" as text); nullopt when it confirms none.
    [[nodiscard]] static std::optional<std::string> DecodeSyncedDay(const std::string& text);
    /// The day one year after `unixSeconds` (29 February falls back to the 28th), "yyyy-MM-dd": older day
    /// scores are dropped after a login.
    [[nodiscard]] static std::string OneYearLater(std::int64_t unixSeconds);
    /// Decodes a rank list answer; false when it is not one.
    static bool DecodeRankList(const std::string& text, RankListData& out);

private:
    void LoginWith(const std::string& roleId, bool isNew, std::function<void()> callback);
    void LoginAnswered(const std::string& answer, bool isNew, const std::function<void()>& callback);
    /// Posts `fields` (plus the token) to the upload or rank path.
    void Post(const char* path, eng::HttpFields fields, std::function<void(const std::string&)> onSuccess,
              std::function<void(const std::string&)> onError, int resend = 1);
    /// False (after starting a login that repeats `again`) when not logged in yet.
    bool EnsureLogin(std::function<void()> again);
    void CacheRankList(const RankListData& list);

    /// Calls `fn` on this module if it still exists: answers may arrive after the seam replaced it.
    template <class Fn>
    [[nodiscard]] auto Guarded(Fn fn) {
        return [alive = std::weak_ptr<NetModule*>(m_alive), fn](auto&&... args) {
            if (auto self = alive.lock()) fn(**self, std::forward<decltype(args)>(args)...);
        };
    }

    std::shared_ptr<NetModule*> m_alive = std::make_shared<NetModule*>(this);
    bool m_IsLogin = false;
    std::string m_Token;
    std::map<std::string, RankListData> RankListDataCacheTable;
    /// When the cache is emptied (game clock seconds); 0 while nothing is cached.
    double m_RankCacheExpires = 0;
};
