/*
 * Reads and writes typed values through the engine's preference store, keeping no state of its
 * own. Bools, date-times and lists are turned into text and go through GetString and SetString, so
 * each setter's format must stay in step with its getter.
 */
#include "core/PlayerPrefsUtil.h"

#include "engine/storage/Prefs.h"
#include "engine/util/Log.h"

using eng::Prefs;

bool PlayerPrefsUtil::Exists(const std::string& key) { return Prefs::Get().HasKey(key); }

std::string PlayerPrefsUtil::GetString(const std::string& key, const std::string& defalutStr) {
    return Prefs::Get().GetString(key, defalutStr);
}

void PlayerPrefsUtil::SetString(const std::string& key, const std::string& value) { Prefs::Get().SetString(key, value); }

int PlayerPrefsUtil::GetInt(const std::string& key, int defaultNum) { return Prefs::Get().GetInt(key, defaultNum); }

void PlayerPrefsUtil::SetInt(const std::string& key, int value) { Prefs::Get().SetInt(key, value); }

// Any stored text other than "1", even "true", reads as false whatever the default; the default
// counts only while the key is absent.
bool PlayerPrefsUtil::GetBool(const std::string& key, bool value) { return GetString(key, value ? "1" : "0") == "1"; }

void PlayerPrefsUtil::SetBool(const std::string& key, bool value) { SetString(key, value ? "1" : "0"); }

DateTime PlayerPrefsUtil::GetDateTime(const std::string& key) { return GetDateTime(key, DateTime::UnixEpoch()); }

DateTime PlayerPrefsUtil::GetDateTime(const std::string& key, const DateTime& dateTime) {
    // Testing for the key first keeps an absent date silent, so only text that is present but
    // unreadable reaches the error log.
    if (!Exists(key)) return dateTime;
    DateTime out;
    if (DateTime::TryParse(GetString(key), out)) return out;
    // The game only reads what it wrote; a foreign text is logged and treated as absent.
    eng::Log::ErrorOnce("prefs-date-" + key, "stored date-time does not parse: " + key);
    return dateTime;
}

void PlayerPrefsUtil::SetDateTime(const std::string& key, const DateTime& dateTime) {
    SetString(key, dateTime.ToString());
}

std::vector<std::string> PlayerPrefsUtil::GetStringList(const std::string& key) {
    std::vector<std::string> out;
    std::string text = GetString(key, "");
    std::string cur;
    for (char c : text) {
        if (c == s_listSeparator[0]) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Keeps a last item that has no separator after it: "a\nb" and "a\nb\n" both give a, b.
    if (!cur.empty()) out.push_back(cur);
    return out;
}

void PlayerPrefsUtil::SetStringList(const std::string& key, const std::vector<std::string>* list) {
    // A null list leaves the stored value as it was, whereas an empty list overwrites it with
    // empty text.
    if (!list) return;
    std::string text;
    // Items are not escaped, so one containing a line feed comes back as two, and an empty one is
    // dropped on reading.
    for (const auto& item : *list) text += item + s_listSeparator;
    SetString(key, text);
}
