/*
 * Both parsers share one template that turns the library's exceptions into nullopt; both dumpers
 * swap its throwing UTF-8 handler for a replacing one.
 */
#include "engine/json/Json.h"

namespace eng {
namespace {

template <class J>
std::optional<J> Parse(std::string_view text, std::string* error) {
    try {
        return J::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        // Written only on failure, so after a success the caller's string keeps its old text.
        if (error)
            *error = e.what();
    }
    return std::nullopt;
}

} // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) { return Parse<Json>(text, error); }

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error) {
    return Parse<OrderedJson>(text, error);
}

std::string DumpJson(const Json& j, int indent) { return j.dump(indent, ' ', false, Json::error_handler_t::replace); }

std::string DumpJson(const OrderedJson& j, int indent) {
    return j.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

} // namespace eng
