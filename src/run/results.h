// The kinds that stand on the results screen beside the global_controller:
// the title, which reports the screen and keeps the best score, the smoke
// puff and the seven grade badges. The title also heads the menu and the
// about screen.
#pragma once

#include "platform/kinds.h"

namespace tr::run {

KindDef title();
KindDef smoke();
// The grade badges, lowest first: rank_rookie .. rank_genius.
KindDef rankRookie();
KindDef rankCurious();
KindDef rankAmateur();
KindDef rankSerious();
KindDef rankPro();
KindDef rankMaster();
KindDef rankGenius();

}  // namespace tr::run
