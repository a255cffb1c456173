#pragma once
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

/// The number written in the whole of `text` (decimal, no spaces, no trailing characters), or nothing.
/// The one parser for stored values, payloads and catalogue fields.
template <class T>
[[nodiscard]] std::optional<T> ParseNumber(std::string_view text) {
    static_assert(std::is_arithmetic_v<T>);
    T value{};
    const char* first = text.data();
    const char* last = first + text.size();
    if (!text.empty() && text.front() == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

/// The number in `text`, or `fallback` when it holds none.
template <class T>
[[nodiscard]] T ParseNumberOr(std::string_view text, T fallback) {
    return ParseNumber<T>(text).value_or(fallback);
}
