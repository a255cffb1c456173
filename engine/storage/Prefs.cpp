/*
 * Keeps typed key-value settings in memory and writes changes to a SQLite table in batches. Open
 * loads the table into m_values, and the getters read only that map. Setters and deletes change
 * m_values at once and, while a database is open, also queue the change in m_pending or
 * m_pendingClear; FlushLocked later writes the queue as one transaction. Without a database the
 * store still works, in memory only. Helpers ending in Locked, as well as Find, FindAs and
 * WriteFailed, expect the caller to hold m_mutex.
 */
#include "engine/storage/Prefs.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>

#include <sqlite3.h>

#include "engine/storage/SqliteFile.h"
#include "engine/util/Log.h"

namespace eng {
namespace {

constexpr std::string_view kWhat = "Prefs";

// Stored type codes; part of the file format.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// The value column has no declared type, so SQLite keeps an integer, real or text as it was bound.
// WITHOUT ROWID stores the rows in key order, which lets SalvageRows walk the table itself from
// either end. IF NOT EXISTS accepts an existing table of another shape; PrepareLocked is what
// notices that.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs("
                                    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Gives the shortest text that reads back as the same float: 0.1f becomes "0.1". to_chars writes
// no terminator, so res.ptr marks the end.
std::string FormatFloat(float f) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

std::string ColumnText(sqlite3_stmt* stmt, int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
}

// Reads rows of the damaged file in key order (ascending, then from the far end descending) until a read
// fails, so everything outside the damaged pages is kept; each row read is copied into the fresh file.
void SalvageRows(sqlite3* damaged, sqlite3* fresh) {
    sqlite3_stmt* insert = nullptr;
    if (!sqlite_file::ExecPlain(fresh, kCreateTable, kWhat) ||
        sqlite3_prepare_v2(fresh, "INSERT OR IGNORE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &insert,
                           nullptr) != SQLITE_OK) {
        Log::Error("Prefs: cannot write the salvaged values; starting empty");
        sqlite3_finalize(insert);
        return;
    }
    long kept = 0;
    bool broken = false;
    // The last key each pass has read. With keys a to e and c unreadable, the forward pass keeps a
    // and b, the backward pass keeps e and d, and the log names the gap between "b" and "d". An
    // empty name there means that the pass read no row.
    std::optional<std::string> lastForward, lastBackward;
    // One pass in key order; false when a read failed before the end (or before stopAt).
    auto scan = [&](const char* sql, const std::optional<std::string>& stopAt, bool ascending) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(damaged, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string key = ColumnText(stmt, 0);
            // The backward pass ends at the first key the forward pass already copied. std::string
            // compares bytes as unsigned values, as SQLite's default collation does, so both agree
            // on the order.
            if (stopAt && (ascending ? key >= *stopAt : key <= *stopAt)) {
                rc = SQLITE_DONE;
                break;
            }
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            // Type and value are copied as stored, without conversion, so rows with a type code
            // unknown to LoadLocked are carried over too.
            sqlite3_bind_value(insert, 2, sqlite3_column_value(stmt, 1));
            sqlite3_bind_value(insert, 3, sqlite3_column_value(stmt, 2));
            // An ignored insert also ends with SQLITE_DONE, so the change count tells whether the
            // row was really stored.
            if (sqlite3_step(insert) == SQLITE_DONE && sqlite3_changes(fresh) > 0)
                ++kept;
            sqlite3_reset(insert);
            (ascending ? lastForward : lastBackward) = std::move(key);
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    };
    sqlite_file::ExecPlain(fresh, "BEGIN IMMEDIATE", kWhat);
    // The far side of a damaged stretch is reached from the other end.
    if (!scan("SELECT key, type, value FROM prefs ORDER BY key", std::nullopt, true)) {
        broken = true;
        scan("SELECT key, type, value FROM prefs ORDER BY key DESC", lastForward, false);
    }
    sqlite_file::ExecPlain(fresh, "COMMIT", kWhat);
    sqlite3_finalize(insert);
    // How many rows the damaged pages held cannot be known; what is known is what was kept and where reads broke.
    std::string lost = "none lost";
    if (broken && kept == 0)
        lost = "nothing in it could be read";
    else if (broken)
        lost = "the values stored between keys \"" + lastForward.value_or("") + "\" and \"" +
               lastBackward.value_or("") + "\" could not be read and are lost";
    Log::Error("Prefs: salvaged " + std::to_string(kept) + " values from the damaged file; " + lost);
}

} // namespace

Prefs& Prefs::Get() {
    static Prefs s_prefs;
    return s_prefs;
}

Prefs::~Prefs() {
    std::lock_guard lock(m_mutex);
    CloseLocked();
}

// CloseLocked runs before anything is reset, so changes still queued go to the old file and a
// failure is logged under the old path. On false the store is left without a database, and later
// sets stay in memory.
bool Prefs::Open(const std::string& path) {
    std::lock_guard lock(m_mutex);
    CloseLocked();
    m_values.clear();
    m_pending.clear();
    m_pendingClear = false;
    m_path = path;
    m_db = sqlite_file::OpenWithRecovery(path, kWhat, SalvageRows);
    if (!m_db)
        return false;
    if (UsableLocked())
        return true;
    // A sound SQLite file whose prefs table has another shape (written by something else, or half-migrated)
    // would leave the player with a store that never saves: treat it like a damaged file.
    CloseLocked();
    // LoadLocked may have filled part of the map before it failed.
    m_values.clear();
    const std::string corrupt = path + ".corrupt";
    Log::Error("Prefs: " + path + " does not hold a usable prefs table; kept as " + corrupt +
               ", starting afresh with what can still be read");
    std::error_code ec;
    // The -wal file moves along because it can hold commits not yet in the main file. Removing
    // first keeps a side file of an older .corrupt from staying beside the new one when this
    // database has none. Errors are ignored, since a missing side file is normal.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(corrupt + suffix, ec);
        std::filesystem::rename(path + suffix, corrupt + suffix, ec);
    }
    // No salvage callback this time: the rows are copied from the renamed file just below.
    m_db = sqlite_file::OpenWithRecovery(path, kWhat, nullptr);
    if (m_db) {
        sqlite3* damaged = nullptr;
        if (sqlite3_open_v2(corrupt.c_str(), &damaged, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
            SalvageRows(damaged, m_db);
        // Closed even when the open failed, because SQLite can hand back a handle along with the
        // error.
        sqlite3_close_v2(damaged);
        if (UsableLocked())
            return true;
    }
    Log::Error("Prefs: " + path + " is unusable; preferences are kept in memory only");
    CloseLocked();
    return false;
}

// The order matters: the statements compile only against an existing table. After a false result
// the caller must run CloseLocked, which frees whatever was prepared.
bool Prefs::UsableLocked() {
    return sqlite_file::ExecPlain(m_db, kCreateTable, kWhat) && PrepareLocked() && LoadLocked();
}

// Compiling also checks the table's shape. A missing column fails here, and so does a key column
// without a unique constraint, which ON CONFLICT(key) requires. Both statement members must be
// null on entry, or the old statements would leak.
bool Prefs::PrepareLocked() {
    const char* upsert = "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    const char* del = "DELETE FROM prefs WHERE key = ?1";
    if (sqlite3_prepare_v3(m_db, upsert, -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(m_db, del, -1, SQLITE_PREPARE_PERSISTENT, &m_delete, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Prefs: ") + sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

bool Prefs::LoadLocked() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Prefs: ") + sqlite3_errmsg(m_db));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_int(stmt, 1)) {
        case kTypeInt: {
            // Only this build's ints are written, but a file edited or written elsewhere may hold any 64-bit value:
            // clamp rather than let it wrap into a nonsense number.
            const sqlite3_int64 raw = sqlite3_column_int64(stmt, 2);
            // For example, 3000000000 is read as 2147483647. Nothing is queued, so the stored row
            // keeps its value until a later change to the key is flushed.
            const sqlite3_int64 clamped = std::clamp<sqlite3_int64>(raw, INT_MIN, INT_MAX);
            if (clamped != raw)
                Log::Warning("Prefs: stored int " + key + " = " + std::to_string(raw) + " is out of range; read as " +
                             std::to_string(clamped));
            m_values[key] = static_cast<int>(clamped);
            break;
        }
        // SetFloat values are stored widened to double, so narrowing them gives back the same
        // float.
        case kTypeFloat: m_values[key] = static_cast<float>(sqlite3_column_double(stmt, 2)); break;
        case kTypeString: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            m_values[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
            break;
        }
        default: break; // a type this build does not know: leave it alone
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        Log::Error(std::string("Prefs: reading ") + m_path + ": " + sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

// The flush needs both the connection and the prepared statements, so it comes first. m_values is
// kept: getters still answer after a close, while sets no longer reach a file.
void Prefs::CloseLocked() {
    if (m_db)
        FlushLocked();
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    m_upsert = m_delete = nullptr;
    sqlite_file::Close(m_db);
    m_db = nullptr;
}

void Prefs::Close() {
    std::lock_guard lock(m_mutex);
    CloseLocked();
}

bool Prefs::IsOpen() const {
    std::lock_guard lock(m_mutex);
    return m_db != nullptr;
}

// Returns a copy, since a reference would be read after the lock is gone and Open may change the
// path.
std::string Prefs::Path() const {
    std::lock_guard lock(m_mutex);
    return m_path;
}

void Prefs::WriteFailed(int rc, std::string_view op) {
    // A full disk would otherwise log on every coin change.
    Log::ErrorOnce("Prefs.write." + std::to_string(rc),
                   "Prefs: " + std::string(op) + " failed in " + m_path + ": " + sqlite3_errmsg(m_db));
}

// Queues one entry per key, so setting a key to 5, 6 and 7 between flushes writes only 7. An entry
// holding a value also replaces a delete queued earlier for that key. The value is copied into the
// queue first because the map then takes it by move.
void Prefs::Set(std::string_view key, Value value) {
    std::lock_guard lock(m_mutex);
    if (m_db) {
        auto pending = m_pending.find(key);
        if (pending != m_pending.end())
            pending->second = value;
        else
            m_pending.emplace(std::string(key), value);
    }
    auto it = m_values.find(key);
    if (it != m_values.end())
        it->second = std::move(value);
    else
        m_values.emplace(std::string(key), std::move(value));
}

bool Prefs::Flush() {
    std::lock_guard lock(m_mutex);
    return FlushLocked();
}

bool Prefs::HasPending() const {
    std::lock_guard lock(m_mutex);
    // The flag is checked as well because DeleteAll empties m_pending and still leaves work for
    // the flush.
    return m_pendingClear || !m_pending.empty();
}

// The clear runs before the queued entries, which is right because DeleteAll empties the queue:
// whatever is in it came later. DeleteAll followed by SetInt("a", 1) empties the table and then
// inserts a. The first error in rc skips the remaining steps and the commit.
bool Prefs::FlushLocked() {
    if (!m_db) {
        m_pending.clear();
        m_pendingClear = false;
        return true;
    }
    if (!m_pendingClear && m_pending.empty())
        return true;
    // The result is taken before the reset, and the reset is needed because SQLite refuses to bind
    // to a statement that is still in use.
    auto step = [&](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc;
    };
    int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && m_pendingClear)
        rc = sqlite3_exec(m_db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    for (auto it = m_pending.begin(); rc == SQLITE_OK && it != m_pending.end(); ++it) {
        const std::string& key = it->first;
        // An empty optional marks a key to delete. Deleting a key that has no row succeeds.
        if (!it->second) {
            sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            rc = step(m_delete);
        } else {
            const Value& value = *it->second;
            sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int(m_upsert, 2, kTypeInt);
                sqlite3_bind_int64(m_upsert, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_int(m_upsert, 2, kTypeFloat);
                sqlite3_bind_double(m_upsert, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_int(m_upsert, 2, kTypeString);
                sqlite3_bind_text(m_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            rc = step(m_upsert);
        }
        // A finished step reports SQLITE_DONE, while the loop and the commit below go on only with
        // SQLITE_OK.
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Logged before the rollback, which would replace SQLite's error text. The rollback is
        // skipped when no transaction is open, either because BEGIN failed or because SQLite
        // already rolled back by itself.
        WriteFailed(rc, "commit");
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        // Kept for the next flush: the game keeps running on what it wrote even when the disk refused it.
        return false;
    }
    m_pending.clear();
    m_pendingClear = false;
    sqlite_file::NoteCommit();
    return true;
}

// The pointer leads into m_values, so it is good only while the lock is held and the entry stays.
const Prefs::Value* Prefs::Find(std::string_view key) const {
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// There is no conversion between types: after SetInt("x", 5), GetFloat("x", 1) warns and returns
// 1. A missing key gives null without a warning. s_names is indexed by the variant's index, so it
// must list the types in the order of Value's alternatives.
template <class T> const T* Prefs::FindAs(std::string_view key, const char* wanted) const {
    const Value* v = Find(key);
    if (!v)
        return nullptr;
    const T* typed = std::get_if<T>(v);
    if (!typed) {
        static constexpr const char* s_names[] = {"int", "float", "string"};
        Log::WarnOnce("Prefs.type." + std::string(key) + "." + wanted,
                      "Prefs: " + std::string(key) + " holds a " + s_names[v->index()] + ", read as " + wanted +
                          ": the default is used");
    }
    return typed;
}

int Prefs::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(m_mutex);
    const int* i = FindAs<int>(key, "int");
    return i ? *i : def;
}

float Prefs::GetFloat(std::string_view key, float def) const {
    std::lock_guard lock(m_mutex);
    const float* f = FindAs<float>(key, "float");
    return f ? *f : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
    std::lock_guard lock(m_mutex);
    const std::string* s = FindAs<std::string>(key, "string");
    return s ? *s : std::string(def);
}

// True for a value of whatever type, so a getter for another type can still return its default.
bool Prefs::HasKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return Find(key) != nullptr;
}

PrefType Prefs::TypeOf(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const Value* v = Find(key);
    if (!v)
        return PrefType::None;
    if (std::holds_alternative<int>(*v))
        return PrefType::Int;
    if (std::holds_alternative<float>(*v))
        return PrefType::Float;
    return PrefType::String;
}

// Queues a delete even when m_values lacks the key, since the file may hold a row that LoadLocked
// skipped. An entry already queued becomes a delete and is not dropped: if the file has a=1 and
// a=2 is queued, dropping it would bring a=1 back at the next load.
void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    if (m_db) {
        auto pending = m_pending.find(key);
        if (pending != m_pending.end())
            pending->second.reset();
        else
            m_pending.emplace(std::string(key), std::nullopt);
    }
    const auto it = m_values.find(key);
    if (it != m_values.end())
        m_values.erase(it);
}

// Earlier queued changes are dropped because the clear would wipe them anyway.
void Prefs::DeleteAll() {
    std::lock_guard lock(m_mutex);
    if (m_db) {
        m_pending.clear();
        m_pendingClear = true;
    }
    m_values.clear();
}

std::optional<std::string> Prefs::GetAsText(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const Value* v = Find(key);
    if (!v)
        return std::nullopt;
    if (const int* i = std::get_if<int>(v))
        return std::to_string(*i);
    if (const float* f = std::get_if<float>(v))
        return FormatFloat(*f);
    return std::get<std::string>(*v);
}

// Takes no lock itself, since Set does. The whole text must parse: "12a", " 12", "+12" and "" are
// refused, as is an int out of range such as 99999999999. On false nothing has changed. Numbers
// written by GetAsText read back to the same value.
bool Prefs::SetFromText(std::string_view key, std::string_view type, std::string_view text) {
    if (type == "string") {
        SetString(key, text);
        return true;
    }
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (type == "int") {
        int value = 0;
        const auto res = std::from_chars(begin, end, value);
        if (res.ec != std::errc() || res.ptr != end)
            return false;
        SetInt(key, value);
        return true;
    }
    if (type == "float") {
        float value = 0;
        const auto res = std::from_chars(begin, end, value);
        // from_chars accepts "inf" and "nan", so isfinite has to turn them away.
        if (res.ec != std::errc() || res.ptr != end || !std::isfinite(value))
            return false;
        SetFloat(key, value);
        return true;
    }
    return false;
}

std::vector<std::string> Prefs::Keys() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& [key, value] : m_values)
        keys.push_back(key);
    // Sorted so that the result does not depend on the order in which the map walks its keys.
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace eng
