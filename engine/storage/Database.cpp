/*
 * Runs SQL on SQLite files and gathers a handle's writes into a transaction that Flush commits.
 * Exec and Query go through Prepare, which finds or compiles the statement for the text and binds
 * the values; if the statement can write, BeginWrite then opens the transaction unless one is
 * already open. Live handles are listed in s_open, which is how FlushAll reaches them. Statement
 * errors pass through Fail into m_lastError and the log, and the next successful Exec or Query
 * clears the text.
 */
#include "engine/storage/Database.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include <sqlite3.h>

#include "engine/storage/SqliteFile.h"
#include "engine/util/Log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kWhat = "Database";
// Keeps the statement cache from growing without bound when callers build SQL text on the fly.
constexpr std::size_t kMaxCachedStatements = 64;

bool IsBlank(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ';')
            return false;
    return true;
}

// The pointer is fetched before the byte count because fetching may convert the cell, and the
// count must fit the converted form. The explicit length keeps zero bytes inside a value; an empty
// blob comes back as a null pointer and becomes "".
DbValue Column(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
    case SQLITE_NULL: return std::monostate{};
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        return std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
    }
    }
}

// Every open handle, so the frame's end can commit them all.
std::mutex s_openMutex;
std::vector<Database*> s_open;

} // namespace

// Truncation goes toward zero: 2.9 gives 2 and -2.9 gives -2. Text is not parsed, so "12" gives
// def.
std::int64_t DbInt(const DbValue& v, std::int64_t def) {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto* d = std::get_if<double>(&v))
        return static_cast<std::int64_t>(*d);
    return def;
}

double DbReal(const DbValue& v, double def) {
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    return def;
}

std::string DbText(const DbValue& v, std::string_view def) {
    if (const auto* s = std::get_if<std::string>(&v))
        return *s;
    return std::string(def);
}

std::string Database::FilePath(const std::string& folder, int number) {
    return (fs::path(folder) / (std::to_string(number) + ".db")).string();
}

std::unique_ptr<Database> Database::Open(const std::string& folder, int number) {
    return OpenFile(FilePath(folder, number));
}

std::unique_ptr<Database> Database::OpenFile(const std::string& path) {
    sqlite3* db = sqlite_file::OpenWithRecovery(path, kWhat);
    if (!db)
        return nullptr;
    return std::unique_ptr<Database>(new Database(db, path));
}

// fs::remove does not treat a missing file as an error, so an absent journal counts as deleted.
// The side files go too, since SQLite could apply a leftover journal to a new database of the same
// name. A failure does not stop the loop.
bool Database::Delete(const std::string& folder, int number) {
    const std::string path = FilePath(folder, number);
    std::error_code ec;
    bool ok = true;
    for (const std::string& file : {path, path + "-wal", path + "-shm", path + "-journal"}) {
        fs::remove(file, ec);
        if (ec) {
            Log::Error("Database: cannot delete " + file + ": " + ec.message());
            ok = false;
        }
    }
    return ok;
}

Database::Database(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {
    std::lock_guard lock(s_openMutex);
    s_open.push_back(this);
}

// Flush comes first because it needs the connection. Statements are finalized before the close
// because SQLite does not fully close a connection that still has some.
Database::~Database() {
    Flush();
    {
        std::lock_guard lock(s_openMutex);
        s_open.erase(std::remove(s_open.begin(), s_open.end(), this), s_open.end());
    }
    for (auto& [sql, stmt] : m_statements)
        sqlite3_finalize(stmt);
    sqlite_file::Close(m_db);
}

void Database::Fail(std::string_view sql, std::string_view message) {
    m_lastError = std::string(message);
    // The statement text only: parameter values may be player data.
    Log::Error("Database " + m_path + ": " + m_lastError + " in: " + std::string(sql));
}

// Matches the text exactly, so another space or letter case makes another cache entry. A reused
// statement must be reset before new values can be bound. The returned pointer belongs to
// m_statements: callers must not finalize it.
sqlite3_stmt* Database::Prepare(std::string_view sql, const std::vector<DbValue>& params) {
    sqlite3_stmt* stmt = nullptr;
    const std::string key(sql);
    if (const auto it = m_statements.find(key); it != m_statements.end()) {
        stmt = it->second;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    } else {
        const char* tail = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                               &tail) != SQLITE_OK) {
            Fail(sql, sqlite3_errmsg(m_db));
            sqlite3_finalize(stmt);
            return nullptr;
        }
        // Text that is blank or only a comment compiles without error to no statement.
        if (!stmt) {
            Fail(sql, "no statement");
            return nullptr;
        }
        // tail points just past the first statement. After "DELETE FROM t; " only a space is left,
        // which passes; "DELETE FROM t; DELETE FROM u" is refused, since the second part would not
        // run.
        if (tail && !IsBlank(std::string_view(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail)))) {
            sqlite3_finalize(stmt);
            Fail(sql, "only one statement may take parameters");
            return nullptr;
        }
        if (m_statements.size() >= kMaxCachedStatements) {
            for (auto& [text, old] : m_statements)
                sqlite3_finalize(old);
            m_statements.clear();
        }
        m_statements.emplace(key, stmt);
    }

    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(params.size())) {
        Fail(sql, "expects " + std::to_string(expected) + " parameters, got " + std::to_string(params.size()));
        return nullptr;
    }
    // SQLite numbers parameters from 1, hence i + 1. SQLITE_TRANSIENT makes it copy the text, so
    // params need not outlive this call.
    for (int i = 0; i < expected; ++i) {
        const DbValue& v = params[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        if (const auto* n = std::get_if<std::int64_t>(&v))
            rc = sqlite3_bind_int64(stmt, i + 1, *n);
        else if (const auto* d = std::get_if<double>(&v))
            rc = sqlite3_bind_double(stmt, i + 1, *d);
        else if (const auto* s = std::get_if<std::string>(&v))
            rc = sqlite3_bind_text(stmt, i + 1, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(stmt, i + 1);
        if (rc != SQLITE_OK) {
            Fail(sql, sqlite3_errmsg(m_db));
            return nullptr;
        }
    }
    return stmt;
}

// sqlite3_exec needs a terminated string, which a string_view does not promise, hence the copy. It
// stops at the first statement that fails.
bool Database::RunScript(std::string_view sql) {
    const std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        Fail(sql, message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        return false;
    }
    m_lastError.clear();
    return true;
}

bool Database::Exec(std::string_view sql, const std::vector<DbValue>& params) {
    if (params.empty()) {
        // A script of several statements cannot go through the one-statement cache.
        const std::size_t semi = sql.find(';');
        if (semi != std::string_view::npos && !IsBlank(sql.substr(semi)))
            return RunScript(sql);
    }
    sqlite3_stmt* stmt = Prepare(sql, params);
    if (!stmt)
        return false;
    if (!sqlite3_stmt_readonly(stmt) && !BeginWrite())
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        Fail(sql, sqlite3_errmsg(m_db));
        sqlite3_reset(stmt);
        return false;
    }
    sqlite3_reset(stmt);
    m_lastError.clear();
    return true;
}

