#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace srv {

/// One bound parameter: statements never carry values in their text.
using SqlValue = std::variant<std::int64_t, std::string>;
using SqlParams = std::vector<SqlValue>;

/// Result rows as text (NULL reads as empty).
struct SqlRows {
    std::vector<std::vector<std::string>> rows;

    [[nodiscard]] bool empty() const { return rows.empty(); }
    [[nodiscard]] const std::string& Text(std::size_t row, std::size_t col) const { return rows.at(row).at(col); }
    [[nodiscard]] std::int64_t Int(std::size_t row, std::size_t col) const;
};

/// One connection inside a transaction. SQL uses $1, $2, … placeholders, which both dialects accept.
class SqlConn {
public:
    virtual ~SqlConn() = default;
    /// Runs a statement and returns its rows.
    virtual SqlRows Query(const std::string& sql, const SqlParams& params) = 0;
    /// Runs a statement and returns how many rows it changed.
    virtual std::int64_t Execute(const std::string& sql, const SqlParams& params) = 0;
};

/// A database dialect with its connection pool; throws StoreError on failure.
class SqlBackend {
public:
    virtual ~SqlBackend() = default;
    /// Runs the body in one transaction on a pooled connection; commits when it returns, rolls back when it throws.
    virtual void Transact(bool write, const std::function<void(SqlConn&)>& body) = 0;
    /// Bulk-inserts rows of (role_id, name, total_score, created_at) into players in one transaction.
    virtual void BulkPlayers(const std::vector<std::string>& roleIds, const std::vector<std::int64_t>& totals,
                             std::int64_t now) = 0;
    /// "sqlite" or "postgresql".
    [[nodiscard]] virtual std::string Kind() const = 0;
};

/// Opens the SQLite file in WAL mode with the schema in place.
[[nodiscard]] std::unique_ptr<SqlBackend> OpenSqliteBackend(const std::string& path, int poolSize);
/// Connects to PostgreSQL (a libpq URI) with the schema in place.
[[nodiscard]] std::unique_ptr<SqlBackend> OpenPgBackend(const std::string& uri, int poolSize);

} // namespace srv

namespace srv {
/// The schema, one statement each; the dialects differ only in the type of generated keys.
[[nodiscard]] std::vector<std::string> SchemaStatements(bool postgres);
} // namespace srv
