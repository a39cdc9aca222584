#pragma once

#include <SDL.h>

#include "engine/ui/SdlHandles.h"

namespace engine {

// The headless drawing target: an ARGB8888 surface (720 x 1280 unless told otherwise) with
// SDL's software renderer on it. Needs no video device.
class SoftwareCanvas {
 public:
  explicit SoftwareCanvas(int width = 720, int height = 1280);

  SDL_Renderer* renderer() const { return renderer_.get(); }
  SDL_Surface* surface() const { return surface_.get(); }
  bool valid() const { return static_cast<bool>(renderer_); }

 private:
  SurfacePtr surface_;
  RendererPtr renderer_;
};

}  // namespace engine
