// The screens around the run: start-up and the menu.
#pragma once

#include "platform/kinds.h"

namespace tr::frontend {

KindDef init();
KindDef black();
KindDef white();
KindDef menuController();
KindDef play();

}  // namespace tr::frontend
