#pragma once
#include <functional>
#include <string>

/// What the device tells about itself.
class IDeviceBridge {
public:
    virtual ~IDeviceBridge() = default;
    /// The two-letter country of the device ("" when unknown).
    [[nodiscard]] virtual std::string Country() const = 0;
    /// Asks for the advertising identifier; false when the platform cannot serve the request (then `answer`
    /// never runs), else `answer(id)` runs later, with "" when the player opted out.
    virtual bool RequestAdvertisingId(std::function<void(const std::string& id)> answer) = 0;
    /// A stable identifier of this device.
    [[nodiscard]] virtual std::string DeviceId() const = 0;
    /// The device model, for analytics.
    [[nodiscard]] virtual std::string DeviceModel() const = 0;
};
