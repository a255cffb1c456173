#include "engine/storage/SqliteFile.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include <signal.h>
#include <unistd.h>

#include <sqlite3.h>

#include "engine/util/Log.h"

namespace eng::sqlite_file {
namespace fs = std::filesystem;
namespace {

enum class OpenResult { Ok, Corrupt, Failed };

OpenResult TryOpen(const std::string& path, sqlite3** out, std::string& error) {
    *out = nullptr;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return IsCorruptCode(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_extended_result_codes(db, 0);
    // Taken before anything reads the header: here read-only can only mean the file or its folder refuses writes.
    const bool osReadOnly = sqlite3_db_readonly(db, "main") == 1;

    // A garbage file opens fine; the first statement that reads the header is what fails.
    auto step = [&](const char* sql, std::string* firstColumn) -> int {
        sqlite3_stmt* stmt = nullptr;
        int code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(stmt);
            if (code == SQLITE_ROW && firstColumn) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                *firstColumn = text ? reinterpret_cast<const char*>(text) : "";
            }
            if (code == SQLITE_ROW || code == SQLITE_DONE)
                code = SQLITE_OK;
        }
        if (code != SQLITE_OK)
            error = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return code;
    };

    std::string check;
    int code = step("PRAGMA journal_mode=WAL", nullptr);
    if (code == SQLITE_OK)
        code = step("PRAGMA quick_check", &check);
    if (code == SQLITE_OK && check != "ok") {
        error = "integrity check: " + check;
        code = SQLITE_CORRUPT;
    }
    // NORMAL in WAL mode still writes each commit to the OS before returning, so a killed process loses nothing.
    if (code == SQLITE_OK)
        code = step("PRAGMA synchronous=NORMAL", nullptr);
    if (code != SQLITE_OK) {
        sqlite3_close_v2(db);
        // These pragmas cannot fail on a sound file: a plain error here is the header or schema refusing to
        // be read ("unsupported file format"), which is damage, not a reason to run without saves. So is a
        // writable file whose header claims a write format newer than SQLite knows: it would open read-only.
        const bool damaged = IsCorruptCode(code) || (code & 0xff) == SQLITE_ERROR ||
                             ((code & 0xff) == SQLITE_READONLY && !osReadOnly);
        return damaged ? OpenResult::Corrupt : OpenResult::Failed;
    }
    *out = db;
    return OpenResult::Ok;
}

void MoveAside(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::exists(from, ec))
        return;
    fs::remove(to, ec);
    fs::rename(from, to, ec);
    if (ec)
        fs::remove(from, ec);
}

} // namespace

bool IsCorruptCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

sqlite3* OpenWithRecovery(const std::string& path, std::string_view what, const Salvage& salvage) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);

    sqlite3* db = nullptr;
    std::string error;
    const OpenResult first = TryOpen(path, &db, error);
    if (first == OpenResult::Ok)
        return db;
    if (first == OpenResult::Failed) {
        Log::Error(std::string(what) + ": cannot open " + path + ": " + error);
        return nullptr;
    }

    const std::string corrupt = path + ".corrupt";
    Log::Error(std::string(what) + ": " + path + " is damaged (" + error + "); kept as " + corrupt +
               (salvage ? ", starting afresh with what can still be read" : ", starting empty"));
    // The -wal/-shm pair follows the main file so the kept copy still opens as a whole.
    MoveAside(path, corrupt);
    MoveAside(path + "-wal", corrupt + "-wal");
    MoveAside(path + "-shm", corrupt + "-shm");
    fs::remove(path, ec);

    if (TryOpen(path, &db, error) != OpenResult::Ok) {
        Log::Error(std::string(what) + ": cannot create a fresh " + path + ": " + error);
        return nullptr;
    }
    if (salvage) {
        sqlite3* damaged = nullptr;
        if (sqlite3_open_v2(corrupt.c_str(), &damaged, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            // Closing must not fold the kept -wal into the kept file: the copy stays as it was found.
            sqlite3_db_config(damaged, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_busy_timeout(damaged, 2000);
            salvage(damaged, db);
        } else {
            Log::Error(std::string(what) + ": the damaged copy " + corrupt + " does not open; nothing kept");
        }
        sqlite3_close_v2(damaged);
    }
    return db;
}

namespace {
std::atomic<long> s_commits{0};

long AbortAfter() {
    static const long s_limit = [] {
        const char* text = std::getenv("WT_ABORT_AFTER_COMMIT");
        if (!text || !*text)
            return 0L;
        char* end = nullptr;
        const long n = std::strtol(text, &end, 10);
        return *end == 0 && n > 0 ? n : 0L;
    }();
    return s_limit;
}
} // namespace

void NoteCommit() {
    const long n = ++s_commits;
    const long limit = AbortAfter();
    if (limit > 0 && n == limit) {
        // No clean-up of any kind: this stands in for the process being killed right here.
        ::kill(::getpid(), SIGKILL);
        ::_exit(137);
    }
}

long CommitCount() { return s_commits.load(); }

void Close(sqlite3* db) {
    if (!db)
        return;
    while (sqlite3_stmt* stmt = sqlite3_next_stmt(db, nullptr))
        sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
}

bool ExecPlain(sqlite3* db, const char* sql, std::string_view what) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        Log::Error(std::string(what) + ": " + (message ? message : sqlite3_errstr(rc)) + " in: " + sql);
        sqlite3_free(message);
        return false;
    }
    return true;
}

} // namespace eng::sqlite_file
