// Software drawing at 720 x 1280 of a treatment-like scene: the engine's frame against a bare
// SDL loop that copies the same textures to the same places, and against full-screen clears;
// then the same scene with 10,000 mask stamps. Goals: engine <= 1.25 x bare SDL, engine <= 10
// clears, stamps add <= 20 %.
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
#include "engine/ui/Renderer.h"
#include "engine/ui/SoftwareCanvas.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/SpriteMaskPart.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/UiComponents.h"

using namespace engine;

namespace {

// Both anchors get the same text, so they meet in one point; a stretched rectangle, such as the
// background's, has to be written out by hand.
std::string rect(Vec2 at, Vec2 size, const std::string& anchors = "[0.5, 0.5]") {
  return R"({"type": "RectTransform", "anchorMin": )" + anchors + R"(, "anchorMax": )" + anchors +
         R"(, "anchoredPosition": [)" + std::to_string(at.x) + "," + std::to_string(at.y) +
         R"(], "sizeDelta": [)" + std::to_string(size.x) + "," + std::to_string(size.y) + "]}";
}

// `extra` is pasted straight after the sprite's closing quote, so it must bring its own leading
// comma; `children` is a comma-joined list of objects without brackets. Nothing is escaped: the
// strings passed in must hold no quotes or backslashes.
std::string image(const std::string& name, Vec2 at, Vec2 size, const std::string& sprite,
                  const std::string& extra = "", const std::string& children = "") {
  return R"({"name": ")" + name + R"(", "components": [)" + rect(at, size) +
         R"(, {"type": "Image", "sprite": ")" + sprite + "\"" + extra + R"(}], "children": [)" +
         children + "]}";
}

// Joins the canvas's children in `c` and wraps them at the end. Each piece brings its own trailing
// comma, and the last label leaves it out, so anything new has to go in before the labels.
std::string treatmentScene() {
  std::string c;
  c += R"({"name": "Background", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
      "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "sprite": "Common/background"}]},)";
  c += image("Patient", {0, 170}, {520, 700}, "Common/Injury4/Char_2/char_normal") + ",";
  // The one picture with a maskInteraction. It shares the position 0, 4 with the Mask object
  // below, whose child Bites starts empty and is filled with stamps by Bench.
  c += image("Lips", {0, 4}, {150, 90}, "Nose/CottonColor", R"(, "maskInteraction": 1)") + ",";
  c += R"({"name": "Mask", "components": [{"type": "SpriteMask", "size": [300, 200]}],
      "position": [0, 4], "children": [{"name": "Bites"}]},)";
  const char* trays[10] = {"CottonTray",  "InjectionTray",  "KnifeTray", "LensTray",
                           "LaserTray",   "DropperTray",    "BpTray",    "NeedleTray",
                           "BandageTray", "ThermometerTray"};
  // Two rows of five: i = 7 is column 2 of row 1, so x = -270 + 270 = 0 and y = -380 - 130 = -510.
  for (int i = 0; i < 10; ++i) {
    const Vec2 at{-270.0f + 135 * static_cast<float>(i % 5),
                  -380.0f - 130 * static_cast<float>(i / 5)};
    c += image(trays[i], at, {140, 110}, std::string("Tools/") + trays[i]) + ",";
  }
  c += image("ArrowHint", {-270, -270}, {70, 90}, "Hints/Arrow") + ",";
  c += image("CircleHint", {0, 120}, {120, 120}, "Hints/Circle") + ",";
  c += image("PointHandHint", {60, 60}, {90, 100}, "Hints/PointHand") + ",";
  // Two columns of five labels, filled row by row: i = 9 lands at x = 200, y = 600 - 160 = 440.
  for (int i = 0; i < 10; ++i) {
    c += R"({"name": "Text)" + std::to_string(i) + R"(", "components": [)" +
         rect({-200.0f + 400 * static_cast<float>(i % 2), 600.0f - 40 * static_cast<float>(i / 2)},
              {300, 36}) +
         R"(, {"type": "Text", "fontSize": 24, "text": "Label number )" + std::to_string(i) +
         R"("}]})" + (i < 9 ? "," : "");
  }
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform",
      "sizeDelta": [720, 1280]}], "children": [)" +
         c + "]}]}";
}

// A world with the scene loaded, drawn headless.
struct Bench {
  // The order counts: the component types are registered and the scene file is written before the
  // scene is loaded, and the stamps need its Bites object as their parent.
  Bench(int stamps) {
    registerCoreComponents(registry);
    registerUiComponents(registry);
    world.log().setEcho(true, false);
    std::filesystem::create_directories(dir);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk when loadSceneNow asks for it.
    std::ofstream(dir / "treatment.json") << treatmentScene();
    // The world takes ownership of the renderer; the pointer kept here is borrowed and good only
    // while the world lives.
    renderer =
        &world.addSystem(std::make_unique<Renderer>(world, canvas.renderer(), canvas.surface()));
    world.loadSceneNow("treatment");
    Object* bites = world.findAny("Bites");
    // Spreads the stamps over x -60..60 and y -26..34. 97 and 89 share no factor, so a position
    // comes back only after 97 x 89 = 8,633 stamps; of 10,000, the last 1,367 lie on earlier ones.
    // Stamp 100 has remainders 3 and 11: x = -56.25, y = -18.5.
    for (int i = 0; i < stamps; ++i) {
      Object& bite = world.createObject("BiteNew", bites);
      bite.setPosition({-60.0f + 120.0f * static_cast<float>(i % 97) / 96,
                        -26.0f + 60.0f * static_cast<float>(i % 89) / 88, 0});
      bite.add<SpriteMaskPart>();
      bite.add<SpriteRenderer>()->setSprite({"Effects/Sparkle"});
      SpriteMask::refresh(bite);
    }
    for (int i = 0; i < 3; ++i) renderer->render();  // every texture made
  }
  // Runs before the members are destroyed, so the world is still alive here. The error_code form
  // keeps a failed removal from throwing out of a destructor.
  ~Bench() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Declared before the world so that it is destroyed after it: the world's renderer was given
  // this canvas's SDL renderer and surface.
  SoftwareCanvas canvas{720, 1280};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "surgery-ui-bench";
  ComponentRegistry registry;
  SettingsStore settings;
  World world{registry, settings, {SURGERY_ASSET_DIR, {dir}}};
  Renderer* renderer = nullptr;
};

