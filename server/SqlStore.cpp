/*
 * Keeps players, scores, rank lists and reports in SQL that is written once for both dialects.
 * OpenStore picks a backend from the address, and SqlStore then runs its statements in bodies
 * passed to Transact, so the statements of one body commit or roll back together. Results leave a
 * body through captured locals and are returned once the transaction has ended. Score uploads
 * rebuild week sums from the day rows, and the weekly rank queries read those sums without
 * touching the days. Rows are read by column number, so the column order of a SELECT and the code
 * reading it must change together.
 */
#include <random>

#include "server/Dates.h"
#include "server/SqlBackend.h"
#include "server/Store.h"

namespace srv {

// NULL arrives as empty text, so both read as 0. Text that stoll rejects, or a number too large
// for it, becomes a StoreError, while a row or column outside the result throws std::out_of_range
// from Text before the try begins.
std::int64_t SqlRows::Int(std::size_t row, std::size_t col) const {
    const std::string& t = Text(row, col);
    if (t.empty())
        return 0;
    try {
        return std::stoll(t);
    } catch (const std::exception&) {
        throw StoreError("not a number in column " + std::to_string(col) + ": " + t);
    }
}

// The statements run in order, with players first because the score tables refer to it. IF NOT
// EXISTS lets them run on every opening, but it also means that a column added here does not reach
// a table that already exists.
std::vector<std::string> SchemaStatements(bool postgres) {
    // SQLite fills an INTEGER PRIMARY KEY by itself when the insert leaves it out; PostgreSQL
    // needs BIGSERIAL for the same effect.
    const std::string key = postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY";
    return {
        "CREATE TABLE IF NOT EXISTS players ("
        " uid " + key + ","
        " role_id TEXT NOT NULL UNIQUE,"
        " name TEXT NOT NULL DEFAULT '',"
        " head_url TEXT NOT NULL DEFAULT '',"
        " total_score BIGINT NOT NULL DEFAULT 0,"
        " level TEXT NOT NULL DEFAULT '1',"
        " balance TEXT NOT NULL DEFAULT '0',"
        " balance_level BIGINT NOT NULL DEFAULT 1,"
        " balance_config BIGINT NOT NULL DEFAULT 0,"
        " platform TEXT NOT NULL DEFAULT '',"
        " version TEXT NOT NULL DEFAULT '',"
        " created_at BIGINT NOT NULL,"
        " login_at BIGINT NOT NULL)",
        // Rank order is total descending, older account first; the self rank counts along the same index.
        "CREATE INDEX IF NOT EXISTS players_rank ON players(total_score DESC, uid)",
        "CREATE TABLE IF NOT EXISTS day_scores ("
        " uid BIGINT NOT NULL REFERENCES players(uid),"
        " day TEXT NOT NULL,"
        " score BIGINT NOT NULL,"
        " PRIMARY KEY (uid, day))",
        // The week's sum per player, kept beside the day scores so the weekly list is an index scan.
        "CREATE TABLE IF NOT EXISTS week_scores ("
        " uid BIGINT NOT NULL REFERENCES players(uid),"
        " week TEXT NOT NULL,"
        " score BIGINT NOT NULL,"
        " PRIMARY KEY (uid, week))",
        "CREATE INDEX IF NOT EXISTS week_rank ON week_scores(week, score DESC, uid)",
        "CREATE TABLE IF NOT EXISTS reports ("
        " id " + key + ","
        " kind TEXT NOT NULL,"
        " fields TEXT NOT NULL,"
        " received_at BIGINT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS reports_kind ON reports(kind, id)",
    };
}

namespace {

// ReadPlayer reads these columns by position. The RETURNING list in Login repeats them by hand, so
// a change of order has to be made in all three places.
constexpr const char* kPlayerColumns = "uid, role_id, name, head_url, total_score, level, balance, balance_level";

Player ReadPlayer(const SqlRows& r, std::size_t i) {
    Player p;
    p.uid = r.Int(i, 0);
    p.roleId = r.Text(i, 1);
    p.name = r.Text(i, 2);
    p.headUrl = r.Text(i, 3);
    p.totalScore = r.Int(i, 4);
    p.level = r.Text(i, 5);
    p.balance = r.Text(i, 6);
    p.balanceLevel = r.Int(i, 7);
    return p;
}

// The rank is the row's position plus one, so the query must be sorted best first and start at the
// top of the list. Players with equal scores still get different ranks. Expected columns are uid,
// score, name and avatar.
std::vector<RankEntry> ReadRanks(const SqlRows& r) {
    std::vector<RankEntry> out;
    out.reserve(r.rows.size());
    for (std::size_t i = 0; i < r.rows.size(); ++i)
        out.push_back({r.Int(i, 0), static_cast<std::int64_t>(i) + 1, r.Int(i, 1), r.Text(i, 2), r.Text(i, 3)});
    return out;
}

class SqlStore final : public Store {
public:
    explicit SqlStore(std::unique_ptr<SqlBackend> backend) : m_db(std::move(backend)) {}

