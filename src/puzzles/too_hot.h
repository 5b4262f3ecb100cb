// Too hot: TooHot and WayTooHot. The snowman's faces and the flames are the
// button family's kinds; this unit adds their rules for these two rooms.
#pragma once

#include "platform/kinds.h"

namespace tr::toohot {

// The faces' judge and the flames' drag in both rooms, and the heat globals.
void extend(KindTable& t);

}  // namespace tr::toohot
