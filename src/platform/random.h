// The game's one random generator. Seedable so that the simulator replays a
// script exactly; the game seeds it from the clock at start-up.
//
// std::mt19937_64's output is fixed by the standard, but the standard
// distributions are not, so the conversions below are our own: the same seed
// draws the same values with every compiler and library.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <span>

#include "platform/require.h"

namespace tr {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}

    void seed(std::uint64_t s) { gen_.seed(s); }
    // Two generators that will draw the same numbers from here on.
    friend bool operator==(const Random&, const Random&) = default;

    // Uniform in [lo, hi).
    double real(double lo, double hi) {
        const double unit = static_cast<double>(gen_() >> 11) * 0x1.0p-53;
        return lo + (hi - lo) * unit;
    }

    // Uniform whole number in [0, n).
    std::size_t index(std::size_t n) {
        require(n > 0, "index() needs at least one choice");
        // Multiply-shift keeps the draw unbiased enough for n far below 2^32
        // and, unlike rejection, always takes exactly one draw.
        const std::uint64_t r = gen_() >> 32;
        return static_cast<std::size_t>((r * n) >> 32);
    }

    // A uniform pick among the listed values; a value listed twice is twice
    // as likely.
    template <class T>
    T pick(std::span<const T> values) {
        return values[index(values.size())];
    }
    template <class T>
    T pick(std::initializer_list<T> values) {
        return pick(std::span<const T>(values.begin(), values.size()));
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace tr
