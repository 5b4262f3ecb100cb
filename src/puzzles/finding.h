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

// The family's globals; its rules for the difference marks and the tutorial
// arrow; the beach ball and the soccer ball, which it shares with SameSize.
void extend(KindTable& t);

}  // namespace tr::finding
