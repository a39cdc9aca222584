// icon-png SVG SIZE PNG: draws the SVG picture as a SIZE x SIZE PNG with the rasteriser the
// game draws its sprites with, so the desktop icons look like the game's own pictures.
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icon-png SVG SIZE PNG\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size <= 0) {
    std::fprintf(stderr, "icon-png: the size is a number of pixels, not \"%s\"\n", argv[2]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!picture || picture->w != size || picture->h != size) {
    std::fprintf(stderr, "icon-png: cannot draw %s: %s\n", argv[1], SDL_GetError());
    if (picture) SDL_FreeSurface(picture);
    return 1;
  }
  const int saved = IMG_SavePNG(picture, argv[3]);
  SDL_FreeSurface(picture);
  if (saved != 0) {
    std::fprintf(stderr, "icon-png: cannot write %s: %s\n", argv[3], SDL_GetError());
    return 1;
  }
  return 0;
}
