#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/Json.h"

namespace srv {

/// The server's settings, read from one JSON object (the --settings file); every key is optional.
struct ServerSettings {
    /// HMAC key of the session tokens ("secret"); a random one per run when absent.
    std::string secret;
    /// Key the dictionary endpoint demands ("dictionary_api_key"); with none set every request is refused.
    std::string dictionaryApiKey;
    /// Token lifetime ("token_ttl_seconds").
    std::int64_t tokenTtlSeconds = 30 * 86400;
    /// Highest plausible words score of one day ("day_score_cap").
    std::int64_t dayScoreCap = 20000;
    /// Largest request body ("max_body_bytes").
    std::size_t maxBodyBytes = 64 * 1024;
    /// How long a rank list's top rows are reused ("rank_cache_seconds"); 0 turns the cache off.
    double rankCacheSeconds = 5.0;
    /// Worker threads answering requests ("threads").
    int threads = 32;
    /// Log every request, not only refused ones ("log_requests").
    bool logRequests = false;
    /// The consent document's flag ("consent_in_eea_or_unknown").
    bool consentInEeaOrUnknown = false;
    /// The remote settings document ("remote_settings": the three integers).
    std::int64_t bannerLimitLevel = 10000;
    std::int64_t interstitialStartLevel = 5;
    std::int64_t interstitialStep = 2;
    /// WordNet database folder and glossary file for the dictionary ("wordnet_dir", "glossary").
    std::string wordnetDir;
    std::string glossaryPath;

    /// Reads the settings; nullopt with a reason when a value has the wrong type or range.
    [[nodiscard]] static std::optional<ServerSettings> FromJson(const eng::Json& j, std::string* error);
};

} // namespace srv
