// The proper-shadow rooms: ProperShadow and ProperShadow2. The dog also
// rides in DriveThemHome.
#pragma once

#include "platform/kinds.h"

namespace tr::shadow {

KindDef dog();
KindDef dogShadow(const char* name, const char* sprite);
KindDef light(const char* name, const char* sprite);

}  // namespace tr::shadow
