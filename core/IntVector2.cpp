/*
 * Defines the shared constant pairs and the text conversions of IntVector2. ToShortString writes
 * the comma form that the string constructor splits again, while ToString adds brackets and a
 * space for reading.
 */
#include "core/IntVector2.h"
#include "core/ParseNumber.h"

#include <charconv>
#include <vector>

const IntVector2 IntVector2::zero{0, 0};
const IntVector2 IntVector2::one{1, 1};
const IntVector2 IntVector2::left{-1, 0};
const IntVector2 IntVector2::right{1, 0};
const IntVector2 IntVector2::up{0, 1};
const IntVector2 IntVector2::down{0, -1};

namespace {
int ParseInt(const std::string& s) { return ParseNumberOr(s, 0); }
} // namespace

IntVector2::IntVector2(const std::string& shortString) {
    std::vector<std::string> pieces;
    std::string cur;
    for (char c : shortString) {
        if (c == ',') {
            // Skipping empty pieces shifts the later ones forward: ",5,7" gives x 5 and y 7, while
            // "5," leaves a single piece.
            if (!cur.empty()) pieces.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) pieces.push_back(cur);
    // Any other count keeps the member defaults of 0. A third piece is accepted but not read, so
    // "4,7,9" gives (4, 7).
    if (pieces.size() == 2 || pieces.size() == 3) {
        x = ParseInt(pieces[0]);
        y = ParseInt(pieces[1]);
    }
}

std::string IntVector2::ToString() const {
    std::string out = "(";
    out.append(std::to_string(x)).append(", ").append(std::to_string(y)).append(")");
    return out;
}

std::string IntVector2::ToShortString() const {
    std::string out = std::to_string(x);
    out.append(",").append(std::to_string(y));
    return out;
}
