#pragma once
#include <functional>
#include <string>

#include "core/services/DeviceBridge.h"
#include "core/services/InstallAttribution.h"

/// The desktop device: the country from the locale, a device id made once per install and kept in the
/// preferences, the advertising id from the setting "device.advertising_id" ("" when unset, as after opting out).
class LocalDeviceBridge final : public IDeviceBridge {
public:
    /// Preference holding the device id of this install.
    static constexpr const char* kDeviceIdKey = "LocalDeviceId";

    [[nodiscard]] std::string Country() const override;
    bool RequestAdvertisingId(std::function<void(const std::string& id)> answer) override;
    [[nodiscard]] std::string DeviceId() const override;
    [[nodiscard]] std::string DeviceModel() const override { return "Desktop"; }

    /// The two-letter region of a locale name such as "en_US.UTF-8" ("" when it names none).
    [[nodiscard]] static std::string CountryOfLocale(const std::string& locale);
};

/// The attribution source of the desktop: delivers the document in the setting "attribution.json" (text),
/// or nothing when it is unset or empty.
class SettingAttribution final : public IInstallAttribution {
public:
    void Request(std::function<void(const std::string& json)> deliver) override;
};
