/*
 * Runs SQL on one SQLite file through a fixed pool of connections. Transact borrows a connection,
 * begins a transaction, runs the caller's body, commits or rolls back, and puts the connection
 * back. A writer takes the write mutex before it asks for a connection, so queued writers do not
 * use up the pool that readers need. A body must not call Transact again: a nested write would
 * block on the mutex its own thread holds, and a nested read could wait for a connection that
 * never comes free.
 */
#include <condition_variable>
#include <mutex>
#include <unordered_map>

#include <sqlite3.h>

#include "server/SqlBackend.h"
#include "server/Store.h"

namespace srv {

namespace {

class SqliteConn final : public SqlConn {
public:
    explicit SqliteConn(const std::string& path) {
        // NOMUTEX turns off SQLite's own locking of the connection, so one thread at a time may
        // use it. The pool ensures this by lending it to one transaction.
        const int rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                       nullptr);
        if (rc != SQLITE_OK) {
            // A failed open can still leave a handle, which holds the message and has to be
            // closed, so the text is copied first.
            const std::string why = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
            sqlite3_close(m_db);
            m_db = nullptr;
            throw StoreError("cannot open " + path + ": " + why);
        }
        // The write mutex covers this backend only; the timeout of 10 seconds is for locks held by
        // other users of the file.
        sqlite3_busy_timeout(m_db, 10000);
        Plain("PRAGMA journal_mode=WAL");
        // WAL with NORMAL sync: a committed answer survives a crash of the process.
        Plain("PRAGMA synchronous=NORMAL");
        // SQLite sets this per connection, so each one must turn it on for the REFERENCES clauses
        // to be enforced.
        Plain("PRAGMA foreign_keys=ON");
    }
    ~SqliteConn() override {
        // Statements go first, because sqlite3_close refuses to close a connection that still has
        // any.
        for (auto& [sql, stmt] : m_statements)
            sqlite3_finalize(stmt);
        sqlite3_close(m_db);
    }
    SqliteConn(const SqliteConn&) = delete;
    SqliteConn& operator=(const SqliteConn&) = delete;

    void Plain(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string why = err ? err : "unknown error";
            sqlite3_free(err);
            throw StoreError(std::string("sqlite: ") + why + " in " + sql);
        }
    }

    SqlRows Query(const std::string& sql, const SqlParams& params) override {
        SqlRows out;
        Run(sql, params, &out);
        return out;
    }

    // sqlite3_changes reports on the latest INSERT, UPDATE or DELETE, so a statement of another
    // kind would return an older count.
    std::int64_t Execute(const std::string& sql, const SqlParams& params) override {
        Run(sql, params, nullptr);
        return sqlite3_changes(m_db);
    }

    void Run(const std::string& sql, const SqlParams& params, SqlRows* out) {
        sqlite3_stmt* stmt = Prepare(sql);
        // The statement stays in the cache, so it must be reset even when a bind or step throws;
        // otherwise the next use could not bind its values.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{stmt};
        for (std::size_t i = 0; i < params.size(); ++i) {
            const std::string name = "$" + std::to_string(i + 1);
            // SQLite treats $1 as a name and numbers names by first appearance. In SelfWeek's
            // first query $2 comes before $1 and so has index 1, which is why the index is looked
            // up. A name used twice has one index and is bound once.
            const int index = sqlite3_bind_parameter_index(stmt, name.c_str());
            // Index 0 means that the statement does not mention this parameter.
            if (index == 0)
                continue;
            int rc;
            if (const auto* n = std::get_if<std::int64_t>(&params[i]))
                rc = sqlite3_bind_int64(stmt, index, *n);
            else {
                const auto& s = std::get<std::string>(params[i]);
                rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK)
                throw StoreError(std::string("sqlite bind: ") + sqlite3_errmsg(m_db));
        }
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(m_db));
            // Without a place for rows they are dropped, but stepping goes on until the statement
            // is done.
            if (!out)
                continue;
            const int cols = sqlite3_column_count(stmt);
            auto& row = out->rows.emplace_back();
            row.reserve(static_cast<std::size_t>(cols));
            for (int c = 0; c < cols; ++c) {
                // The text is fetched before its byte count, so the count belongs to the converted
                // text. A NULL column gives a null pointer and becomes an empty string.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)))
                                      : std::string());
            }
        }
    }

    sqlite3* Db() { return m_db; }

