#pragma once
#include <functional>

/// Asks the ad network whether this player must be asked for consent.
class IConsentLookup {
public:
    virtual ~IConsentLookup() = default;
    /// `answer(mustAsk)` runs once when the lookup succeeds; never on failure.
    virtual void Lookup(std::function<void(bool mustAsk)> answer) = 0;
};
