// The cassette tape puzzles: ManualRewind, TapeRepair and NoRecording.
#pragma once

#include "platform/kinds.h"

namespace tr::cassette {

KindDef casette();
KindDef cassetteSpin();
KindDef tool(const char* name, const char* sprite);
KindDef tapeBroken();
KindDef cassetteTabs();

}  // namespace tr::cassette