    // Creates the account or updates it in one statement, so two first logins with the same role
    // id cannot make two accounts. The stored total never drops: with 500 stored and 300 sent it
    // stays 500. Level and balance are taken from the client as sent. $11 fills both timestamps of
    // a new row, while an existing row keeps its created_at.
    Player Login(const LoginData& d, std::int64_t now) override {
        Player p;
        m_db->Transact(true, [&](SqlConn& c) {
            // An existing account keeps its name and avatar when the client has none yet (a reinstall).
            const SqlRows r = c.Query(
                "INSERT INTO players(role_id, name, head_url, total_score, level, balance, balance_level, balance_config,"
                " platform, version, created_at, login_at)"
                " VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $11)"
                " ON CONFLICT(role_id) DO UPDATE SET"
                " name = CASE WHEN excluded.name <> '' THEN excluded.name ELSE players.name END,"
                " head_url = CASE WHEN excluded.head_url <> '' THEN excluded.head_url ELSE players.head_url END,"
                " total_score = CASE WHEN excluded.total_score > players.total_score THEN excluded.total_score"
                " ELSE players.total_score END,"
                " level = excluded.level, balance = excluded.balance, balance_level = excluded.balance_level,"
                " balance_config = excluded.balance_config, platform = excluded.platform, version = excluded.version,"
                " login_at = excluded.login_at"
                " RETURNING uid, role_id, name, head_url, total_score, level, balance, balance_level",
                {d.roleId, d.name, d.headUrl, d.totalScore, d.level, d.balance, d.balanceLevel, d.balanceConfig,
                 d.platform, d.version, now});
            if (r.empty())
                throw StoreError("login returned no account");
            p = ReadPlayer(r, 0);
        });
        return p;
    }

    std::optional<Player> FindPlayer(std::int64_t uid) override {
        std::optional<Player> p;
        m_db->Transact(false, [&](SqlConn& c) {
            const SqlRows r = c.Query(std::string("SELECT ") + kPlayerColumns + " FROM players WHERE uid = $1", {uid});
            if (!r.empty())
                p = ReadPlayer(r, 0);
        });
        return p;
    }

    // Stores the total, the level and the day scores together or not at all. A negative total
    // means that none was sent, and then the level is not stored either. Any other failure than a
    // refusal leaves as an exception.
    ScoreResult SyncScore(std::int64_t uid, std::int64_t total, const std::string& level,
                          const std::vector<DayScore>& days) override {
        ScoreResult result = ScoreResult::Ok;
        // Transact rolls back only when its body throws, so a refusal is thrown as this empty type
        // and caught below. The reason travels in result, which must be set before the throw.
        struct Refused {};
        try {
            m_db->Transact(true, [&](SqlConn& c) {
                // A no-op update locks the player's row (PostgreSQL; SQLite has one writer anyway), so two uploads
                // of one player take turns and each week sum below sees the other's days.
                if (c.Execute("UPDATE players SET login_at = login_at WHERE uid = $1", {uid}) == 0) {
                    // The count is of matched rows, although the update changes no value, so 0
                    // means that no player has this uid.
                    result = ScoreResult::NoPlayer;
                    throw Refused{};
                }
                if (total >= 0 &&
                    c.Execute("UPDATE players SET total_score = $2, level = $3 WHERE uid = $1 AND total_score <= $2",
                              {uid, total, level}) == 0) {
                    // The WHERE clause accepts an equal total: with 500 stored, 500 passes and 499
                    // matches no row. The rollback then drops the whole upload, day scores
                    // included.
                    result = ScoreResult::Lower;
                    throw Refused{};
                }
                for (const DayScore& d : days) {
                    // A key that does not parse throws StoreError, which also undoes the total and
                    // the days already written by this call.
                    const auto dayNumber = ParseDayKey(d.day);
                    if (!dayNumber)
                        throw StoreError("bad day key " + d.day);
                    // A day score only rises: a reinstalled client starts its day from zero again.
                    c.Execute("INSERT INTO day_scores(uid, day, score) VALUES($1, $2, $3)"
                              " ON CONFLICT(uid, day) DO UPDATE SET score = CASE WHEN excluded.score > day_scores.score"
                              " THEN excluded.score ELSE day_scores.score END",
                              {uid, d.day, d.score});
                    // The week's sum is computed afresh instead of being added to, so sending the
                    // same days twice does not count them twice: a day raised from 40 to 70 beside
                    // another of 30 gives 100. The day row must be written first for the sum to
                    // include it. The range takes seven days and excludes the eighth, comparing
                    // keys as text, which relies on keys that sort in date order.
                    const std::int64_t monday = WeekStartDays(*dayNumber);
                    c.Execute("INSERT INTO week_scores(uid, week, score)"
                              " SELECT CAST($1 AS BIGINT), $2, COALESCE(SUM(score), 0) FROM day_scores"
                              " WHERE uid = $1 AND day >= $2 AND day < $3"
                              " ON CONFLICT(uid, week) DO UPDATE SET score = excluded.score",
                              {uid, DayKeyFromDays(monday), DayKeyFromDays(monday + 7)});
                }
            });
        } catch (const Refused&) {
        }
        return result;
    }

