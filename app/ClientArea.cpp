/*
 * Finds where a window's client area lies on the screen, by asking the X server where it can and
 * by SDL's own figure otherwise.
 */
#include "app/ClientArea.h"

#include <SDL_syswm.h>

#ifdef SURGERY_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace surgery {

SDL_Point clientAreaPosition(SDL_Window* window) {
  SDL_Point at{0, 0};
#ifdef SURGERY_HAVE_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    ::Window child = 0;
    // Lets the server handle requests still queued, such as a move, before the position is asked.
    XSync(display, False);
    if (XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0,
                              &at.x, &at.y, &child))
      return at;
  }
#endif
  SDL_GetWindowPosition(window, &at.x, &at.y);
  return at;
}

}  // namespace surgery
