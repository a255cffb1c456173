#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/DBTables.h"
#include "data/DailyData.h"
#include "engine/storage/Database.h"

namespace eng {
class Database;
}

/// The local record tables: word definitions, day scores and daily puzzle results, each in its own numbered
/// database under GameDefine::DatabasePath(), opened on first use. Every error is logged and swallowed.
class DBManager final : public Singleton<DBManager> {
public:
    static constexpr const char* OnlineTableName = "t_online";
    static constexpr const char* DateScoreTableName = "t_dateaddscore";
    static constexpr const char* DailyDataTableName = "t_daily_data";
    static constexpr long OnlineDBAddress = 1;
    static constexpr long DateScoreDBAddress = 17;
    static constexpr long DailyDataDBAddress = 18;

    DBManager();
    ~DBManager() override;

    /// Inserts the word's definition, or replaces the stored one.
    void SaveOnlineWord(const std::string& Key, const std::string& Value);
    /// Word → definition for the words found; an empty list opens nothing.
    [[nodiscard]] std::map<std::string, std::string> QueryOnlineWord(const std::vector<std::string>& KeyList);

    /// Inserts or replaces the day's score and state.
    void SetDateScore(const std::string& Key, int Value, int State);
    /// The day's score, 0 without a record.
    [[nodiscard]] int QueryDateScore(const std::string& Key);
    /// The sum of the listed days' scores.
    [[nodiscard]] int QueryDateScore(const std::vector<std::string>& KeyList);
    /// Records with State 1 whose day lies fewer than 32 days before today (UTC).
    [[nodiscard]] std::vector<DateScore> QueryUploadErrorDateScore();
    /// Sets State on every listed record, in one transaction.
    void SetDateScoreState(const std::vector<DateScore>& Data, int State);
    /// Sets State on the day's record, if there is one.
    void SetDateScoreState(const std::string& Key, int State);
    /// Deletes the day's record.
    void DeleDataSocre(const std::string& Key);
    /// Closes the score database and deletes its files.
    void ClearDateSore();

    /// Stores the record with the given State, inserting or replacing by its key.
    void SaveDailyDate(DailyData TDailyData, int State);
    /// Date key → record for the keys found.
    [[nodiscard]] std::map<std::string, DailyData> QueryDailyData(const std::vector<std::string>& KeyList);

    /// Closes the word database.
    void CloseDB();
    void CloseDateScoreDB();
    void CloseDailyDataDB();
    void CloseAllDB();
    /// Deletes the stored files of database number `address`, if the folder exists.
    void DeleteTable(long address);

    /// Whether a database's handle is open now (tests and diagnostics).
    [[nodiscard]] bool IsOpen(long address) const;

private:
    struct Slot {
        long address;
        const char* table;
        const char* schema;
        std::unique_ptr<eng::Database> db;
    };
    eng::Database* Open(Slot& slot);
    void Close(Slot& slot);
    [[nodiscard]] const Slot* Find(long address) const;

    Slot m_Online{OnlineDBAddress, OnlineTableName,
                  "CREATE TABLE IF NOT EXISTS t_online (Key TEXT PRIMARY KEY NOT NULL, Value TEXT)", nullptr};
    Slot m_DateScore{DateScoreDBAddress, DateScoreTableName,
                     "CREATE TABLE IF NOT EXISTS t_dateaddscore (Key TEXT PRIMARY KEY NOT NULL, Socre INTEGER NOT NULL "
                     "DEFAULT 0, State INTEGER NOT NULL DEFAULT 0)",
                     nullptr};
    Slot m_DailyData{DailyDataDBAddress, DailyDataTableName,
                     "CREATE TABLE IF NOT EXISTS t_daily_data (Key TEXT PRIMARY KEY NOT NULL, Star INTEGER NOT NULL "
                     "DEFAULT 0, Rewarded INTEGER NOT NULL DEFAULT 0, Over INTEGER NOT NULL DEFAULT 0, State INTEGER "
                     "NOT NULL DEFAULT 0)",
                     nullptr};
};
