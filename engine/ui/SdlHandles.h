/*
 * One deleter, overloaded per SDL type, gives each unique_ptr alias its matching release call.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace engine {

// Owning handles of SDL objects.
struct SdlDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  // Must run before the texture's renderer is destroyed, as that frees its textures too.
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;

}  // namespace engine
