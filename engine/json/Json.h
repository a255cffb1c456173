#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::json;
/// Keeps keys in insertion order; for stored forms whose key order is fixed.
using OrderedJson = nlohmann::ordered_json;

/// Parses JSON text; never throws. On failure returns nullopt and, if asked, a one-line reason.
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
/// ParseJson keeping the order of object keys.
[[nodiscard]] std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error = nullptr);

/// Serialises without ever throwing: invalid UTF-8 in strings is replaced by U+FFFD.
[[nodiscard]] std::string DumpJson(const Json& j, int indent = -1);
/// DumpJson for ordered JSON.
[[nodiscard]] std::string DumpJson(const OrderedJson& j, int indent = -1);

// Typed field getters: a missing key, a non-object j or a value of the wrong type gives the default.

/// The member `key` when j is an object holding it, else nullptr.
template <class J>
[[nodiscard]] const J* FindMember(const J& j, std::string_view key) {
    if (!j.is_object())
        return nullptr;
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

/// A string field; numbers and other types give def.
template <class J>
[[nodiscard]] std::string GetString(const J& j, std::string_view key, std::string_view def = {}) {
    const J* v = FindMember(j, key);
    return v && v->is_string() ? v->template get_ref<const std::string&>() : std::string(def);
}

/// A 64-bit integer field; integral floats are accepted, out-of-range or fractional values give def.
template <class J>
[[nodiscard]] std::int64_t GetInt64(const J& j, std::string_view key, std::int64_t def = 0) {
    const J* v = FindMember(j, key);
    if (!v)
        return def;
    if (v->is_number_unsigned()) {
        const auto u = v->template get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? static_cast<std::int64_t>(u)
                                                                                          : def;
    }
    if (v->is_number_integer())
        return v->template get<std::int64_t>();
    if (v->is_number_float()) {
        const double d = v->template get<double>();
        // 2^63 itself is out of range, hence the strict upper bound.
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && d == static_cast<double>(static_cast<std::int64_t>(d)))
            return static_cast<std::int64_t>(d);
    }
    return def;
}

/// An int field; values outside int's range give def.
template <class J>
[[nodiscard]] int GetInt(const J& j, std::string_view key, int def = 0) {
    const J* v = FindMember(j, key);
    if (!v || !v->is_number())
        return def;
    const std::int64_t sentinel = std::numeric_limits<std::int64_t>::min();
    const std::int64_t x = GetInt64(j, key, sentinel);
    if (x == sentinel || x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(x);
}

/// A floating field as double; integers are accepted.
template <class J>
[[nodiscard]] double GetDouble(const J& j, std::string_view key, double def = 0.0) {
    const J* v = FindMember(j, key);
    return v && v->is_number() ? v->template get<double>() : def;
}

/// A floating field as float; integers are accepted.
template <class J>
[[nodiscard]] float GetFloat(const J& j, std::string_view key, float def = 0.0f) {
    return static_cast<float>(GetDouble(j, key, def));
}

/// A boolean field; only true and false count.
template <class J>
[[nodiscard]] bool GetBool(const J& j, std::string_view key, bool def = false) {
    const J* v = FindMember(j, key);
    return v && v->is_boolean() ? v->template get<bool>() : def;
}

/// An array field, or an empty array when missing or not an array.
template <class J>
[[nodiscard]] const J& GetArray(const J& j, std::string_view key) {
    static const J s_empty = J::array();
    const J* v = FindMember(j, key);
    return v && v->is_array() ? *v : s_empty;
}

/// An object field, or an empty object when missing or not an object.
template <class J>
[[nodiscard]] const J& GetObject(const J& j, std::string_view key) {
    static const J s_empty = J::object();
    const J* v = FindMember(j, key);
    return v && v->is_object() ? *v : s_empty;
}

} // namespace eng
