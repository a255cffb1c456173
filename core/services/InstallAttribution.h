#pragma once
#include <functional>
#include <string>

/// The install-attribution source: where this install came from.
class IInstallAttribution {
public:
    virtual ~IInstallAttribution() = default;
    /// `deliver(json)` runs once with the attribution document when it is known; never when there is none.
    virtual void Request(std::function<void(const std::string& json)> deliver) = 0;
};
