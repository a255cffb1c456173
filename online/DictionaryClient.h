#pragma once
#include <string>

#include "core/services/DictionaryService.h"

/// The dictionary service client: one GET per lookup against the configured address, with the API key of
/// the settings. The key goes into the address only, which the HTTP log and the request list show redacted.
class DictionaryClient final : public IDictionaryService {
public:
    static constexpr const char* kBaseUrlSetting = "server.dictionary_url";
    static constexpr const char* kApiKeySetting = "server.dictionary_api_key";

    void Fetch(const std::string& word, Callback done) override;

    /// The request address for `word` (the word and the key URL-encoded, so neither can change the path).
    [[nodiscard]] static std::string RequestUrl(const std::string& baseUrl, const std::string& word,
                                                const std::string& apiKey);
};
