#include "engine/storage/Prefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

std::string FormatFloat(float f) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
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

bool Prefs::Open(const std::string& path) {
    std::lock_guard lock(m_mutex);
    CloseLocked();
    m_values.clear();
    m_path = path;
    m_db = sqlite_file::OpenWithRecovery(path, kWhat);
    if (!m_db)
        return false;
    if (!sqlite_file::ExecPlain(m_db,
                                "CREATE TABLE IF NOT EXISTS prefs("
                                "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                                kWhat) ||
        !PrepareLocked() || !LoadLocked()) {
        Log::Error("Prefs: " + path + " is unusable; preferences are kept in memory only");
        CloseLocked();
        return false;
    }
    return true;
}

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
        case kTypeInt: m_values[key] = static_cast<int>(sqlite3_column_int64(stmt, 2)); break;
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

void Prefs::CloseLocked() {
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

std::string Prefs::Path() const {
    std::lock_guard lock(m_mutex);
    return m_path;
}

void Prefs::WriteFailed(int rc, std::string_view op) {
    // A full disk would otherwise log on every coin change.
    Log::ErrorOnce("Prefs.write." + std::to_string(rc),
                   "Prefs: " + std::string(op) + " failed in " + m_path + ": " + sqlite3_errmsg(m_db));
}

void Prefs::Set(std::string_view key, Value value) {
    std::lock_guard lock(m_mutex);
    if (m_db) {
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
        const int rc = sqlite3_step(m_upsert);
        sqlite3_reset(m_upsert);
        sqlite3_clear_bindings(m_upsert);
        if (rc != SQLITE_DONE)
            WriteFailed(rc, "write");
    }
    // The game keeps running on what it wrote even when the disk refused it.
    auto it = m_values.find(key);
    if (it != m_values.end())
        it->second = std::move(value);
    else
        m_values.emplace(std::string(key), std::move(value));
}

const Prefs::Value* Prefs::Find(std::string_view key) const {
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

int Prefs::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(m_mutex);
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

float Prefs::GetFloat(std::string_view key, float def) const {
    std::lock_guard lock(m_mutex);
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
    std::lock_guard lock(m_mutex);
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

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

void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    if (m_db) {
        sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(m_delete);
        sqlite3_reset(m_delete);
        sqlite3_clear_bindings(m_delete);
        if (rc != SQLITE_DONE)
            WriteFailed(rc, "delete");
    }
    const auto it = m_values.find(key);
    if (it != m_values.end())
        m_values.erase(it);
}

void Prefs::DeleteAll() {
    std::lock_guard lock(m_mutex);
    if (m_db)
        sqlite_file::ExecPlain(m_db, "DELETE FROM prefs", kWhat);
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
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace eng
