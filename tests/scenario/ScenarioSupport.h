#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// Runs the real game headless on a script in a data folder of its own.
class GameRun {
public:
    explicit GameRun(const std::string& name) {
        m_dir = std::filesystem::temp_directory_path() / ("wt_scenario_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    ~GameRun() {
        std::error_code ec;
        if (!std::getenv("WT_KEEP_SCENARIO")) std::filesystem::remove_all(m_dir, ec);
    }

    [[nodiscard]] std::string dataDir() const { return (m_dir / "data").string(); }
    [[nodiscard]] std::string path(const std::string& file) const { return (m_dir / file).string(); }
    /// Merges `layer` into the data folder's settings.json (the game reads it over the shipped defaults).
    void AddSettings(const nlohmann::json& layer) const {
        std::filesystem::create_directories(dataDir());
        const std::string file = dataDir() + "/settings.json";
        nlohmann::json settings = nlohmann::json::parse(Read(file), nullptr, false);
        if (!settings.is_object()) settings = nlohmann::json::object();
        settings.merge_patch(layer);
        std::ofstream(file) << settings.dump();
    }
    /// Plays without the network (no embedded server), for runs that must repeat frame for frame.
    void Offline() const { AddSettings({{"server", {{"mode", "off"}}}}); }
    /// Plays with an ad network that never has an ad, so no interstitial covers the board.
    void NoAds() const { AddSettings({{"ads", {{"mode", "never_available"}}}}); }

    struct Result {
        int status = -1;
        std::string out;
        std::string err;
        /// The JSON documents printed by `state -`, in order.
        std::vector<nlohmann::json> states;
        /// `pref get` answers: KEY=VALUE lines.
        [[nodiscard]] std::string Pref(const std::string& key) const {
            std::istringstream in(out);
            for (std::string line; std::getline(in, line);)
                if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
            return "<absent>";
        }
    };

    /// Runs `script` with extra options; standard output and error are captured.
    Result Run(const std::string& script, const std::string& options = "") const {
        std::string scriptFile = path("script.txt");
        std::ofstream(scriptFile) << script;
        std::string cmd = std::string(WT_BINARY) + " --headless --data-dir " + dataDir() + " --script " + scriptFile +
                          " " + options + " >" + path("out.txt") + " 2>" + path("err.txt");
        Result r;
        int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : (WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1);
        r.out = Read(path("out.txt"));
        r.err = Read(path("err.txt"));
        r.states = ParseStates(r.out);
        return r;
    }

    static std::string Read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    // `state -` prints pretty JSON objects starting at a line "{" and ending at a line "}".
    static std::vector<nlohmann::json> ParseStates(const std::string& out) {
        std::vector<nlohmann::json> states;
        std::istringstream in(out);
        std::string line, block;
        bool inside = false;
        while (std::getline(in, line)) {
            if (!inside && line == "{") inside = true;
            if (inside) block += line + "\n";
            if (inside && line == "}") {
                states.push_back(nlohmann::json::parse(block, nullptr, false));
                block.clear();
                inside = false;
            }
        }
        return states;
    }
    std::filesystem::path m_dir;
};
