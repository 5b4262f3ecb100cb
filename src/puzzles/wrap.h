// Wrap and give: WrapAndGive.
#pragma once

#include "platform/kinds.h"

namespace tr::wrap {

KindDef giftBox();
KindDef giftCover();
// The bear's rules in this room.
void extend(KindTable& t);

}  // namespace tr::wrap
