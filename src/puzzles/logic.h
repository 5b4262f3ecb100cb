// Logic and shapes: LogicalSequence, LogicalSequence2, LogicalSequence3 and Square.
#pragma once

#include "platform/kinds.h"

namespace tr::logic {

KindDef corner();
KindDef questionmark();
KindDef triangle();
KindDef dottedTriangle();
KindDef tutLine();
// The tutorial arrow's rules of this family, on the button family's arrow.
void extend(KindTable& t);

}  // namespace tr::logic
