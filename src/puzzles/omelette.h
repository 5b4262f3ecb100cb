// The omelette puzzles: Omelette and OmeletteWithCheese.
#pragma once

#include "platform/kinds.h"

namespace tr::omelette {

KindDef egg();
KindDef eggCrack();
KindDef eggOpen();
KindDef mushrooms();
KindDef gratedCheese();

// The family's global, the cheese's hold.
void extend(KindTable& t);

}  // namespace tr::omelette
