#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace eng {

/// Layered JSON settings: each layer is deep-merged over the ones before it; looked up by dotted path ("server.game_url").
class Settings final {
public:
    /// The process-wide settings.
    [[nodiscard]] static Settings& Get();

    /// Drops every layer and override.
    void Clear();
    /// Loads the usual layers in order: the defaults file, <data>/settings.json, then the --settings file (empty paths skipped).
    void LoadLayers(const std::string& defaultsFile, const std::string& dataFile, const std::string& extraFile);
    /// Merges one JSON file over what is loaded. A missing file is skipped (logged when required); a malformed one is logged and skipped.
    bool AddFile(const std::string& path, bool required = false);
    /// Merges JSON text over what is loaded; `name` names it in the log line when it is malformed.
    bool AddText(std::string_view text, std::string_view name);
    /// Merges a JSON object over what is loaded.
    void AddObject(const Json& layer);
    /// Sets one value by dotted path (creating objects on the way); a null value removes the key.
    void Override(std::string_view path, const Json& value);

    /// True when the path leads to a value (null counts as absent).
    [[nodiscard]] bool Has(std::string_view path) const;
    /// The value at the path, or null.
    [[nodiscard]] Json Value(std::string_view path) const;
    /// A string value, or def when missing or not a string.
    [[nodiscard]] std::string String(std::string_view path, std::string_view def = {}) const;
    /// An integer value (integral numbers only), or def.
    [[nodiscard]] std::int64_t Int(std::string_view path, std::int64_t def = 0) const;
    /// A numeric value, or def.
    [[nodiscard]] double Number(std::string_view path, double def = 0.0) const;
    /// A boolean value, or def.
    [[nodiscard]] bool Bool(std::string_view path, bool def = false) const;
    /// A list of strings (non-string items skipped), or an empty list.
    [[nodiscard]] std::vector<std::string> StringList(std::string_view path) const;
    /// A copy of the whole merged tree.
    [[nodiscard]] Json Root() const;
    /// The same tree with every secret value replaced by "***", safe to log.
    [[nodiscard]] Json Redacted() const;
    /// The files merged so far, in order.
    [[nodiscard]] std::vector<std::string> LoadedFiles() const;

    /// True for names whose values must never be logged: containing "key", "token", "secret" or "password" (any case).
    [[nodiscard]] static bool IsSecretKey(std::string_view name);
    /// Deep merge: objects merge key by key, null removes a key, anything else replaces.
    static void Merge(Json& base, const Json& layer);
    /// Copy of j with the values of secret keys (at any depth) replaced by "***".
    [[nodiscard]] static Json RedactSecrets(const Json& j);

private:
    [[nodiscard]] const Json* Find(std::string_view path) const;

    mutable std::mutex m_mutex;
    Json m_root = Json::object();
    std::vector<std::string> m_files;
};

} // namespace eng
