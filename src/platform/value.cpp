/*
 * Prints a number as short fixed-point text; zero-stripping stops at the decimal point, so
 * 100.000000 ends as 100.
 */
#include "platform/value.h"

#include <cmath>
#include <cstdio>

namespace tr {

std::string formatNumber(double v) {
    double r = std::round(v * 1e6) / 1e6;
    if (r == 0) r = 0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", r);
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace tr