    // Returns false only when the uid is unknown; writing the values already stored still matches
    // the row and returns true.
    bool SetBalance(std::int64_t uid, const std::string& balance, std::int64_t balanceLevel) override {
        bool found = false;
        m_db->Transact(true, [&](SqlConn& c) {
            found = c.Execute("UPDATE players SET balance = $2, balance_level = $3 WHERE uid = $1",
                              {uid, balance, balanceLevel}) > 0;
        });
        return found;
    }

    // Unlike Login, this writes empty strings as given, so it can clear a name or an avatar.
    bool SetNameHead(std::int64_t uid, const std::string& name, const std::string& headUrl) override {
        bool found = false;
        m_db->Transact(true, [&](SqlConn& c) {
            found = c.Execute("UPDATE players SET name = $2, head_url = $3 WHERE uid = $1", {uid, name, headUrl}) > 0;
        });
        return found;
    }

    // Players with a total of zero are left out. Equal totals are ordered by uid, the same tie
    // rule that SelfAll counts by, so a player's rank agrees in both.
    std::vector<RankEntry> TopAll(int limit) override {
        std::vector<RankEntry> out;
        m_db->Transact(false, [&](SqlConn& c) {
            out = ReadRanks(c.Query("SELECT uid, total_score, name, head_url FROM players WHERE total_score > 0"
                                    " ORDER BY total_score DESC, uid LIMIT $1",
                                    {static_cast<std::int64_t>(limit)}));
        });
        return out;
    }

    // Finds one player's place without reading the list, and returns nullopt for an unknown uid. A
    // player with a total of zero gets a rank here although TopAll does not list them.
    std::optional<RankEntry> SelfAll(std::int64_t uid) override {
        std::optional<RankEntry> out;
        m_db->Transact(false, [&](SqlConn& c) {
            const SqlRows r = c.Query("SELECT uid, total_score, name, head_url FROM players WHERE uid = $1", {uid});
            if (r.empty())
                return;
            RankEntry e{r.Int(0, 0), 0, r.Int(0, 1), r.Text(0, 2), r.Text(0, 3)};
            // Counts the players ahead in two parts, those with a higher score and those with the
            // same score but a lower uid. With two above and one such tie the rank is 1 + 2 + 1 =
            // 4.
            const SqlRows ahead = c.Query(
                "SELECT (SELECT COUNT(*) FROM players WHERE total_score > $1),"
                " (SELECT COUNT(*) FROM players WHERE total_score = $1 AND uid < $2)",
                {e.score, uid});
            e.rank = 1 + ahead.Int(0, 0) + ahead.Int(0, 1);
            out = e;
        });
        return out;
    }

    // week has to equal the stored key, which for uploaded scores is the key of the week's first
    // day; another day of the same week finds none of them.
    std::vector<RankEntry> TopWeek(const std::string& week, int limit) override {
        std::vector<RankEntry> out;
        m_db->Transact(false, [&](SqlConn& c) {
            out = ReadRanks(c.Query("SELECT w.uid, w.score, p.name, p.head_url FROM week_scores w"
                                    " JOIN players p ON p.uid = w.uid WHERE w.week = $1 AND w.score > 0"
                                    " ORDER BY w.score DESC, w.uid LIMIT $2",
                                    {week, static_cast<std::int64_t>(limit)}));
        });
        return out;
    }

