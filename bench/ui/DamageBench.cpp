// Software drawing at 720 x 1280 of N small pictures, N = 100, 1,000 and 10,000, still (nothing
// changed since the frame before) and moving (every one a pixel a frame): what finding and
// merging the changed areas costs as the work grows. Goals: moving, 10,000 costs at most 12
// times 1,000, and 100 costs less than 1,000; each in full-screen clears.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/ui/FullScreenClear.h"
#include "bench/ui/TimesReporter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/SoftwareCanvas.h"
#include "engine/ui/UiComponents.h"

using namespace engine;

namespace {

std::string nameOf(int i) {
  std::string name(1, 'P');
  name += std::to_string(i);
  return name;
}

// N pictures of 24 x 24 spread over the canvas in a grid, overlapping when there are many.
std::string picturesScene(int n) {
  const int columns = n <= 100 ? 10 : n <= 1000 ? 32 : 100;
  const int rows = (n + columns - 1) / columns;
  std::string c;
  for (int i = 0; i < n; ++i) {
    const float x =
        -340.0f + 680.0f * static_cast<float>(i % columns) / static_cast<float>(columns - 1);
    const float y = -620.0f + 1240.0f * static_cast<float>(i / columns) /
                                  static_cast<float>(std::max(1, rows - 1));
    c += R"({"name": ")" + nameOf(i) +
         R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" +
         std::to_string(x) + "," + std::to_string(y) +
         R"(], "sizeDelta": [24, 24]}, {"type": "Image", "sprite": "Hints/Circle"}]})" +
         (i + 1 < n ? "," : "");
  }
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform",
      "sizeDelta": [720, 1280]}], "children": [)" +
         c + "]}]}";
}

struct Pictures {
  explicit Pictures(int n) {
    registerCoreComponents(registry);
    registerUiComponents(registry);
    world.log().setEcho(true, false);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "pictures.json") << picturesScene(n);
    renderer =
        &world.addSystem(std::make_unique<Renderer>(world, canvas.renderer(), canvas.surface()));
    renderer->setDrawingThreads(1);
    world.loadSceneNow("pictures");
    for (int i = 0; i < n; ++i)
      if (Object* o = world.findAny(nameOf(i))) moving.push_back(o->get<RectTransform>());
    for (int i = 0; i < 3; ++i) renderer->render();  // every texture made
  }
  ~Pictures() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Every picture a pixel to the side and back, frame by frame.
  void move() {
    step = -step;
    for (RectTransform* t : moving) t->setAnchoredPosition(t->anchoredPosition() + Vec2{step, 0});
  }

  SoftwareCanvas canvas{720, 1280};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "surgery-damage-bench";
  ComponentRegistry registry;
  SettingsStore settings;
  World world{registry, settings, {SURGERY_ASSET_DIR, {dir}}};
  Renderer* renderer = nullptr;
  std::vector<RectTransform*> moving;
  float step = 1;
};

// The second argument: 1 when every picture moves each frame.
void BM_Pictures(benchmark::State& state) {
  Pictures p(static_cast<int>(state.range(0)));
  const bool moving = state.range(1) != 0;
  for (auto _ : state) {
    if (moving) p.move();
    p.renderer->render();
  }
}
BENCHMARK(BM_Pictures)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->ArgNames({"n", "moving"})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_FullScreenClear)->Unit(benchmark::kMicrosecond);

class ClearsReporter : public TimesReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double clear = cpu("BM_FullScreenClear");
    if (clear <= 0) return;
    for (const char* kind : {"still", "moving"}) {
      std::printf("%s:", kind);
      for (const int n : {100, 1000, 10000})
        std::printf(
            "  N = %d: %.2f clears", n,
            cpu("BM_Pictures/n:" + std::to_string(n) + "/moving:" + (kind[0] == 'm' ? "1" : "0")) /
                clear);
      std::printf("\n");
    }
    const double m100 = cpu("BM_Pictures/n:100/moving:1"), m1k = cpu("BM_Pictures/n:1000/moving:1"),
                 m10k = cpu("BM_Pictures/n:10000/moving:1");
    if (m1k > 0)
      std::printf("moving: 10,000 / 1,000 = %.2f (goal <= 12); 100 / 1,000 = %.2f (goal < 1)\n",
                  m10k / m1k, m100 / m1k);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ClearsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
