#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// One SQL value: null, integer, real or text (blobs read as text).
using DbValue = std::variant<std::monostate, std::int64_t, double, std::string>;
/// One result row, in column order.
using DbRow = std::vector<DbValue>;

/// The integer in v (reals are truncated), else def.
[[nodiscard]] std::int64_t DbInt(const DbValue& v, std::int64_t def = 0);
/// The real in v (integers converted), else def.
[[nodiscard]] double DbReal(const DbValue& v, double def = 0.0);
/// The text in v, else def.
[[nodiscard]] std::string DbText(const DbValue& v, std::string_view def = {});
/// True for SQL null.
[[nodiscard]] inline bool DbIsNull(const DbValue& v) { return std::holds_alternative<std::monostate>(v); }

/// A numbered SQLite database file <folder>/<number>.db. Every value goes in as a bound parameter;
/// errors are logged and returned as false, never thrown. Main thread only.
/// Writes join one open transaction that Flush commits (the engine flushes every open database at the end
/// of each frame, before the preferences, and on going to the background and on shutdown); reads on the
/// same handle see them at once.
class Database final {
public:
    /// The file a numbered database lives in: <folder>/<number>.db.
    [[nodiscard]] static std::string FilePath(const std::string& folder, int number);
    /// Opens (creating the folder and file) database `number`; nullptr when no usable file can be had.
    [[nodiscard]] static std::unique_ptr<Database> Open(const std::string& folder, int number);
    /// Opens (creating) a database at an explicit path.
    [[nodiscard]] static std::unique_ptr<Database> OpenFile(const std::string& path);
    /// Deletes the stored files of database `number` (close it first); true when nothing is left.
    static bool Delete(const std::string& folder, int number);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs one statement with bound parameters, or (without parameters) a script of several statements.
    bool Exec(std::string_view sql, const std::vector<DbValue>& params = {});
    /// Runs a query, calling onRow for each row; false on error (rows before the error were delivered).
    /// onRow must not run the same SQL text again: statements are cached per text.
    bool Query(std::string_view sql, const std::vector<DbValue>& params, const std::function<void(const DbRow&)>& onRow);
    /// Runs a query and gathers its rows; *ok (if given) tells whether it ran to the end.
    [[nodiscard]] std::vector<DbRow> QueryRows(std::string_view sql, const std::vector<DbValue>& params = {},
                                               bool* ok = nullptr);
    /// The first column of the first row, nullopt when there is none or on error.
    [[nodiscard]] std::optional<DbValue> QueryValue(std::string_view sql, const std::vector<DbValue>& params = {});

    /// Runs body as one unit: kept (for the next flush) when it returns true, rolled back when false.
    bool Transaction(const std::function<bool()>& body);
    /// Commits the writes since the last flush; true when nothing is left pending.
    bool Flush();
    /// Flushes every open database; false when any of them failed.
    static bool FlushAll();

    /// Row id of the last insert on this connection.
    [[nodiscard]] std::int64_t LastInsertId() const;
    /// Rows changed by the last statement.
    [[nodiscard]] int Changes() const;
    /// The file path.
    [[nodiscard]] const std::string& Path() const { return m_path; }
    /// Text of the last error, empty after success.
    [[nodiscard]] const std::string& LastError() const { return m_lastError; }

private:
    Database(sqlite3* db, std::string path);

    /// Opens the frame's transaction before the first write.
    bool BeginWrite();

    /// A cached prepared statement for one statement of SQL text, reset and bound; nullptr on error.
    sqlite3_stmt* Prepare(std::string_view sql, const std::vector<DbValue>& params);
    bool RunScript(std::string_view sql);
    void Fail(std::string_view sql, std::string_view message);

    sqlite3* m_db;
    std::string m_path;
    std::string m_lastError;
    std::unordered_map<std::string, sqlite3_stmt*> m_statements;
    /// A transaction this handle opened is waiting for Flush.
    bool m_writing = false;
};

} // namespace eng
