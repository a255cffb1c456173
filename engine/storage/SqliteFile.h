#pragma once
#include <functional>
#include <string>
#include <string_view>

struct sqlite3;

namespace eng {

/// Opening rules shared by the preference store and the numbered databases.
namespace sqlite_file {

/// Copies what can still be read from a damaged file (opened, never checkpointed) into the fresh one.
using Salvage = std::function<void(sqlite3* damaged, sqlite3* fresh)>;

/// Opens (creating) the SQLite file in WAL mode with a busy timeout, checks it, and when it is damaged
/// logs one line, renames it (and its -wal/-shm) to <path>.corrupt and starts an empty file, into which
/// `salvage` (when given) copies what the damaged copy still yields.
/// Returns nullptr only when no usable file can be had; `what` names the store in log lines.
[[nodiscard]] sqlite3* OpenWithRecovery(const std::string& path, std::string_view what,
                                        const Salvage& salvage = {});
/// Counts one committed write transaction; with WT_ABORT_AFTER_COMMIT=N set, the process kills itself
/// right after the N-th (the fault hook that crash tests use).
void NoteCommit();
/// Write transactions committed by this process so far.
[[nodiscard]] long CommitCount();
/// Closes the handle (finalising leftover statements first); null is fine.
void Close(sqlite3* db);
/// Runs SQL without parameters; returns false and logs on error.
bool ExecPlain(sqlite3* db, const char* sql, std::string_view what);
/// True for result codes that mean the file itself is damaged.
[[nodiscard]] bool IsCorruptCode(int code);

} // namespace sqlite_file
} // namespace eng
