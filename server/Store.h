#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace srv {

/// A store operation that could not be carried out (connection lost, SQL error); nothing was changed.
class StoreError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a login brings from the client; every field already checked.
struct LoginData {
    std::string roleId;
    std::string name;
    std::string headUrl;
    std::int64_t totalScore = 0;
    std::string level = "1";
    std::string balance = "0";
    std::int64_t balanceLevel = 1;
    std::int64_t balanceConfig = 0;
    std::string platform;
    std::string version;
};

/// One account as stored.
struct Player {
    std::int64_t uid = 0;
    std::string roleId;
    std::string name;
    std::string headUrl;
    std::int64_t totalScore = 0;
    std::string level;
    std::string balance;
    std::int64_t balanceLevel = 1;
};

/// The words score of one UTC day ("yyyy-MM-dd").
struct DayScore {
    std::string day;
    std::int64_t score = 0;
};

/// One row of a rank list; rank 1 is the top.
struct RankEntry {
    std::int64_t uid = 0;
    std::int64_t rank = 0;
    std::int64_t score = 0;
    std::string name;
    std::string headUrl;
};

/// One received report.
struct Report {
    std::string kind;
    std::string fieldsJson;
    std::int64_t receivedAt = 0;
};

/// Outcome of a score upload.
enum class ScoreResult { Ok, Lower, NoPlayer };

/// Accounts, scores, rank lists and reports. Every method is safe from any thread and atomic:
/// it either applies entirely or throws StoreError and changes nothing.
class Store {
public:
    virtual ~Store() = default;

    /// Finds the account of the role id or creates it; the word total only ever rises.
    virtual Player Login(const LoginData& data, std::int64_t now) = 0;
    /// The account, or nullopt.
    virtual std::optional<Player> FindPlayer(std::int64_t uid) = 0;
    /// Sets the word total and level (when total >= 0) and raises the given day scores; refuses a lower total.
    virtual ScoreResult SyncScore(std::int64_t uid, std::int64_t total, const std::string& level,
                                  const std::vector<DayScore>& days) = 0;
    /// Stores the cash balance text and balance level; false when there is no such account.
    virtual bool SetBalance(std::int64_t uid, const std::string& balance, std::int64_t balanceLevel) = 0;
    /// Stores name and avatar address as plain text; false when there is no such account.
    virtual bool SetNameHead(std::int64_t uid, const std::string& name, const std::string& headUrl) = 0;

    /// The best `limit` players by word total (positive totals only), in rank order.
    virtual std::vector<RankEntry> TopAll(int limit) = 0;
    /// The player's own all-time entry with its place.
    virtual std::optional<RankEntry> SelfAll(std::int64_t uid) = 0;
    /// The best `limit` players by the score of the week starting on the Monday `week` ("yyyy-MM-dd").
    virtual std::vector<RankEntry> TopWeek(const std::string& week, int limit) = 0;
    /// The player's own entry in that week's list.
    virtual std::optional<RankEntry> SelfWeek(std::int64_t uid, const std::string& week) = 0;

    /// Keeps one report: its kind ("attr", "st", "se", "impression"), its fields as a JSON object and the receive time.
    virtual void AddReport(const std::string& kind, const std::string& fieldsJson, std::int64_t receivedAt) = 0;
    /// The reports of a kind, oldest first.
    virtual std::vector<Report> Reports(const std::string& kind) = 0;

    /// Adds `count` players ("seed-<n>") with totals and scores for the week `week` in one bulk write (benchmarks).
    virtual void SeedPlayers(int count, const std::string& week, std::int64_t now) = 0;

    /// "sqlite" or "postgresql".
    [[nodiscard]] virtual std::string Kind() const = 0;
};

/// Opens "sqlite:PATH" or "postgresql://…" (also "postgres://…"), creating the schema; throws StoreError.
[[nodiscard]] std::unique_ptr<Store> OpenStore(const std::string& url);

} // namespace srv
