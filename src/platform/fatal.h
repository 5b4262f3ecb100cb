// Bad data that reached a player (a missing or broken asset or room file)
// stops the game with one clear message naming the file. The backend decides
// how the message is shown; nothing continues after it.
#pragma once

#include <string>

namespace tr {

using FatalHandler = void (*)(const std::string& message);
void setFatalHandler(FatalHandler h);
[[noreturn]] void fatal(const std::string& message);

}  // namespace tr
