// The entity kinds of the run's spine: the controller every room of a run
// holds, its signs and buttons, and the achievement badge.
#pragma once

#include "platform/kinds.h"

namespace tr::run {

KindDef globalController();
// Declares the room names of the controller's tables to the table of kinds.
void actSoundKeys(KindTable& t);
KindDef home();
KindDef reset();
KindDef success();
KindDef failure();
KindDef star();
KindDef sunBeams();
KindDef titleCorner();
KindDef titleCorner2();
KindDef achievementsBadge();

// The room title's place: centred by the title's length, near the top.
double titleX(World& w, std::size_t characters);

}  // namespace tr::run
