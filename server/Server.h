#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/json/Json.h"

namespace srv {

class Dictionary;
class Store;

/// How to run one server.
struct ServerConfig {
    /// Address to listen on; loopback unless told otherwise.
    std::string host = "127.0.0.1";
    /// Port; 0 picks a free one.
    int port = 0;
    /// "sqlite:PATH" or "postgresql://…".
    std::string storeUrl;
    /// The settings object (see ServerSettings).
    eng::Json settings = eng::Json::object();
    /// A dictionary the caller owns and keeps alive while the server runs; when null the server opens its own
    /// from the settings' "wordnet_dir" and "glossary", and without those the dictionary endpoint answers 503.
    const Dictionary* dictionary = nullptr;
    /// Unix seconds now; the system clock when empty (tests move time).
    std::function<std::int64_t()> clock;
};

/// Paths of the documents the server answers besides the game API and reports.
inline constexpr const char* kConsentPath = "/consent/config.json";
inline constexpr const char* kRemoteSettingsPath = "/remote/settings.json";

/// The companion server: game API, reports, dictionary, consent and remote settings over HTTP, on its own threads.
class Server final {
public:
    Server();
    /// Stops the server if it runs.
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// Opens the store, binds and starts answering on background threads; returns the bound port.
    /// Throws std::runtime_error (with the reason) when the settings, the store or the address are unusable.
    int Start(const ServerConfig& config);
    /// Stops accepting, finishes the requests in progress and closes the store. Safe to call twice.
    void Stop();
    /// True between Start and Stop.
    [[nodiscard]] bool Running() const;
    /// The bound port, 0 when not running.
    [[nodiscard]] int Port() const;
    /// The open store (for tools and tests), null when not running.
    [[nodiscard]] Store* GetStore() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace srv
