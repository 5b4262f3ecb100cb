// timer_controller: the time bonus of a puzzle room, which runs down while the
// player hesitates and is paid once at the solve, and the courage bonus of the
// zombie rooms, which pays for having waited it out.
#pragma once

#include "platform/kinds.h"

namespace tr::run {

KindDef timerController();
// Declares the rooms the time bonus treats apart.
void timerRoomKeys(KindTable& t);

}  // namespace tr::run
