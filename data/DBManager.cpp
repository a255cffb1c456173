/*
 * Keeps three small key-value style tables, each behind a slot that holds its database number,
 * schema and handle. Each read or write first goes through Open, which creates the folder, opens
 * the database and declares the table when the slot has no handle yet, so callers need no setup
 * step. When opening fails, writes do nothing and reads give an empty or zero result. Closing only
 * drops the handle, and the next access opens it again.
 */
#include "data/DBManager.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/DateTime.h"
#include "core/GameDefine.h"
#include "core/TimeUtil.h"
#include "engine/storage/Database.h"
#include "engine/util/Log.h"

using eng::Database;
using eng::DbInt;
using eng::DbRow;
using eng::DbText;
using eng::DbValue;

namespace {

// Every key of a multi-key lookup travels in one bound JSON array, so the statement text never changes.
std::string KeysParam(const std::vector<std::string>& keys) {
    // json_each turns the bound array back into rows inside the IN clause. A key listed twice
    // therefore still matches its record once.
    nlohmann::json array = nlohmann::json::array();
    for (const auto& k : keys) array.push_back(k);
    // Invalid UTF-8 in a key must not throw out of the data layer.
    return array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The fallback 0 covers a value that DbInt cannot give as an integer.
int ToInt(const DbValue& v) { return static_cast<int>(DbInt(v, 0)); }

} // namespace

DBManager::DBManager() = default;
DBManager::~DBManager() { CloseAllDB(); }

eng::Database* DBManager::Open(Slot& slot) {
    // An open handle is reused, so the folder and schema work below runs once per opening.
    if (slot.db) return slot.db.get();
    std::string folder = GameDefine::DatabasePath();
    std::error_code ec;
    // A folder that already exists is no error here; ec is set only when it cannot be created.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        eng::Log::Error("DBManager: cannot create " + folder + ": " + ec.message());
        return nullptr;
    }
    auto db = Database::Open(folder, static_cast<int>(slot.address));
    if (!db) {
        eng::Log::Error(std::string("DBManager: cannot open database for ") + slot.table);
        return nullptr;
    }
    // The schema uses IF NOT EXISTS, so running it on each opening leaves existing records alone.
    if (!db->Exec(slot.schema)) {
        eng::Log::Error(std::string("DBManager: cannot declare ") + slot.table + ": " + db->LastError());
        return nullptr;
    }
    // The slot takes the handle only after the schema succeeded. On an earlier return the local
    // handle is released and the slot stays empty, so the next call tries everything again.
    slot.db = std::move(db);
    return slot.db.get();
}

void DBManager::Close(Slot& slot) { slot.db.reset(); }

const DBManager::Slot* DBManager::Find(long address) const {
    for (const Slot* s : {&m_Online, &m_DateScore, &m_DailyData})
        if (s->address == address) return s;
    return nullptr;
}

bool DBManager::IsOpen(long address) const {
    // Find gives null for a number that belongs to no slot, which counts as not open.
    const Slot* s = Find(address);
    return s && s->db;
}

void DBManager::SaveOnlineWord(const std::string& Key, const std::string& Value) {
    if (Database* db = Open(m_Online))
        db->Exec("INSERT INTO t_online (Key, Value) VALUES (?, ?) ON CONFLICT(Key) DO UPDATE SET Value = excluded.Value",
                 {Key, Value});
}

std::map<std::string, std::string> DBManager::QueryOnlineWord(const std::vector<std::string>& KeyList) {
    std::map<std::string, std::string> out;
    if (KeyList.empty()) return out;
    Database* db = Open(m_Online);
    if (!db) return out;
    // Words without a record produce no row, so they are absent from the map rather than present
    // with empty text.
    db->Query("SELECT Key, Value FROM t_online WHERE Key IN (SELECT value FROM json_each(?))", {KeysParam(KeyList)},
              [&](const DbRow& row) { out[DbText(row[0])] = DbText(row[1]); });
    return out;
}

void DBManager::SetDateScore(const std::string& Key, int Value, int State) {
    if (Database* db = Open(m_DateScore))
        db->Exec("INSERT INTO t_dateaddscore (Key, Socre, State) VALUES (?, ?, ?) ON CONFLICT(Key) DO UPDATE SET "
                 "Socre = excluded.Socre, State = excluded.State",
                 {Key, static_cast<int64_t>(Value), static_cast<int64_t>(State)});
}

int DBManager::QueryDateScore(const std::string& Key) {
    Database* db = Open(m_DateScore);
    if (!db) return 0;
    // An empty result means there is no such day. It becomes 0, so a caller cannot tell a missing
    // day from a stored score of 0.
    auto v = db->QueryValue("SELECT Socre FROM t_dateaddscore WHERE Key = ?", {Key});
    return v ? ToInt(*v) : 0;
}

