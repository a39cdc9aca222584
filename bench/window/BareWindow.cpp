// The yardstick for the game's window: a bare SDL window of the game's size with a vsynced
// renderer that clears and presents every frame (and with --copy, also copies one full-screen
// texture a frame). It prints "first frame presented" once the first frame is presented, for
// launch times measured from outside, and runs until closed or for --seconds.
//   bare_window [--copy] [--seconds S] [--frames N]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  bool copy = false;
  double seconds = 0;
  long frames = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--copy")) copy = true;
    if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atol(argv[++i]);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  constexpr int kW = 720, kH = 1280;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW,
                                        kH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return 1;
  SDL_Texture* texture = nullptr;
  if (copy) {
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
    std::vector<Uint32> pixels(static_cast<size_t>(kW) * kH, 0xff336699u);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kW * 4);
  }
  const Uint64 start = SDL_GetTicks64();
  for (long frame = 0;; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) frames = frame;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (texture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (frame == 0) {
      std::puts("first frame presented");
      std::fflush(stdout);
    }
    if (frames > 0 && frame + 1 >= frames) break;
    if (seconds > 0 && static_cast<double>(SDL_GetTicks64() - start) / 1000 >= seconds) break;
  }
  if (texture) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
