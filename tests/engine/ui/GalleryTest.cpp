#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "UiFixture.h"
#include "engine/audio/AudioComponents.h"
#include "engine/ui/SkinnedMeshRenderer.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/SpriteMaskPart.h"
#include "engine/ui/SpriteRenderer.h"

using namespace engine;

namespace {

const std::filesystem::path kDir = TEST_UI_DIR;

// Pixels of two pictures of the same size whose colour differs by more than `tolerance` in a
// channel.
int differing(SDL_Surface* first, SDL_Surface* second, int tolerance) {
  SurfacePtr a(SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_ARGB8888, 0));
  SurfacePtr b(SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_ARGB8888, 0));
  if (a->w != b->w || a->h != b->h) return a->w * a->h;
  int off = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(a->pixels) +
                                                            y * a->pitch);
    const auto* rb = reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(b->pixels) +
                                                            y * b->pitch);
    for (int x = 0; x < a->w; ++x) {
      for (int shift : {0, 8, 16}) {
        const int d =
            static_cast<int>((ra[x] >> shift) & 0xff) - static_cast<int>((rb[x] >> shift) & 0xff);
        if (std::abs(d) > tolerance) {
          ++off;
          break;
        }
      }
    }
  }
  return off;
}

}  // namespace

class GalleryTest : public UiTest {
 protected:
  GalleryTest() {
    registerAudioComponents(registry);
    std::filesystem::copy_file(kDir / "scenes" / "gallery.json", sceneDir / "gallery.json",
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Loads the gallery into `w`, stamps the lips and lets 12 frames go by.
  static void run(World& w, Renderer& r) {
    r.addSpriteDirectory(kDir / "sprites");
    w.random().seed(1);
    w.loadSceneNow("gallery");
    w.findAny("Patient")->get<SkinnedMeshRenderer>()->setBlendShapeWeight(0, 100);
    for (int i = 0; i < 12; ++i) {
      Object& bite = w.createObject("BiteNew", w.findAny("Bites"));
      bite.setPosition(
          {-44.0f + 8 * static_cast<float>(i), -34.0f + 4 * static_cast<float>(i % 3), 0});
      bite.add<SpriteMaskPart>();
      bite.add<SpriteRenderer>()->setSprite({"Test/Dot"});
      SpriteMask::refresh(bite);
    }
    for (int i = 0; i < 12; ++i) w.frame(kFrame, true);
  }
};

// Every component in one scene, drawn headless and compared with the stored picture. Set
// UPDATE_REFERENCE=1 to write the picture again after a deliberate change of the look.
TEST_F(GalleryTest, TheGalleryLooksAsStored) {
  input();
  run(world, renderer());

  const auto shotDir = uniqueTempDir("gallery");
  std::filesystem::create_directories(shotDir);
  const auto shot = shotDir / "gallery-actual.png";
  ASSERT_TRUE(renderer().screenshot(shot));
  const auto reference = kDir / "reference" / "gallery.png";
  if (std::getenv("UPDATE_REFERENCE"))
    std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);

  SurfacePtr got(IMG_Load(shot.string().c_str()));
  SurfacePtr want(IMG_Load(reference.string().c_str()));
  ASSERT_TRUE(got && want) << "run with UPDATE_REFERENCE=1 to write " << reference;
  const int off = differing(got.get(), want.get(), 6);
  EXPECT_EQ(off, 0) << "pixels differ from " << reference << "; this run drew " << shot;
}

// A window's accelerated renderer (the offscreen video driver's OpenGL here) draws what the
// headless canvas draws: unscaled copies are exact; turned pictures and the edges of radial
// fills may differ a little.
TEST_F(GalleryTest, AWindowShowsWhatTheHeadlessCanvasShows) {
#if defined(__SANITIZE_ADDRESS__)
  // The GL driver is loaded and unloaded by SDL; what it keeps shows as leaks of an unknown
  // module that no suppression can name.
  GTEST_SKIP() << "not under the address sanitizer";
#endif
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("gallery", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
  SDL_Renderer* accelerated =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!accelerated) {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no accelerated renderer: " << SDL_GetError();
  }
  SurfacePtr windowed;
  {
    World other(registry, settings, {SURGERY_ASSET_DIR, {sceneDir}});
    other.log().setEcho(false, false);
    auto& r = other.addSystem(std::make_unique<Renderer>(other, accelerated));
    run(other, r);
    r.render();
    windowed = r.capture();
  }
  SDL_DestroyRenderer(accelerated);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  run(world, renderer());
  renderer().render();
  SurfacePtr headless = renderer().capture();
  ASSERT_TRUE(windowed && headless);
  const int off = differing(windowed.get(), headless.get(), 6);
  EXPECT_LT(off, 720 * 1280 / 500) << "more than 0.2 % of the pixels differ";
  std::printf("windowed and headless differ in %d pixels\n", off);
}
