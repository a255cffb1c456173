#pragma once
#include <string>
#include <vector>

#include "core/DateTime.h"

/// Typed access to the persistent preferences: bools as "1"/"0", date-times as text, lists as line-feed lists.
class PlayerPrefsUtil final {
public:
    PlayerPrefsUtil() = delete;

    /// Separator written after every list item.
    static constexpr const char* s_listSeparator = "\n";

    [[nodiscard]] static bool Exists(const std::string& key);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defalutStr = "");
    static void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] static int GetInt(const std::string& key, int defaultNum = 0);
    static void SetInt(const std::string& key, int value);
    /// True when the stored text (or, when absent, "1"/"0" for the default) is "1".
    [[nodiscard]] static bool GetBool(const std::string& key, bool value);
    static void SetBool(const std::string& key, bool value);
    /// The stored date-time, 1970-01-01 00:00 when absent.
    [[nodiscard]] static DateTime GetDateTime(const std::string& key);
    /// The stored date-time, `dateTime` when absent.
    [[nodiscard]] static DateTime GetDateTime(const std::string& key, const DateTime& dateTime);
    static void SetDateTime(const std::string& key, const DateTime& dateTime);
    /// The stored list; empty when absent or empty; empty pieces dropped.
    [[nodiscard]] static std::vector<std::string> GetStringList(const std::string& key);
    /// Stores every item followed by a line feed; nothing when `list` is null.
    static void SetStringList(const std::string& key, const std::vector<std::string>* list);
    static void SetStringList(const std::string& key, const std::vector<std::string>& list) { SetStringList(key, &list); }
};
