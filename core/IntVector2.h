#pragma once
#include <cstddef>
#include <string>

/// A mutable integer pair; on the puzzle grid `x` is the row (0 at the top) and `y` the column.
struct IntVector2 {
    int x = 0;
    int y = 0;

    IntVector2() = default;
    IntVector2(int x_, int y_) : x(x_), y(y_) {}
    /// Reads the short form "x,y" (empty pieces dropped); two or three pieces give x and y, anything else (0, 0).
    explicit IntVector2(const std::string& shortString);

    static const IntVector2 zero;
    static const IntVector2 one;
    static const IntVector2 left;
    static const IntVector2 right;
    static const IntVector2 up;
    static const IntVector2 down;

    void Set(int x_, int y_) {
        x = x_;
        y = y_;
    }
    /// "(x, y)", for logs.
    [[nodiscard]] std::string ToString() const;
    /// "x,y", the stored form.
    [[nodiscard]] std::string ToShortString() const;
    [[nodiscard]] int GetHashCode() const { return y + x * 65535; }

    bool operator==(const IntVector2& o) const { return x == o.x && y == o.y; }
};

/// Lets IntVector2 key unordered containers with its own hash.
struct IntVector2Hash {
    std::size_t operator()(const IntVector2& v) const { return static_cast<std::size_t>(v.GetHashCode()); }
};