int DBManager::QueryDateScore(const std::vector<std::string>& KeyList) {
    if (KeyList.empty()) return 0;
    Database* db = Open(m_DateScore);
    if (!db) return 0;
    // Summed in 64 bits so that adding many rows cannot overflow on the way; only the total is
    // narrowed to int. A day listed twice is counted once.
    int64_t sum = 0;
    db->Query("SELECT Socre FROM t_dateaddscore WHERE Key IN (SELECT value FROM json_each(?))", {KeysParam(KeyList)},
              [&](const DbRow& row) { sum += DbInt(row[0], 0); });
    return static_cast<int>(sum);
}

std::vector<DateScore> DBManager::QueryUploadErrorDateScore() {
    std::vector<DateScore> out;
    Database* db = Open(m_DateScore);
    if (!db) return out;
    const std::string today = TimeUtil::GetDate();
    db->Query("SELECT Key, Socre, State FROM t_dateaddscore WHERE State = 1 ORDER BY Key", {}, [&](const DbRow& row) {
        DateScore s{DbText(row[0]), ToInt(row[1]), ToInt(row[2])};
        // The age test runs here because the statement selects by State alone. A record 31 days
        // old is kept and one 32 days old is left out, though it stays in the table.
        if (TimeUtil::DateDiff(s.Key, today) < 32) out.push_back(std::move(s));
    });
    return out;
}

void DBManager::SetDateScoreState(const std::vector<DateScore>& Data, int State) {
    if (Data.empty()) return;
    Database* db = Open(m_DateScore);
    if (!db) return;
    // One transaction covers the whole list. The first failing update returns false, and the
    // records after it are not tried.
    db->Transaction([&] {
        // The score is written back from the passed record too, so it replaces whatever is stored
        // for that day. The State inside the record is ignored in favour of the argument, and a
        // key without a row changes nothing.
        for (const DateScore& s : Data)
            if (!db->Exec("UPDATE t_dateaddscore SET Socre = ?, State = ? WHERE Key = ?",
                          {static_cast<int64_t>(s.Socre), static_cast<int64_t>(State), s.Key}))
                return false;
        return true;
    });
}

void DBManager::SetDateScoreState(const std::string& Key, int State) {
    if (Database* db = Open(m_DateScore))
        db->Exec("UPDATE t_dateaddscore SET State = ? WHERE Key = ?", {static_cast<int64_t>(State), Key});
}

void DBManager::DeleDataSocre(const std::string& Key) {
    if (Database* db = Open(m_DateScore)) db->Exec("DELETE FROM t_dateaddscore WHERE Key = ?", {Key});
}

void DBManager::ClearDateSore() {
    // DeleteTable returns early when the folder is missing, so closing here first drops the handle
    // in that case as well.
    CloseDateScoreDB();
    DeleteTable(DateScoreDBAddress);
}

void DBManager::SaveDailyDate(DailyData TDailyData, int State) {
    // The record is passed by value, so setting State here does not touch the caller's copy.
    TDailyData.State = State;
    if (Database* db = Open(m_DailyData))
        db->Exec("INSERT INTO t_daily_data (Key, Star, Rewarded, Over, State) VALUES (?, ?, ?, ?, ?) ON CONFLICT(Key) "
                 "DO UPDATE SET Star = excluded.Star, Rewarded = excluded.Rewarded, Over = excluded.Over, "
                 "State = excluded.State",
                 {TDailyData.Key, static_cast<int64_t>(TDailyData.Star), static_cast<int64_t>(TDailyData.Rewarded),
                  static_cast<int64_t>(TDailyData.Over), static_cast<int64_t>(TDailyData.State)});
}

std::map<std::string, DailyData> DBManager::QueryDailyData(const std::vector<std::string>& KeyList) {
    std::map<std::string, DailyData> out;
    if (KeyList.empty()) return out;
    Database* db = Open(m_DailyData);
    if (!db) return out;
    db->Query("SELECT Key, Star, Rewarded, Over, State FROM t_daily_data WHERE Key IN (SELECT value FROM json_each(?))",
              {KeysParam(KeyList)}, [&](const DbRow& row) {
                  DailyData d(DbText(row[0]), ToInt(row[1]), ToInt(row[2]), ToInt(row[3]));
                  // The four-argument constructor leaves State at 0, so the stored one is set
                  // separately.
                  d.State = ToInt(row[4]);
                  out[d.Key] = d;
              });
    return out;
}

void DBManager::CloseDB() { Close(m_Online); }
void DBManager::CloseDateScoreDB() { Close(m_DateScore); }
void DBManager::CloseDailyDataDB() { Close(m_DailyData); }

void DBManager::CloseAllDB() {
    CloseDB();
    CloseDateScoreDB();
    CloseDailyDataDB();
}

void DBManager::DeleteTable(long address) {
    std::string folder = GameDefine::DatabasePath();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    // An open handle would keep writing to the deleted file.
    for (Slot* s : {&m_Online, &m_DateScore, &m_DailyData})
        if (s->address == address) Close(*s);
    // The slot stays usable afterwards: the next access opens a new database and declares an empty
    // table.
    Database::Delete(folder, static_cast<int>(address));
}
