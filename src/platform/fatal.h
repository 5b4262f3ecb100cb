// Bad data that reached a player (a missing or broken asset or room file)
// stops the game with one clear message naming the file. The backend decides
// how the message is shown; nothing continues after it.
#pragma once

#include <functional>
#include <string>

namespace tr {

// The message goes to standard error first, then to the handler (a box the
// player sees), then the game exits with status 1.
using FatalHandler = void (*)(const std::string& message);
void setFatalHandler(FatalHandler h);
[[noreturn]] void fatal(const std::string& message);

// Runs `box`, which shows a message and returns once it is closed, in a
// child process and waits for it. A box may wait for ever (no window manager
// to close it); meanwhile SIGTERM and SIGINT still end the game at once, and
// the box goes with the game however it ends, SIGKILL included.
void waitForMessageBox(const std::function<void()>& box);

}  // namespace tr
