/*
 * Builds a temporary PostgreSQL cluster by running initdb and pg_ctl as child processes, and tears
 * it down in the destructor. The constructor makes the folder, hands it to the postgres user when
 * running as root, initialises the cluster and waits for the server to start. If a step fails it
 * removes the folder itself, because the destructor does not run for an object that was never
 * completed. NewDatabase then connects over the socket in that folder.
 */
#include "server/ScratchPostgres.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pqxx/pqxx>

extern char** environ;

namespace srv {

namespace {

// Forms part of the socket's file name. With TCP off and a folder of its own for each cluster,
// several clusters can use the same number.
constexpr const char* kPort = "5432";

// A file that cannot be opened gives an empty string, so building an error message does not fail
// on a missing log.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Runs a program with arguments (no shell) and waits; output goes to the log file given.
int Run(std::vector<std::string> args, const std::string& logFile) {
    // PostgreSQL's server programs refuse to run as root, so the command is passed through
    // runuser.
    if (geteuid() == 0)
        args.insert(args.begin(), {"runuser", "-u", "postgres", "--"});
    // These pointers lead into the strings of args, which must not change until the spawn is done.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Has to follow the open of descriptor 1, so that errors land in the same log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0)
        return -1;
    // A child killed by a signal has no exit code and counts as -1, like a failed spawn.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

std::string ScratchPostgres::BinDir() {
    const char* env = std::getenv("WT_PG_BIN");
    return env && *env ? env : "/usr/lib/postgresql/15/bin";
}

ScratchPostgres::ScratchPostgres() {
    namespace fs = std::filesystem;
    const std::string bin = BinDir();
    if (!fs::exists(bin + "/initdb") || !fs::exists(bin + "/pg_ctl"))
        throw std::runtime_error("PostgreSQL server binaries missing in " + bin + " (install the postgresql package)");
    std::string pattern = (fs::temp_directory_path() / "wt-pg-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder for PostgreSQL");
    m_dir = pattern;
    if (geteuid() == 0) {
        const passwd* pw = getpwnam("postgres");
        if (!pw || chown(m_dir.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            fs::remove_all(m_dir);
            throw std::runtime_error("running as root needs the postgres user to own the cluster");
        }
    }
    const std::string log = m_dir + "/setup.log";
    if (Run({bin + "/initdb", "-D", m_dir + "/data", "-U", "postgres", "-A", "trust", "-E", "UTF8", "--no-sync"},
            log) != 0) {
        const std::string output = ReadFile(log);
        fs::remove_all(m_dir);
        throw std::runtime_error("initdb failed: " + output);
    }
    // Durability is switched off, which a cluster deleted after use can afford.
    const std::string options = "-k " + m_dir + " -p " + kPort +
                                " -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c max_connections=200";
    // With -w the call returns once the server accepts connections, so NewDatabase can connect
    // straight after construction.
    if (Run({bin + "/pg_ctl", "-D", m_dir + "/data", "-o", options, "-l", m_dir + "/server.log", "-w", "start"}, log) !=
        0) {
        const std::string output = ReadFile(log) + ReadFile(m_dir + "/server.log");
        fs::remove_all(m_dir);
        throw std::runtime_error("pg_ctl start failed: " + output);
    }
    m_started = true;
}

ScratchPostgres::~ScratchPostgres() {
    // Waiting for the stop matters: a running server would still be writing in the folder removed
    // below.
    if (m_started)
        Run({BinDir() + "/pg_ctl", "-D", m_dir + "/data", "-m", "immediate", "-w", "stop"}, m_dir + "/setup.log");
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

std::string ScratchPostgres::Url(const std::string& database) const {
    // The host parameter is a folder, which makes libpq use the unix socket inside it.
    return "postgresql:///" + database + "?host=" + m_dir + "&port=" + kPort + "&user=postgres";
}

std::string ScratchPostgres::NewDatabase() {
    const std::string name = "wt" + std::to_string(++m_databases);
    pqxx::connection admin(Url("postgres"));
    // CREATE DATABASE cannot run inside a transaction block, hence nontransaction.
    pqxx::nontransaction txn(admin);
    // The name is ours (a counter), never outside input.
    txn.exec("CREATE DATABASE " + txn.quote_name(name));
    return Url(name);
}

} // namespace srv
