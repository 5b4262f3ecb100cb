// Build a robot: BuildARobot.
#pragma once

#include "platform/kinds.h"

namespace tr::robot {

KindDef droidHead();
KindDef droidBody();
KindDef droidLeftArm();
KindDef droidRightArm();
KindDef droidDottedLine();

}  // namespace tr::robot
