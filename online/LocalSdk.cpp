/*
 * Answers the game's device and attribution questions on a desktop from environment variables,
 * settings and preferences. Both callback-style requests answer before they return, so a caller's
 * callback runs inside its own call.
 */
#include "online/LocalSdk.h"

#include <cctype>
#include <cstdlib>
#include <random>

#include "core/PlayerPrefsUtil.h"
#include "engine/util/Settings.h"

std::string LocalDeviceBridge::CountryOfLocale(const std::string& locale) {
    const auto sep = locale.find('_');
    // At least two characters must follow the underscore: "en_US" has it at 2 and 2 + 3 = 5 fits
    // its size, while "en_U" is too short and gives "".
    if (sep == std::string::npos || sep + 3 > locale.size()) return "";
    std::string region = locale.substr(sep + 1, 2);
    for (char c : region)
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return region;
}

std::string LocalDeviceBridge::Country() const {
    // The first variable that is set and not empty decides, even when it names no region: LC_ALL=C
    // gives "" without a look at LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return CountryOfLocale(value);
    }
    return "";
}

bool LocalDeviceBridge::RequestAdvertisingId(std::function<void(const std::string& id)> answer) {
    if (answer) answer(eng::Settings::Get().String("device.advertising_id", ""));
    return true;
}

std::string LocalDeviceBridge::DeviceId() const {
    std::string id = PlayerPrefsUtil::GetString(kDeviceIdKey, "");
    if (!id.empty()) return id;
    std::random_device random;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) id += kHex[random() % 16];
    // Stored before it is returned, so later calls find this id instead of drawing another.
    PlayerPrefsUtil::SetString(kDeviceIdKey, id);
    return id;
}

void SettingAttribution::Request(std::function<void(const std::string& json)> deliver) {
    const std::string json = eng::Settings::Get().String("attribution.json", "");
    if (!json.empty() && deliver) deliver(json);
}
