/*
 * Turns one task into a comma-separated string and back, refusing text that does not describe a
 * known task.
 */
#include "data/TaskBean.h"
#include "core/ParseNumber.h"

#include <charconv>
#include <vector>

namespace {

// Leaves out untouched when the text is not a number.
bool ParseInt(std::string_view text, int& out) {
    const std::optional<int> value = ParseNumber<int>(text);
    if (value) out = *value;
    return value.has_value();
}

} // namespace

std::string TaskBean::ToShortingString() const {
    return std::to_string(static_cast<int>(Type)) + "," + std::to_string(Limit) + "," + std::to_string(Progress) + "," +
           (IsRewarded ? "1" : "0");
}

// Splits at each comma, keeping empty pieces: "0,12,5,0" gives DailyTaskLevel at 5 of 12, not
// collected.
std::optional<TaskBean> TaskBean::FromShortingString(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (pieces.size() != 4) return std::nullopt;
    int type = 0;
    TaskBean bean;
    if (!ParseInt(pieces[0], type) || !ParseInt(pieces[1], bean.Limit) || !ParseInt(pieces[2], bean.Progress))
        return std::nullopt;
    // Checked before the cast, because the type later serves as an index into arrays of 19
    // entries.
    if (type < 0 || type > 18) return std::nullopt;
    bean.Type = static_cast<TaskType>(type);
    bean.IsRewarded = pieces[3] == "1";
    return bean;
}
