// Logic and shapes: LogicalSequence, LogicalSequence2 and LogicalSequence3.
#pragma once

#include "platform/kinds.h"

namespace tr::logic {

KindDef corner();
KindDef questionmark();
KindDef tutLine();
// The tutorial arrow's rules of this family, on the button family's arrow.
void extend(KindTable& t);

}  // namespace tr::logic
