#pragma once
#include <string>

namespace srv {
class Server;
}

/// Where the game's five outside services live and, in the embedded mode, the in-process server that answers
/// them. The setting "server.mode" chooses: "embedded" (default) starts the server on a free loopback port with
/// its store in <data>/server/; "remote" uses the configured addresses; "off" is the offline game.
class OnlineServices final {
public:
    OnlineServices() = delete;

    /// Reads the mode, starts the embedded server when asked, sets the addresses and installs the game's
    /// online services in the seam. A server that cannot start leaves the game offline (logged).
    static void Start();
    /// Stops the embedded server, finishing the requests it is answering. Safe to call twice.
    static void Stop();

    /// "embedded", "remote" or "off" as in force since Start.
    [[nodiscard]] static const std::string& Mode() { return s_mode; }
    /// The embedded server while it runs, else null (tests read its store).
    [[nodiscard]] static srv::Server* EmbeddedServer();

    /// Base address of the game server (scheme and host, no trailing slash); "" when there is none.
    [[nodiscard]] static std::string GameServerUrl();
    /// Base address of the reporting server.
    [[nodiscard]] static std::string ReportUrl();
    /// Base address of the dictionary service.
    [[nodiscard]] static std::string DictionaryUrl();
    /// Full address of the consent document.
    [[nodiscard]] static std::string ConsentUrl();
    /// Full address of the remote settings document.
    [[nodiscard]] static std::string RemoteSettingsUrl();

private:
    static bool StartEmbedded();
    static inline std::string s_mode;
};
