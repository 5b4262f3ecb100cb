// Wrap and give: WrapAndGive.
#pragma once

#include "platform/kinds.h"

namespace tr::wrap {

KindDef giftBox();
KindDef giftCover();
// Registers the bear's rules for this room (and the bear itself when no
// other family has).
void extend(KindTable& t);

}  // namespace tr::wrap
