#pragma once
#include <functional>
#include <string>

/// The word dictionary web service.
class IDictionaryService {
public:
    /// (answered, body): answered is false for a network or HTTP failure; body is the definitions JSON text.
    using Callback = std::function<void(bool ok, const std::string& body)>;
    virtual ~IDictionaryService() = default;
    /// Asks for the definitions of `word`; `done` runs exactly once, on the main thread.
    virtual void Fetch(const std::string& word, Callback done) = 0;
};
