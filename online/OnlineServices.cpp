#include "online/OnlineServices.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/services/Services.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/util/DataDir.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"
#include "online/LocalSdk.h"
#include "online/NetJournal.h"
#include "online/NetModule.h"
#include "online/RemoteSettingProvider.h"
#include "online/GDPRConsent.h"
#include "online/SessionManager.h"
#include "online/WebRequest.h"
#include "server/Server.h"
#include "server/Token.h"

namespace {

std::unique_ptr<srv::Server> s_server;
// The embedded server runs on its own threads; it reads the game's clock (which tests move) through this
// offset, refreshed on the main thread before every request.
std::atomic<double> s_clockOffset{0.0};

double SystemNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

/// Reads the secret kept in `file`, or makes one and keeps it there readable by the owner only.
std::string InstallSecret(const std::filesystem::path& file) {
    {
        std::ifstream in(file);
        std::string secret;
        if (in && std::getline(in, secret) && secret.size() >= 32) return secret;
    }
    std::string secret = srv::TokenSigner::RandomSecret();
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << secret << "\n";
        if (!out) return secret;
    }
    ::chmod(tmp.c_str(), 0600);
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) eng::Log::Warning("online: cannot keep the embedded server secret: " + ec.message());
    return secret;
}

std::string Address(const char* key) { return eng::Settings::Get().String(key, ""); }

} // namespace

srv::Server* OnlineServices::EmbeddedServer() { return s_server && s_server->Running() ? s_server.get() : nullptr; }

bool OnlineServices::StartEmbedded() {
    eng::Settings& settings = eng::Settings::Get();
    const std::filesystem::path dir = std::filesystem::path(eng::DataDir::Root()) / "server";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        eng::Log::Error("online: cannot create " + dir.string() + ": " + ec.message());
        return false;
    }
    eng::Json serverSettings = settings.Value("server.embedded");
    if (!serverSettings.is_object()) serverSettings = eng::Json::object();
    std::string secret = settings.String("server.secret", "");
    if (secret.empty()) secret = InstallSecret(dir / "secret");
    serverSettings["secret"] = secret;
    std::string apiKey = settings.String("server.dictionary_api_key", "");
    if (apiKey.empty()) {
        apiKey = InstallSecret(dir / "dictionary_api_key");
        // The dictionary client reads its key from the settings; the value never reaches a log line.
        settings.Override("server.dictionary_api_key", apiKey);
    }
    serverSettings["dictionary_api_key"] = apiKey;
    // httplib holds a worker per kept-alive connection; the game opens several at once.
    if (!serverSettings.contains("threads")) serverSettings["threads"] = 16;

    srv::ServerConfig config;
    config.storeUrl = "sqlite:" + (dir / "store.db").string();
    config.settings = serverSettings;
    config.clock = [] { return static_cast<std::int64_t>(SystemNow() + s_clockOffset.load()); };
    s_clockOffset = eng::Clock::Now() - SystemNow();
    s_server = std::make_unique<srv::Server>();
    int port = 0;
    try {
        port = s_server->Start(config);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("online: the embedded server did not start: ") + e.what());
        s_server.reset();
        return false;
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    settings.Override("server.game_url", base);
    settings.Override("server.report_url", base);
    settings.Override("server.dictionary_url", base);
    settings.Override("server.consent_url", base + srv::kConsentPath);
    settings.Override("server.remote_settings_url", base + srv::kRemoteSettingsPath);
    WebRequest::SetBeforeSend([] { s_clockOffset = eng::Clock::Now() - SystemNow(); });
    return true;
}

void OnlineServices::Start() {
    eng::Settings& settings = eng::Settings::Get();
    // Every request of the game, whoever sends it, lands in the state dump's list.
    eng::HttpClient::SetObserver(&NetJournal::Record);
    s_mode = settings.String("server.mode", "embedded");
    if (s_mode != "embedded" && s_mode != "remote" && s_mode != "off") {
        eng::Log::Error("online: unknown server.mode \"" + s_mode + "\"; playing offline");
        s_mode = "off";
    }
    if (s_mode == "embedded" && !StartEmbedded()) s_mode = "off";
    // Reachability follows the mode: the offline game sends nothing at all, the embedded server is always
    // there, and a remote one is as reachable as the device says.
    settings.Override("network.reachable", s_mode == "embedded" || (s_mode == "remote" && settings.Bool("network.reachable", true)));
    eng::Log::Info("online: mode " + s_mode);

    Services::Install(std::make_unique<LocalDeviceBridge>());
    Services::Install(std::make_unique<SettingAttribution>());
    Services::Install(std::make_unique<NetModule>());
    Services::Install(std::make_unique<SessionManager>());
    Services::Install(std::make_unique<GDPRConsentLookup>());
    Services::Install(std::make_unique<RemoteSettingProvider>());
}

void OnlineServices::Stop() {
    if (s_server) {
        // An idle kept-alive connection would hold the server's stop until it times out.
        eng::HttpClient::Get().CloseConnections();
        s_server->Stop();
        s_server.reset();
    }
    WebRequest::SetBeforeSend(nullptr);
}

std::string OnlineServices::GameServerUrl() { return Address("server.game_url"); }
std::string OnlineServices::ReportUrl() { return Address("server.report_url"); }
std::string OnlineServices::DictionaryUrl() { return Address("server.dictionary_url"); }
std::string OnlineServices::ConsentUrl() { return Address("server.consent_url"); }
std::string OnlineServices::RemoteSettingsUrl() { return Address("server.remote_settings_url"); }
