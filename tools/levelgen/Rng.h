#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace levelgen {

/// Seeded random source whose draws are identical on every standard library.
class Rng final {
public:
    /// Starts the sequence for a seed.
    explicit Rng(std::uint64_t seed) : m_engine(seed) {}

    /// Uniform integer in [0, n); 0 when n is 0.
    std::uint64_t Below(std::uint64_t n)
    {
        if (n == 0) {
            return 0;
        }
        // mt19937_64's output is fixed by the standard; the distributions are not.
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        std::uint64_t v = m_engine();
        while (v >= limit) {
            v = m_engine();
        }
        return v % n;
    }

    /// Uniform integer in [lo, hi].
    int Between(int lo, int hi)
    {
        return lo + static_cast<int>(Below(static_cast<std::uint64_t>(hi - lo + 1)));
    }

    /// Fisher-Yates shuffle.
    template <typename T>
    void Shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::size_t>(Below(i));
            std::swap(items[i - 1], items[j]);
        }
    }

    /// Shuffle of a string's characters.
    void Shuffle(std::string& text)
    {
        for (std::size_t i = text.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::size_t>(Below(i));
            std::swap(text[i - 1], text[j]);
        }
    }

private:
    std::mt19937_64 m_engine;
};

} // namespace levelgen
