// The finding and matching puzzles: the hidden-object rooms, the difference
// rooms, the world foods rooms and Associations.
#pragma once

#include "platform/kinds.h"

namespace tr::finding {

KindDef choice(const char* name);  // basketball, umbrella
KindDef reveal();
KindDef treasure();
KindDef blackSquare();
KindDef dish(const char* name);
KindDef basketballa();
KindDef ball(const char* name);    // hockey, football
KindDef goal(const char* name);

// The family's globals, and its rules for kinds other units own: the beach
// ball and the soccer ball (SameSize's), the difference marks, the arrow.
void extend(KindTable& t);

}  // namespace tr::finding
