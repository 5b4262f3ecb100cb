// A frame's drawing as plain data, for the programs the benchmarks measure
// the game against: each replays one frame of a busy room with its own
// drawing calls, so that all of them do the same work. The game's measuring
// window writes it (pictures already rasterised to PNG at the size they are
// shown, so no replayer needs an SVG reader); the bare SDL program and the
// LÖVE program read it.
//
//   window W H                 the window's size in pixels
//   clear R G B
//   image FILE X Y W H OX OY ANGLE ALPHA FLIPX FLIPY
//                              destination box in pixels; turned ANGLE degrees
//                              clockwise about (X+OX, Y+OY)
//   text PX R G B ALPHA X Y "STRING"               top-left of the line
//   font FILE
#pragma once

#include <filesystem>

#include "platform/assets.h"
#include "platform/draw_list.h"

namespace tr::bench {

// Writes `list`, as drawn in a window of outW by outH pixels, into the folder
// (scene.txt and one PNG per picture); an empty string, or what went wrong.
std::string writeScene(const DrawList& list, const AssetTables& assets, int outW, int outH,
                       const std::filesystem::path& dir);

}  // namespace tr::bench