// One DbRow is refilled for each result row, so onRow must copy what it wants to keep. An empty
// onRow still runs the statement to its end.
bool Database::Query(std::string_view sql, const std::vector<DbValue>& params,
                     const std::function<void(const DbRow&)>& onRow) {
    sqlite3_stmt* stmt = Prepare(sql, params);
    if (!stmt)
        return false;
    if (!sqlite3_stmt_readonly(stmt) && !BeginWrite())
        return false;
    const int columns = sqlite3_column_count(stmt);
    DbRow row;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        row.clear();
        row.reserve(static_cast<std::size_t>(columns));
        for (int i = 0; i < columns; ++i)
            row.push_back(Column(stmt, i));
        if (onRow)
            onRow(row);
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        Fail(sql, sqlite3_errmsg(m_db));
    else
        m_lastError.clear();
    sqlite3_reset(stmt);
    return ok;
}

std::vector<DbRow> Database::QueryRows(std::string_view sql, const std::vector<DbValue>& params, bool* ok) {
    std::vector<DbRow> rows;
    const bool done = Query(sql, params, [&](const DbRow& row) { rows.push_back(row); });
    if (ok)
        *ok = done;
    return rows;
}

// Later rows are stepped through and ignored, so LIMIT 1 in the text saves work. A null cell gives
// a filled optional holding SQL null, unlike the nullopt of no rows.
std::optional<DbValue> Database::QueryValue(std::string_view sql, const std::vector<DbValue>& params) {
    std::optional<DbValue> value;
    Query(sql, params, [&](const DbRow& row) {
        if (!value && !row.empty())
            value = row.front();
    });
    return value;
}

// IMMEDIATE takes the write lock at once, so a busy file fails here and not halfway through the
// writes. m_writing is set only when this handle began the transaction, which is how Flush knows
// to keep off a caller's own.
bool Database::BeginWrite() {
    // Transaction-control statements read as read-only, so a caller's own BEGIN or COMMIT never lands here.
    if (!sqlite3_get_autocommit(m_db))
        return true;
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("BEGIN IMMEDIATE", sqlite3_errmsg(m_db));
        return false;
    }
    m_writing = true;
    return true;
}

// BeginWrite must come first: a savepoint outside a transaction would start one itself, and its
// RELEASE would commit. ROLLBACK TO undoes the writes but keeps the savepoint, so RELEASE still
// has to follow. An empty body counts as failure.
bool Database::Transaction(const std::function<bool()>& body) {
    // A savepoint inside the frame's transaction: the body's writes go as a whole or not at all.
    if (!BeginWrite() || !Exec("SAVEPOINT wt_unit"))
        return false;
    if (body && body())
        return Exec("RELEASE wt_unit");
    Exec("ROLLBACK TO wt_unit");
    Exec("RELEASE wt_unit");
    return false;
}

bool Database::Flush() {
    if (sqlite3_get_autocommit(m_db)) {
        // Nothing open (or a caller's own COMMIT already closed it).
        m_writing = false;
        return true;
    }
    if (!m_writing)
        return true; // a transaction the caller began and will end
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Left open: the next flush tries again, and reads on this handle still see the writes.
        Log::ErrorOnce("Database.commit." + m_path, "Database " + m_path + ": commit failed: " + sqlite3_errmsg(m_db));
        return false;
    }
    m_writing = false;
    sqlite_file::NoteCommit();
    return true;
}

// Works on a copy of the list, so s_openMutex is not held during disk writes. Flush stands left of
// && so that a handle is still flushed after an earlier one failed.
bool Database::FlushAll() {
    std::vector<Database*> open;
    {
        std::lock_guard lock(s_openMutex);
        open = s_open;
    }
    bool ok = true;
    for (Database* db : open)
        ok = db->Flush() && ok;
    return ok;
}

std::int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

// SQLite counts only INSERT, UPDATE and DELETE here, so a SELECT leaves the earlier count in
// place.
int Database::Changes() const { return sqlite3_changes(m_db); }

} // namespace eng

