// The driving rooms: DriveHerHome and DriveThemHome.
#pragma once

#include "platform/kinds.h"

namespace tr::driving {

KindDef car();
KindDef go();
KindDef stop();
KindDef passenger(const char* name, const char* sprite);
KindDef sun();
// The family's game-wide variable, carspeed.
void extend(KindTable& t);

}  // namespace tr::driving