private:
    // Statements are kept by their exact text until the connection closes. The cache stays small
    // because values are bound and not written into the SQL.
    sqlite3_stmt* Prepare(const std::string& sql) {
        if (auto it = m_statements.find(sql); it != m_statements.end())
            return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                               nullptr) != SQLITE_OK)
            throw StoreError(std::string("sqlite prepare: ") + sqlite3_errmsg(m_db));
        m_statements.emplace(sql, stmt);
        return stmt;
    }

    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> m_statements;
};

class SqliteBackend final : public SqlBackend {
public:
    // The first connection creates the schema in one transaction before the others open, so a
    // failure leaves no partial schema.
    SqliteBackend(const std::string& path, int poolSize) {
        auto first = std::make_unique<SqliteConn>(path);
        first->Plain("BEGIN IMMEDIATE");
        try {
            for (const auto& stmt : SchemaStatements(false))
                first->Plain(stmt.c_str());
            first->Plain("COMMIT");
        } catch (...) {
            sqlite3_exec(first->Db(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        m_idle.push_back(std::move(first));
        for (int i = 1; i < poolSize; ++i)
            m_idle.push_back(std::make_unique<SqliteConn>(path));
    }

    void Transact(bool write, const std::function<void(SqlConn&)>& body) override {
        // Writers queue on a mutex here instead of in SQLite's busy handler, whose sleep-and-retry lets an
        // unlucky writer wait for a second under load.
        std::unique_lock<std::mutex> writer;
        if (write)
            writer = std::unique_lock(m_writeMutex);
        auto conn = Acquire();
        // Declared before BEGIN, so the connection returns to the pool even if BEGIN fails. It is
        // also destroyed before writer, so the connection is back before the next writer gets the
        // mutex.
        struct Back {
            SqliteBackend* self;
            std::unique_ptr<SqliteConn>& conn;
            ~Back() { self->Release(std::move(conn)); }
        } back{this, conn};
        // A write takes the lock at the start so two writers never deadlock upgrading a read.
        conn->Plain(write ? "BEGIN IMMEDIATE" : "BEGIN");
        try {
            body(*conn);
            // COMMIT is inside the try so that a failed commit is rolled back too and the
            // connection does not return with an open transaction.
            conn->Plain("COMMIT");
        } catch (...) {
            // The result is ignored on purpose, so the caller gets the first error and not one
            // from the rollback.
            sqlite3_exec(conn->Db(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    void BulkPlayers(const std::vector<std::string>& roleIds, const std::vector<std::int64_t>& totals,
                     std::int64_t now) override {
        // One transaction for all rows means one commit instead of one per player. totals must be
        // at least as long as roleIds, and the role id also serves as the name.
        Transact(true, [&](SqlConn& c) {
            for (std::size_t i = 0; i < roleIds.size(); ++i)
                c.Execute("INSERT INTO players(role_id, name, total_score, created_at, login_at) VALUES($1, $2, $3, $4, $4)",
                          {roleIds[i], roleIds[i], totals[i], now});
        });
    }

    std::string Kind() const override { return "sqlite"; }

private:
    std::unique_ptr<SqliteConn> Acquire() {
        std::unique_lock lock(m_mutex);
        // Waits without a time limit until another transaction gives its connection back.
        m_free.wait(lock, [&] { return !m_idle.empty(); });
        auto conn = std::move(m_idle.back());
        m_idle.pop_back();
        return conn;
    }
    void Release(std::unique_ptr<SqliteConn> conn) {
        {
            std::lock_guard lock(m_mutex);
            m_idle.push_back(std::move(conn));
        }
        // Notifying after the lock is released lets the woken thread take the mutex at once.
        m_free.notify_one();
    }

    std::mutex m_mutex;
    std::mutex m_writeMutex;
    std::condition_variable m_free;
    std::vector<std::unique_ptr<SqliteConn>> m_idle;
};

} // namespace

std::unique_ptr<SqlBackend> OpenSqliteBackend(const std::string& path, int poolSize) {
    return std::make_unique<SqliteBackend>(path, poolSize < 1 ? 1 : poolSize);
}

} // namespace srv
