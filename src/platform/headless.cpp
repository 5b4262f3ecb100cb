#include "platform/headless.h"

#include <cmath>

namespace tr {


}  // namespace tr