    std::optional<RankEntry> SelfWeek(std::int64_t uid, const std::string& week) override {
        std::optional<RankEntry> out;
        m_db->Transact(false, [&](SqlConn& c) {
            // The week is tested in the join condition, not in WHERE, so a player without a row
            // for that week still comes back, with score 0. In WHERE the test would drop that
            // player, who would then look unknown.
            const SqlRows r = c.Query("SELECT p.uid, COALESCE(w.score, 0), p.name, p.head_url FROM players p"
                                      " LEFT JOIN week_scores w ON w.uid = p.uid AND w.week = $2 WHERE p.uid = $1",
                                      {uid, week});
            if (r.empty())
                return;
            RankEntry e{r.Int(0, 0), 0, r.Int(0, 1), r.Text(0, 2), r.Text(0, 3)};
            const SqlRows ahead = c.Query(
                "SELECT (SELECT COUNT(*) FROM week_scores WHERE week = $1 AND score > $2),"
                " (SELECT COUNT(*) FROM week_scores WHERE week = $1 AND score = $2 AND uid < $3)",
                {week, e.score, uid});
            // A player who has not scored comes after those who have: with 25 scores above zero
            // and no stored zeros the rank is 26.
            e.rank = 1 + ahead.Int(0, 0) + ahead.Int(0, 1);
            out = e;
        });
        return out;
    }

    void AddReport(const std::string& kind, const std::string& fieldsJson, std::int64_t receivedAt) override {
        m_db->Transact(true, [&](SqlConn& c) {
            c.Execute("INSERT INTO reports(kind, fields, received_at) VALUES($1, $2, $3)", {kind, fieldsJson, receivedAt});
        });
    }

    // Reports come back in the order they were added, since id grows with each insert.
    std::vector<Report> Reports(const std::string& kind) override {
        std::vector<Report> out;
        m_db->Transact(false, [&](SqlConn& c) {
            const SqlRows r =
                c.Query("SELECT kind, fields, received_at FROM reports WHERE kind = $1 ORDER BY id", {kind});
            for (std::size_t i = 0; i < r.rows.size(); ++i)
                out.push_back({r.Text(i, 0), r.Text(i, 1), r.Int(i, 2)});
        });
        return out;
    }

    // Fills the store with made-up players. The generator is seeded with the count, so the same
    // count gives the same totals every time. The seed- role ids must not be in the table yet,
    // because role_id is unique.
    void SeedPlayers(int count, const std::string& week, std::int64_t now) override {
        std::mt19937_64 rng(count);
        std::vector<std::string> roles;
        std::vector<std::int64_t> totals;
        roles.reserve(static_cast<std::size_t>(count));
        totals.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            roles.push_back("seed-" + std::to_string(i));
            totals.push_back(static_cast<std::int64_t>(rng() % 100000));
        }
        m_db->BulkPlayers(roles, totals, now);
        // Week scores for a third of them, derived in SQL so the seeding stays one statement.
        m_db->Transact(true, [&](SqlConn& c) {
            // The score comes from the total, so 1234 gives 1234 % 500 + 1 = 235. Adding 1 keeps
            // it above zero, as the weekly list skips zeros. The week key doubles as the day,
            // which puts the score on the week's first day.
            c.Execute("INSERT INTO day_scores(uid, day, score) SELECT uid, $1, total_score % 500 + 1 FROM players"
                      " WHERE role_id LIKE 'seed-%' AND uid % 3 = 0 ON CONFLICT(uid, day) DO NOTHING",
                      {week});
            // Runs second because it copies the day rows just inserted. It takes every row of that
            // day, and week sums that already exist stay as they are.
            c.Execute("INSERT INTO week_scores(uid, week, score) SELECT uid, $1, score FROM day_scores"
                      " WHERE day = $1 ON CONFLICT(uid, week) DO NOTHING",
                      {week});
        });
    }

    std::string Kind() const override { return m_db->Kind(); }

private:
    std::unique_ptr<SqlBackend> m_db;
};

} // namespace

// rfind with position 0 matches only at the start, so it works as a prefix test. For SQLite the 7
// characters of the prefix are cut off, turning sqlite:/tmp/a.db into /tmp/a.db. PostgreSQL gets
// the whole address, because libpq parses the URI itself.
std::unique_ptr<Store> OpenStore(const std::string& url) {
    // Each transaction holds one connection, so this is also the number of transactions that can
    // run at the same time.
    constexpr int kPool = 16;
    if (url.rfind("sqlite:", 0) == 0) {
        const std::string path = url.substr(7);
        if (path.empty())
            throw StoreError("sqlite store needs a path: sqlite:PATH");
        return std::make_unique<SqlStore>(OpenSqliteBackend(path, kPool));
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return std::make_unique<SqlStore>(OpenPgBackend(url, kPool));
    throw StoreError("unknown store address (use sqlite:PATH or postgresql://…)");
}

} // namespace srv
