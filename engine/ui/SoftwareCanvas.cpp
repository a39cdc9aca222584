/*
 * Creates the surface first, because the renderer draws into it; if either fails, valid() is
 * false.
 */
#include "engine/ui/SoftwareCanvas.h"

namespace engine {

SoftwareCanvas::SoftwareCanvas(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
}

}  // namespace engine
