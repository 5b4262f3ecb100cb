// What a window shows while the game waits for it to have the focus again:
// the frame dimmed, and a card that says the game is paused and how to go on.
#pragma once

#include "platform/assets.h"
#include "platform/draw_list.h"

namespace tr {

// Adds the card to `out`, a list drawn over the frame (view units).
void drawPauseCard(const AssetTables& assets, DrawList& out);

}  // namespace tr
