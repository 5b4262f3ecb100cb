// The judgment puzzles: ProperAngle, SameSize and Opposites, each committed
// with the yellow button.
#pragma once

#include "platform/kinds.h"

namespace tr::judgment {

KindDef buttonYellow();
// The pieces sorted into the two halves: the tree, the four signs, the ice.
KindDef piece(const char* name);
KindDef ice();
KindDef halves();
KindDef rightAngle();

// The family's rules for the shared props: the flame of Opposites, the
// pictures of SameSize.
void extend(KindTable& t);

}  // namespace tr::judgment
