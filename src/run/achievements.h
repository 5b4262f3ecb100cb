// The common step of every achievement unlock: the chime, the flag in the
// save file, the badge in the corner and the screen view.
#pragma once

#include <string_view>

#include "platform/world.h"

namespace tr {

inline constexpr double kBadgeX = 706, kBadgeY = 97;

// The screen view of achievement 9, "Spidarm buster", won in the secret level.
inline constexpr std::string_view kSpidarmBusterView = "Ach_SpidarmBuster";

// Plays snd_success at pitch 2, writes "ach<n>" = "yes", creates the badge
// `achievements` at the corner (unless the caller shows one of its own), and
// sends the screen view (none when it is empty).
void unlockAchievement(World& w, int n, std::string_view screenView, bool createBadge = true);

// Whether an achievement has fired in this room: its badge stands in the
// corner. A room unlocks at most one.
bool achievementFired(World& w);

// The unlock of a room that has none yet; whether it unlocked.
bool unlockOnce(World& w, int n, std::string_view screenView);

}  // namespace tr
