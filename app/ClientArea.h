#pragma once

#include <SDL.h>

namespace surgery {

// Where a window's client area really is on the screen. On X11 it is asked of the server:
// after a move SDL reports the request, and window managers differ in what a requested
// position means (the frame's corner or the client's). Elsewhere, what SDL reports.
SDL_Point clientAreaPosition(SDL_Window* window);

}  // namespace surgery