// A frame in which nothing changed: the kept drawing is shown as it is.
void BM_EngineFrame(benchmark::State& state) {
  // Built ahead of the loop, so loading, stamping and the first three frames are not in the
  // measured time.
  Bench b(static_cast<int>(state.range(0)));
  for (auto _ : state) b.renderer->render();
}
// The arguments become part of the benchmark's name, and RatioReporter looks up "BM_EngineFrame/8"
// by that text; with another value there it would find 0.
BENCHMARK(BM_EngineFrame)->Arg(8)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every frame drawn whole, as a scene's first frame is: what the goals compare with SDL. The
// second argument is the drawing threads (0: the game's choice; 1: the game's thread alone).
void BM_EngineFrameWhole(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  if (state.range(1) > 0) b.renderer->setDrawingThreads(static_cast<unsigned>(state.range(1)));
  for (auto _ : state) {
    // Needed in every round: without it the scene, which never changes, would be timed as a kept
    // drawing.
    b.renderer->redrawAll();
    b.renderer->render();
  }
}
// RatioReporter reads all three by name: /8/0 is the base, /10000/0 the cost of stamps, /8/1 the
// single thread.
BENCHMARK(BM_EngineFrameWhole)
    ->Args({8, 0})
    ->Args({10000, 0})
    ->Args({8, 1})
    ->Unit(benchmark::kMicrosecond);

// Records what the engine draws in one frame with 8 stamps, then replays that list with plain SDL
// calls, so both sides handle the same pictures. `b` has to outlive the loop because the list
// points at textures.
void BM_BareSdlCopies(benchmark::State& state) {
  Bench b(8);
  b.renderer->setRecording(true);
  b.renderer->render();
  const auto copies = b.renderer->recorded();
  // The replay must go through this same renderer: an SDL texture can be drawn only by the
  // renderer that created it.
  SDL_Renderer* r = b.canvas.renderer();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const auto& c : copies) {
      if (!c.texture) {  // a picture of one colour, filled
        // At alpha 255 blending would give the same colour, so the fill skips it.
        SDL_SetRenderDrawBlendMode(r, c.mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.mod.r, c.mod.g, c.mod.b, c.mod.a);
        SDL_RenderFillRect(r, &c.dst);
        continue;
      }
      // Colour, alpha and blend mode stay with a texture until changed, so they are set before
      // each copy; two copies may share a texture and differ in them.
      SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
      SDL_SetTextureAlphaMod(c.texture, c.mod.a);
      SDL_SetTextureBlendMode(c.texture, c.blend);
      SDL_RenderCopy(r, c.texture, &c.src, &c.dst);
    }
  }
  state.counters["copies"] = static_cast<double>(copies.size());
}
BENCHMARK(BM_BareSdlCopies)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_FullScreenClear)->Unit(benchmark::kMicrosecond);

// Prints the ratios that the goals are about after the usual table.
class RatioReporter : public TimesReporter {
 public:
  // The ratios are plain quotients of CPU times, which holds because all the benchmarks read here
  // are registered in microseconds.
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double kept = cpu("BM_EngineFrame/8");
    const double engine = cpu("BM_EngineFrameWhole/8/0");
    const double stamps = cpu("BM_EngineFrameWhole/10000/0"),
                 alone = cpu("BM_EngineFrameWhole/8/1");
    const double bare = cpu("BM_BareSdlCopies"), clear = cpu("BM_FullScreenClear");
    // A command-line filter can leave benchmarks out, and their time is then 0; without these
    // three there is no ratio to print.
    if (engine <= 0 || bare <= 0 || clear <= 0) return;
    std::printf("engine frame drawn whole / bare SDL copies: %.2f (goal <= 1.25)\n", engine / bare);
    std::printf("engine frame drawn whole / full-screen clear: %.1f (goal <= 10)\n",
                engine / clear);
    if (alone > 0)
      std::printf("on the game's thread alone: %.2f of bare SDL copies, %.1f clears\n",
                  alone / bare, alone / clear);
    // 1,200 against 1,000 microseconds prints +20.0 %.
    std::printf("10,000 stamps add to a frame drawn whole: %+.1f %% (goal <= 20 %%)\n",
                (stamps / engine - 1) * 100);
    if (kept > 0)
      std::printf("a frame where nothing changed / full-screen clear: %.2f\n", kept / clear);
  }
};

}  // namespace

// Initialize comes first because it reads the benchmark flags, filters included, that the run
// obeys.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
