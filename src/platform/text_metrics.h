// How wide a text of the game's font is, in room units, and how it breaks
// into lines. Read from a table made from the font itself, so the window at
// any size, the headless simulator and the rooms that centre their lines all
// agree on it; the renderer draws each line to exactly this width.
#pragma once

#include <string_view>
#include <vector>

namespace tr::text {

// The font's size at scale 1, in room units (28 px at 800 x 1280).
inline constexpr double kFontSize = 28;

// The width of one line (no '#') at that x-scale, kerning included.
double width(std::string_view line, double xscale = 1);
// From the top of a line to its baseline, and the font's own distance from
// one line to the next, at scale 1.
double ascent();
double lineSkip();

// Splits a text at its '#' line breaks and, when wrapWidth is above 0,
// breaks a line wider than that at its last space that keeps it inside (a
// single word wider than the width stays whole). The lines are views into
// text; a line broken at a space leaves that space out.
void layout(std::string_view text, double wrapWidth, std::vector<std::string_view>& lines);

// The width of the widest line of a laid-out text.
double blockWidth(std::string_view text, double wrapWidth = -1, double xscale = 1);

}  // namespace tr::text
