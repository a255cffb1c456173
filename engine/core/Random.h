#pragma once
#include <cstdint>
#include <random>

namespace eng {

/// The one source of random draws, seedable so scripted runs repeat exactly.
class Random final {
public:
    static void Seed(uint32_t seed) { Engine().seed(seed); }
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
    }
    /// Uniform float in [minInclusive, maxInclusive].
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Engine());
    }
    /// Uniform float in [0, 1].
    [[nodiscard]] static float value() { return Range(0.f, 1.f); }

private:
    static std::mt19937& Engine() {
        static std::mt19937 engine{std::random_device{}()};
        return engine;
    }
};

} // namespace eng
