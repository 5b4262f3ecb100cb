// Feed the baby: FeedTheBaby.
#pragma once

#include "platform/kinds.h"

namespace tr::baby {

KindDef bib();
KindDef pacifier();
KindDef spoon();
// The baby's pictures whose opacity the spoon sets.
KindDef picture(const char* name, const char* sprite, double depth);

}  // namespace tr::baby
