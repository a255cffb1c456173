/*
 * Turns one JSON settings object into a checked ServerSettings, starting from the struct's
 * defaults and replacing the values whose keys are present. The typed readers share one contract:
 * an absent or null key keeps the default, while a value of the wrong type or range fills in the
 * reason and returns false. FromJson chains them so that the first bad value ends the reading and
 * its message is the one the caller gets. A failure returns nullopt, so half-read settings never
 * reach the caller.
 */
#include "server/ServerSettings.h"

namespace srv {

namespace {

// Both bounds are allowed values. out is written only after the checks pass, so the caller's
// default survives a refusal.
bool ReadInt(const eng::Json& j, const char* key, std::int64_t min, std::int64_t max, std::int64_t& out,
             std::string* error) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return true;
    if (!it->is_number_integer() || it->get<std::int64_t>() < min || it->get<std::int64_t>() > max) {
        if (error)
            *error = std::string("setting \"") + key + "\" must be an integer from " + std::to_string(min) + " to " +
                     std::to_string(max);
        return false;
    }
    out = it->get<std::int64_t>();
    return true;
}

bool ReadString(const eng::Json& j, const char* key, std::string& out, std::string* error) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return true;
    if (!it->is_string()) {
        if (error)
            *error = std::string("setting \"") + key + "\" must be a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadBool(const eng::Json& j, const char* key, bool& out, std::string* error) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return true;
    if (!it->is_boolean()) {
        if (error)
            *error = std::string("setting \"") + key + "\" must be true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

} // namespace

std::optional<ServerSettings> ServerSettings::FromJson(const eng::Json& j, std::string* error) {
    ServerSettings s;
    if (j.is_null())
        return s;
    if (!j.is_object()) {
        if (error)
            *error = "settings must be a JSON object";
        return std::nullopt;
    }
    // ReadInt writes 64-bit integers, so these two fields pass through locals of that type. They
    // are copied back at the end, when the range checks have made the narrowing casts lossless.
    std::int64_t body = static_cast<std::int64_t>(s.maxBodyBytes), threads = s.threads;
    std::int64_t cacheMs = static_cast<std::int64_t>(s.rankCacheSeconds * 1000);
    // The time is held in whole milliseconds, so finer fractions are cut off: 0.2504 becomes 250
    // and is stored as 0.25.
    if (const auto it = j.find("rank_cache_seconds"); it != j.end() && it->is_number() && it->get<double>() >= 0)
        cacheMs = static_cast<std::int64_t>(it->get<double>() * 1000);
    else if (it != j.end()) {
        if (error)
            *error = "setting \"rank_cache_seconds\" must be a number of seconds";
        return std::nullopt;
    }
    // The && chain stops at the first refusal, which keeps a later reader from overwriting its
    // message. The token lifetime may run from one minute to 400 days, or 34560000 seconds.
    bool ok = ReadString(j, "secret", s.secret, error) && ReadString(j, "dictionary_api_key", s.dictionaryApiKey, error) &&
              ReadInt(j, "token_ttl_seconds", 60, 400LL * 86400, s.tokenTtlSeconds, error) &&
              ReadInt(j, "day_score_cap", 1, 1000000000, s.dayScoreCap, error) &&
              ReadInt(j, "max_body_bytes", 1024, 16 * 1024 * 1024, body, error) &&
              ReadInt(j, "threads", 1, 1024, threads, error) && ReadBool(j, "log_requests", s.logRequests, error) &&
              ReadBool(j, "consent_in_eea_or_unknown", s.consentInEeaOrUnknown, error) &&
              ReadString(j, "wordnet_dir", s.wordnetDir, error) && ReadString(j, "glossary", s.glossaryPath, error);
    if (!ok)
        return std::nullopt;
    if (const auto it = j.find("remote_settings"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) {
            if (error)
                *error = "setting \"remote_settings\" must be an object";
            return std::nullopt;
        }
        constexpr std::int64_t kMax = 1000000;
        // Keys are matched letter for letter and unknown ones are ignored, so a key spelled
        // differently from these leaves its default in place without an error.
        if (!ReadInt(*it, "BannerLimitLevel", 0, kMax, s.bannerLimitLevel, error) ||
            !ReadInt(*it, "InterstitalAdStartLevel", 0, kMax, s.interstitialStartLevel, error) ||
            !ReadInt(*it, "InterstitalAdStep", 0, kMax, s.interstitialStep, error))
            return std::nullopt;
    }
    s.maxBodyBytes = static_cast<std::size_t>(body);
    s.threads = static_cast<int>(threads);
    s.rankCacheSeconds = static_cast<double>(cacheMs) / 1000.0;
    return s;
}

} // namespace srv
