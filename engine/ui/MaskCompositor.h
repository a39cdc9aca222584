#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/ui/SdlHandles.h"

namespace engine {

class Component;
class SpriteLibrary;
class SpriteMask;

// Masked pictures: a sprite's pixels with their alpha cut by the coverage of one or more
// sprite masks, kept as a texture per picture. Only the part that a new stamp touches is
// worked out again, so the cost of a frame does not grow with the number of stamps.
class MaskCompositor {
 public:
  explicit MaskCompositor(SDL_Renderer* renderer) : renderer_(renderer) {}

  // `pixelToCanvas` maps the picture's pixels (w x h, y down) to canvas units. `inside`: the
  // picture shows where the masks cover, else where they do not. The picture is tinted by
  // `tint` (colour and alpha) as it is composited, so that it is copied as it is.
  SDL_Texture* get(const Component& content, std::string_view path, int w, int h,
                   const Affine2& pixelToCanvas, const std::vector<const SpriteMask*>& masks,
                   bool inside, SpriteLibrary& sprites, std::uint64_t frame,
                   SDL_Color tint = {255, 255, 255, 255});
  // Marks the picture of `content` as shown in `frame` (kept, not drawn again).
  void touch(const Component& content, std::uint64_t frame) {
    if (const auto it = entries_.find(&content); it != entries_.end()) it->second.used = frame;
  }
  void purge(std::uint64_t frame, std::uint64_t maxAge);
  void clear() { entries_.clear(); }
  // Pixels worked out since the start (tests of the partial updates).
  std::uint64_t pixelsComposited() const { return composited_; }

 private:
  struct MaskState {
    const SpriteMask* mask = nullptr;
    std::uint64_t version = 0;
    Affine2 toBuffer;
  };
  struct Entry {
    std::weak_ptr<const Component> owner;
    std::string path;
    int w = 0, h = 0;
    bool inside = true;
    SDL_Color tint{255, 255, 255, 255};
    std::vector<MaskState> masks;
    SurfacePtr pixels;
    TexturePtr texture;
    std::uint64_t used = 0;
  };

  void composite(Entry& e, const SDL_Surface& source, int x0, int y0, int x1, int y1);

  SDL_Renderer* renderer_;
  std::unordered_map<const Component*, Entry> entries_;
  std::uint64_t composited_ = 0;
};

}  // namespace engine
