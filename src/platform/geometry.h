// Small value types shared by the runtime and the game. No SDL here.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tr {

struct Vec2 {
    double x = 0, y = 0;
    friend bool operator==(Vec2, Vec2) = default;
};

// Axis-aligned box in room units, edges inclusive.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;

    bool contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    bool overlaps(const Box& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
    // Shortest distance between the two boxes; 0 when they touch or overlap.
    double gap(const Box& o) const {
        const double dx = std::max({0.0, o.left - right, left - o.right});
        const double dy = std::max({0.0, o.top - bottom, top - o.bottom});
        return std::hypot(dx, dy);
    }
    friend bool operator==(const Box&, const Box&) = default;
};

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Colour, Colour) = default;
};

// Values built by repeated steps of 0.05 or 0.1 drift by a few ulps; the game
// compares reals with this tolerance so such sums still land on their targets.
inline constexpr double kEpsilon = 1e-6;
inline bool near(double a, double b) { return std::fabs(a - b) < kEpsilon; }

}  // namespace tr
