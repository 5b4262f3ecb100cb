// The colours the game's texts are drawn in. They match the art style page.
#pragma once

#include "platform/geometry.h"

namespace tr::ink {

inline constexpr Colour kBlack{34, 31, 38};
inline constexpr Colour kDarkGreen{22, 112, 64};
inline constexpr Colour kMagenta{204, 30, 150};
inline constexpr Colour kDarkGrey{88, 88, 96};
inline constexpr Colour kWhite{255, 255, 255};

}  // namespace tr::ink
