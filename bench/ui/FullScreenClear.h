#pragma once

#include <benchmark/benchmark.h>

#include "engine/ui/SoftwareCanvas.h"

// The yardstick the software drawing goals are given in: one clear of a 720 x 1280 canvas.
inline void BM_FullScreenClear(benchmark::State& state) {
  engine::SoftwareCanvas canvas(720, 1280);
  SDL_Renderer* r = canvas.renderer();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
}
