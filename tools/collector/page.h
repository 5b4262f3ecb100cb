// The dashboard page: one HTML document with its pictures drawn here as SVG
// and its style inline, so it works with no network and no script.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "figures.h"
#include "store.h"

namespace collector {

// The filters as the page's form sends them back (dates as YYYY-MM-DD).
struct FilterForm {
    std::string game, edition, from, to;
};

// Seconds since 1970 at the start of a UTC day written YYYY-MM-DD.
std::optional<std::int64_t> dayStart(std::string_view text);
std::string dayText(std::int64_t seconds);

std::string renderPage(const Figures& f, const Choices& c, const FilterForm& form);
std::string escapeHtml(std::string_view s);

}  // namespace collector
