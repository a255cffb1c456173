/*
 * Looks a word up with one web request and hands the outcome to the caller's callback as a success
 * flag and a text. The address is built from the settings on each call, so a changed setting
 * applies to the next lookup.
 */
#include "online/DictionaryClient.h"

#include <memory>

#include "core/Util.h"
#include "engine/net/Http.h"
#include "engine/util/Settings.h"
#include "online/WebRequest.h"

std::string DictionaryClient::RequestUrl(const std::string& baseUrl, const std::string& word,
                                         const std::string& apiKey) {
    return baseUrl + "/v4/word.json/" + eng::UrlEncode(word) +
           "/definitions?limit=10&includeRelated=false&useCanonical=false&sourceDictionaries=wiktionary"
           "&includeTags=false&api_key=" +
           eng::UrlEncode(apiKey);
}

void DictionaryClient::Fetch(const std::string& word, Callback done) {
    const eng::Settings& settings = eng::Settings::Get();
    const std::string base = settings.String(kBaseUrlSetting, "");
    // Offline or unconfigured: the page says so at once instead of waiting on a request that cannot go out.
    if (!Util::NetAvailable() || base.empty() || word.empty()) {
        // This path calls back before Fetch returns, so the caller must be ready for the answer
        // when it makes the call.
        if (done) done(false, "");
        return;
    }
    // Both handlers need the callback, so it is moved once into shared storage that lives as long
    // as either handler does.
    auto shared = std::make_shared<Callback>(std::move(done));
    auto request = WebRequest::Create(
        RequestUrl(base, word, settings.String(kApiKeySetting, "")),
        [shared](const std::string& body) {
            if (*shared) (*shared)(true, body);
        },
        [shared](const std::string& body) {
            if (*shared) (*shared)(false, body);
        });
    request->Start();
}
