/*
 * Runs SQL on PostgreSQL through a fixed number of pooled libpqxx connections. OpenPgBackend
 * builds the pool and applies the schema; afterwards Transact draws a connection, opens a
 * transaction on it, hands the callback a PgConn and commits once the callback returns.
 * BulkPlayers draws from the same pool but streams its rows with COPY. Each Acquire has to be
 * paired with one Release on success and failure alike, since a lost slot would leave later
 * callers waiting.
 */
#include <condition_variable>
#include <mutex>

#include <pqxx/pqxx>

#include "server/SqlBackend.h"
#include "server/Store.h"

namespace srv {

namespace {

// Integers become decimal text, so 42 is sent as "42" and the server infers the type from the
// statement. The order of the parameters is kept, as placeholders are matched by position.
std::vector<std::string> AsText(const SqlParams& params) {
    std::vector<std::string> out;
    out.reserve(params.size());
    for (const auto& p : params) {
        if (const auto* n = std::get_if<std::int64_t>(&p))
            out.push_back(std::to_string(*n));
        else
            out.push_back(std::get<std::string>(p));
    }
    return out;
}

class PgConn final : public SqlConn {
public:
    explicit PgConn(pqxx::transaction_base& txn) : m_txn(txn) {}

    SqlRows Query(const std::string& sql, const SqlParams& params) override {
        // This vector has to outlive the call below: the dynamic parameters refer to it and hold
        // no copy.
        const auto text = AsText(params);
        const pqxx::result r = m_txn.exec_params(sql, pqxx::prepare::make_dynamic_params(text));
        SqlRows out;
        out.rows.reserve(r.size());
        for (const auto& row : r) {
            auto& dst = out.rows.emplace_back();
            dst.reserve(row.size());
            // SQL NULL turns into an empty string, so callers cannot tell the two apart.
            for (const auto& field : row)
                dst.emplace_back(field.is_null() ? std::string() : std::string(field.c_str(), field.size()));
        }
        return out;
    }

    std::int64_t Execute(const std::string& sql, const SqlParams& params) override {
        const auto text = AsText(params);
        return m_txn.exec_params(sql, pqxx::prepare::make_dynamic_params(text)).affected_rows();
    }

private:
    // Borrowed from the running transaction; a PgConn must not be kept after the callback ends.
    pqxx::transaction_base& m_txn;
};

class PgBackend final : public SqlBackend {
public:
    PgBackend(const std::string& uri, int poolSize) : m_uri(uri) {
        try {
            auto first = std::make_unique<pqxx::connection>(uri);
            {
                // The lock and the schema statements share one transaction: its end frees the
                // lock, and a failing statement rolls back those before it.
                pqxx::work txn(*first);
                // Several servers may start against one database at once; the lock keeps the schema step whole.
                txn.exec("SELECT pg_advisory_xact_lock(84700)");
                for (const auto& stmt : SchemaStatements(true))
                    txn.exec(stmt);
                txn.commit();
            }
            m_idle.push_back(std::move(first));
            // Counting starts at 1 because the schema connection already fills a slot: a poolSize
            // of 4 opens three more.
            for (int i = 1; i < poolSize; ++i)
                m_idle.push_back(std::make_unique<pqxx::connection>(uri));
        } catch (const std::exception& e) {
            throw StoreError(std::string("postgresql: ") + e.what());
        }
    }

    void Transact(bool /*write*/, const std::function<void(SqlConn&)>& body) override {
        auto conn = Acquire();
        try {
            // Null is what Release leaves after a failed reconnect. The body must not call
            // Transact itself, as with a pool of one the inner Acquire would never return.
            if (!conn || !conn->is_open())
                conn = std::make_unique<pqxx::connection>(m_uri);
            pqxx::work txn(*conn);
            PgConn c(txn);
            body(c);
            txn.commit();
        } catch (const pqxx::broken_connection& e) {
            // This handler has to stand before the one for pqxx::failure, its base class. The dead
            // connection is dropped and Release tries to open another.
            Release(nullptr);
            throw StoreError(std::string("postgresql connection lost: ") + e.what());
        } catch (const pqxx::failure& e) {
            Release(std::move(conn));
            throw StoreError(std::string("postgresql: ") + e.what());
        } catch (...) {
            Release(std::move(conn));
            throw;
        }
        Release(std::move(conn));
    }

    void BulkPlayers(const std::vector<std::string>& roleIds, const std::vector<std::int64_t>& totals,
                     std::int64_t now) override {
        auto conn = Acquire();
        try {
            pqxx::work txn(*conn);
            // Columns not named here take their table defaults, and the role id doubles as the
            // name. totals needs at least as many entries as roleIds.
            pqxx::stream_to copy(txn, "players",
                                 std::vector<std::string>{"role_id", "name", "total_score", "created_at", "login_at"});
            for (std::size_t i = 0; i < roleIds.size(); ++i)
                copy << std::make_tuple(roleIds[i], roleIds[i], totals[i], now, now);
            // Ends the COPY and reports its errors; the transaction cannot commit while the stream
            // is open.
            copy.complete();
            txn.commit();
        } catch (const std::exception& e) {
            Release(std::move(conn));
            throw StoreError(std::string("postgresql copy: ") + e.what());
        }
        Release(std::move(conn));
    }

    std::string Kind() const override { return "postgresql"; }

private:
    std::unique_ptr<pqxx::connection> Acquire() {
        std::unique_lock lock(m_mutex);
        m_free.wait(lock, [&] { return !m_idle.empty(); });
        auto conn = std::move(m_idle.back());
        m_idle.pop_back();
        return conn;
    }
    /// Returns a connection to the pool; null stands for a lost one, reopened on its next use.
    void Release(std::unique_ptr<pqxx::connection> conn) {
        if (!conn) {
            try {
                // Connecting happens before the mutex is taken, so a slow server does not hold up
                // other threads using the pool.
                conn = std::make_unique<pqxx::connection>(m_uri);
            } catch (const std::exception&) {
                // Keep the slot: a closed connection is reopened by the next transaction that draws it.
                conn = nullptr;
            }
        }
        {
            std::lock_guard lock(m_mutex);
            m_idle.push_back(std::move(conn));
        }
        m_free.notify_one();
    }

    std::string m_uri;
    std::mutex m_mutex;
    std::condition_variable m_free;
    std::vector<std::unique_ptr<pqxx::connection>> m_idle;
};

} // namespace

// A size of 0 or -3 becomes 1, the one connection the constructor opens in any case.
std::unique_ptr<SqlBackend> OpenPgBackend(const std::string& uri, int poolSize) {
    return std::make_unique<PgBackend>(uri, poolSize < 1 ? 1 : poolSize);
}

} // namespace srv
