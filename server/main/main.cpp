// wordtamsel-server: the game server, reporting, dictionary, consent and remote settings in one process.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <pthread.h>

#include "engine/json/Json.h"
#include "engine/util/Log.h"
#include "server/Server.h"

#include "server/dictionary/Dictionary.h"

namespace {

constexpr const char* kUsage =
    "usage: wordtamsel-server [--listen HOST:PORT] [--store URL] [--settings FILE]\n"
    "  --listen HOST:PORT  address to answer on (default 127.0.0.1:8470; port 0 picks a free one)\n"
    "  --store URL         sqlite:PATH (default sqlite:wordtamsel-server.db) or postgresql://...\n"
    "  --settings FILE     JSON settings: secret, dictionary_api_key, token_ttl_seconds, day_score_cap,\n"
    "                      max_body_bytes, rank_cache_seconds, threads, log_requests,\n"
    "                      consent_in_eea_or_unknown, remote_settings {BannerLimitLevel,\n"
    "                      InterstitalAdStartLevel, InterstitalAdStep}, wordnet_dir, glossary\n"
    "  --help              this text\n"
    "Paths: /www/tamsel/{login,upload,rank_list}.php, /r/{attr,st,se,impression}/,\n"
    "       /v4/word.json/WORD/definitions, /consent/config.json, /remote/settings.json\n"
    "SIGINT or SIGTERM stops after the requests in progress.\n";

// Returns the exit status as well as printing, so main can report and leave in one statement. Bad
// options, unreadable settings and a failed start end with status 2, while --help and an ordinary
// stop end with 0.
int Fail(const std::string& message) {
    std::cerr << "wordtamsel-server: " << message << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    srv::ServerConfig config;
    config.port = 8470;
    config.storeUrl = "sqlite:wordtamsel-server.db";
    std::string settingsFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances the loop's own i through the reference capture, so the value it hands out is
        // not parsed again as an option. It gives nullptr when the option is the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--listen") {
            const char* v = value();
            const std::string text = v ? v : "";
            // The last colon splits host from port, which leaves the colons inside an IPv6 address
            // in the host part. A missing value becomes empty text, has no colon and meets the
            // same error as ":8470", whose host would be empty.
            const auto colon = text.rfind(':');
            if (colon == std::string::npos || colon == 0)
                return Fail("--listen needs HOST:PORT");
            try {
                std::size_t used = 0;
                const int port = std::stoi(text.substr(colon + 1), &used);
                // stoi stops quietly at the first character that is not a digit, so the length is
                // compared too: for "80x" it uses 2 of 3 characters and the port is refused. The
                // throw joins stoi's own exceptions for empty, non-numeric or overflowing text in
                // the one handler below.
                if (used != text.size() - colon - 1 || port < 0 || port > 65535)
                    throw std::out_of_range("port");
                config.host = text.substr(0, colon);
                // "[::1]:8470" names an IPv6 address; the socket layer wants it without the brackets.
                if (config.host.size() > 2 && config.host.front() == '[' && config.host.back() == ']')
                    config.host = config.host.substr(1, config.host.size() - 2);
                config.port = port;
            } catch (const std::exception&) {
                return Fail("bad port in --listen " + text);
            }
        } else if (arg == "--store") {
            const char* v = value();
            if (!v)
                return Fail("--store needs a URL");
            config.storeUrl = v;
        } else if (arg == "--settings") {
            const char* v = value();
            if (!v)
                return Fail("--settings needs a file");
            settingsFile = v;
        } else {
            std::cerr << kUsage;
            return Fail("unknown option " + arg);
        }
    }
    if (!settingsFile.empty()) {
        std::ifstream in(settingsFile);
        if (!in)
            return Fail("cannot read " + settingsFile);
        std::stringstream text;
        text << in.rdbuf();
        std::string why;
        const auto parsed = eng::ParseJson(text.str(), &why);
        if (!parsed || !parsed->is_object())
            return Fail(settingsFile + " is not a JSON object" + (why.empty() ? "" : ": " + why));
        config.settings = *parsed;
    }
    // The defaults fill in only keys that are absent, so a path given in the settings file wins.
    if (!config.settings.contains("wordnet_dir"))
        config.settings["wordnet_dir"] = srv::Dictionary::DefaultWordnetDir();
    if (!config.settings.contains("glossary"))
        config.settings["glossary"] = srv::Dictionary::DefaultGlossaryPath();

    // Every thread inherits the blocked signals, so only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to come before server.Start, because a thread takes over the signal mask at the moment
    // it is created. A thread started with these signals unblocked could receive one, and its
    // default action ends the process without Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // With SIGPIPE ignored, writing to a connection the client has closed fails with an error
    // instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);

    srv::Server server;
    try {
        // Start's return value is printed rather than config.port, since port 0 leaves the choice
        // to the system.
        const int port = server.Start(config);
        std::cout << "listening on " << config.host << ":" << port << std::endl;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    int sig = 0;
    // A stop signal that arrives while Start is still running stays pending, and sigwait then
    // returns at once.
    sigwait(&stopSignals, &sig);
    eng::Log::Info(std::string("server: ") + (sig == SIGTERM ? "SIGTERM" : "SIGINT") + ", stopping");
    server.Stop();
    return 0;
}
