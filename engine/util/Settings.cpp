/*
 * Keeps one JSON tree merged from several layers and answers typed lookups by dotted path. Text
 * goes from AddFile through AddText and AddObject into Merge, where later layers win over earlier
 * ones; Override sets a single path directly. The typed getters share Find and fall back to the
 * caller's default when the value is missing or does not fit. The public methods take m_mutex
 * themselves or call ones that do, whereas Merge and Find rely on the caller holding it.
 */
#include "engine/util/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/util/Log.h"

namespace eng {
namespace {

// The parts are views into `path`, which has to outlive them. Empty parts are kept: "a..b" gives
// "a", "" and "b", and an empty path gives one empty part, so the result is never empty.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? path.size() : dot;
        parts.push_back(path.substr(start, end - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return parts;
}

bool ParseIndex(std::string_view s, std::size_t& out) {
    if (s.empty())
        return false;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole part must be a number: "12" is accepted, while "1x" stops early and "-1" does not
    // parse as unsigned.
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

} // namespace

Settings& Settings::Get() {
    static Settings s_settings;
    return s_settings;
}

void Settings::Clear() {
    std::lock_guard lock(m_mutex);
    m_root = Json::object();
    m_files.clear();
}

void Settings::LoadLayers(const std::string& defaultsFile, const std::string& dataFile, const std::string& extraFile) {
    Clear();
    if (!defaultsFile.empty())
        AddFile(defaultsFile, true);
    // Not required, so a missing data file passes without a warning, unlike the other two layers.
    if (!dataFile.empty())
        AddFile(dataFile, false);
    if (!extraFile.empty())
        AddFile(extraFile, true);
}

bool Settings::AddFile(const std::string& path, bool required) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (required)
            Log::Warning("Settings: cannot read " + path + ", skipped");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!AddText(text.str(), path))
        return false;
    // Locked only now, because AddText takes the same lock through AddObject. A file that was
    // skipped is not listed.
    std::lock_guard lock(m_mutex);
    m_files.push_back(path);
    return true;
}

bool Settings::AddText(std::string_view text, std::string_view name) {
    std::string error;
    std::optional<Json> layer = ParseJson(text, &error);
    if (!layer) {
        // The parser quotes the last token it read, which may be a secret value; keep only the position.
        if (const std::size_t cut = error.find("; last read"); cut != std::string::npos)
            error.resize(cut);
        Log::Error("Settings: malformed JSON in " + std::string(name) + " skipped: " + error);
        return false;
    }
    if (!layer->is_object()) {
        Log::Error("Settings: " + std::string(name) + " skipped: the top level is not a JSON object");
        return false;
    }
    AddObject(*layer);
    return true;
}

void Settings::AddObject(const Json& layer) {
    std::lock_guard lock(m_mutex);
    Merge(m_root, layer);
}

// Objects merge key by key, while arrays and plain values are replaced whole. Laying {"a": {"y":
// null, "z": 3}} over {"a": {"x": 1, "y": 2}} gives {"a": {"x": 1, "z": 3}}, because null removes
// a key.
void Settings::Merge(Json& base, const Json& layer) {
    if (!layer.is_object() || !base.is_object()) {
        base = layer;
        return;
    }
    for (auto it = layer.begin(); it != layer.end(); ++it) {
        if (it->is_null()) {
            base.erase(it.key());
            continue;
        }
        auto found = base.find(it.key());
        if (found != base.end() && found->is_object() && it->is_object())
            Merge(*found, *it);
        else
            base[it.key()] = *it;
    }
}

void Settings::Override(std::string_view path, const Json& value) {
    const auto parts = SplitPath(path);
    std::lock_guard lock(m_mutex);
    Json* node = &m_root;
    // Stops before the last part and makes an object of whatever stands in the way: overriding
    // "a.b" with 5 in {"a": 1} gives {"a": {"b": 5}}.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        Json& child = (*node)[std::string(parts[i])];
        if (!child.is_object())
            child = Json::object();
        node = &child;
    }
    const std::string last(parts.back());
    if (value.is_null())
        node->erase(last);
    else
        (*node)[last] = value;
}

// The pointer leads into m_root, so it holds only while the caller keeps the lock; the getters
// copy the value out before they release it. With {"a": [10, 20]}, the path "a.1" finds 20, and
// "a.2" finds nothing.
const Json* Settings::Find(std::string_view path) const {
    const Json* node = &m_root;
    for (std::string_view part : SplitPath(path)) {
        if (node->is_object()) {
            const auto it = node->find(part);
            if (it == node->end())
                return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            std::size_t index = 0;
            if (!ParseIndex(part, index) || index >= node->size())
                return nullptr;
            node = &(*node)[index];
        } else {
            return nullptr;
        }
    }
    // A stored null counts as missing, so callers get their default.
    return node->is_null() ? nullptr : node;
}

bool Settings::Has(std::string_view path) const {
    std::lock_guard lock(m_mutex);
    return Find(path) != nullptr;
}

Json Settings::Value(std::string_view path) const {
    std::lock_guard lock(m_mutex);
    const Json* v = Find(path);
    return v ? *v : Json();
}

std::string Settings::String(std::string_view path, std::string_view def) const {
    std::lock_guard lock(m_mutex);
    const Json* v = Find(path);
    return v && v->is_string() ? v->get<std::string>() : std::string(def);
}

std::int64_t Settings::Int(std::string_view path, std::int64_t def) const {
    std::lock_guard lock(m_mutex);
    const Json* v = Find(path);
    if (!v)
        return def;
    // GetInt64 looks a value up by key, so the value is wrapped in a small object first.
    const Json holder = {{"v", *v}};
    return GetInt64(holder, "v", def);
}

double Settings::Number(std::string_view path, double def) const {
    std::lock_guard lock(m_mutex);
    const Json* v = Find(path);
    return v && v->is_number() ? v->get<double>() : def;
}

bool Settings::Bool(std::string_view path, bool def) const {
    std::lock_guard lock(m_mutex);
    const Json* v = Find(path);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

std::vector<std::string> Settings::StringList(std::string_view path) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    const Json* v = Find(path);
    if (v && v->is_array())
        for (const Json& item : *v)
            if (item.is_string())
                out.push_back(item.get<std::string>());
    return out;
}

Json Settings::Root() const {
    std::lock_guard lock(m_mutex);
    return m_root;
}

// Root returns a copy made under the lock, so the redaction works on that copy without holding it.
Json Settings::Redacted() const { return RedactSecrets(Root()); }

std::vector<std::string> Settings::LoadedFiles() const {
    std::lock_guard lock(m_mutex);
    return m_files;
}

// Matches anywhere in the name and in any case, so "apiKey" counts as secret and so does
// "keyboard".
bool Settings::IsSecretKey(std::string_view name) {
    std::string lower(name);
    // The cast to unsigned char is needed because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view word : {"key", "token", "secret", "password"})
        if (lower.find(word) != std::string::npos)
            return true;
    return false;
}

Json Settings::RedactSecrets(const Json& j) {
    if (j.is_array()) {
        Json out = Json::array();
        for (const Json& item : j)
            out.push_back(RedactSecrets(item));
        return out;
    }
    if (!j.is_object())
        return j;
    Json out = Json::object();
    // A secret key hides its whole value, even an object or array; other values are searched
    // further down.
    for (auto it = j.begin(); it != j.end(); ++it)
        out[it.key()] = IsSecretKey(it.key()) ? Json("***") : RedactSecrets(*it);
    return out;
}

} // namespace eng
