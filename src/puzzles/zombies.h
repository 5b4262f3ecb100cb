// The zombie rooms: Zombie, Zombies and Zooombieeesss.
#pragma once

#include "platform/kinds.h"

namespace tr::zombies {

KindDef zombie();
// The red button's rules in the zombie rooms (the button is the button
// family's kind).
void extend(KindTable& t);

}  // namespace tr::zombies
