// Whether a window manager runs that answers the desktop's fullscreen
// request. On a bare X server (a kiosk, a virtual display) nobody does: SDL
// then believes its window fills the screen while it keeps its size, and the
// view is cropped, so fullscreen there is a borderless window the size of
// the screen instead.
#pragma once

struct SDL_Window;

namespace tr {

bool windowManagerRuns(SDL_Window* window);

}  // namespace tr
