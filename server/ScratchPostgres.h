#pragma once
#include <string>

namespace srv {

/// A throwaway PostgreSQL cluster in a temporary folder, reachable only over its unix socket;
/// for tests and benchmarks. Runs the server binaries as the `postgres` user when we are root.
class ScratchPostgres final {
public:
    /// initdb + pg_ctl start; throws std::runtime_error (with the reason) when PostgreSQL is missing or fails.
    ScratchPostgres();
    /// Stops the cluster and removes its folder.
    ~ScratchPostgres();
    ScratchPostgres(const ScratchPostgres&) = delete;
    ScratchPostgres& operator=(const ScratchPostgres&) = delete;

    /// Creates a fresh empty database and returns its store address.
    [[nodiscard]] std::string NewDatabase();
    /// Where the binaries are looked for (/usr/lib/postgresql/15/bin unless WT_PG_BIN is set).
    [[nodiscard]] static std::string BinDir();

private:
    [[nodiscard]] std::string Url(const std::string& database) const;

    std::string m_dir;
    bool m_started = false;
    int m_databases = 0;
};

} // namespace srv
