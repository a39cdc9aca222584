#include <SDL_image.h>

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

}  // namespace

// Every component in one scene, drawn headless and compared with the stored picture. Set
// UPDATE_REFERENCE=1 to write the picture again after a deliberate change of the look.
TEST_F(UiTest, TheGalleryLooksAsStored) {
  registerAudioComponents(registry);
  world.random().seed(1);
  world.setBuildList({});
  std::filesystem::copy_file(kDir / "scenes" / "gallery.json", sceneDir / "gallery.json",
                             std::filesystem::copy_options::overwrite_existing);
  renderer();
  input();
  world.loadSceneNow("gallery");
  part<SkinnedMeshRenderer>("Patient").setBlendShapeWeight(0, 100);
  for (int i = 0; i < 12; ++i) {
    Object& bite = world.createObject("BiteNew", world.findAny("Bites"));
    bite.setPosition({-44.0f + 8 * i, -34.0f + 4 * (i % 3), 0});
    bite.add<SpriteMaskPart>();
    bite.add<SpriteRenderer>()->setSprite({"Test/Dot"});
    SpriteMask::refresh(bite);
  }
  frames(12, true);

  const auto shot = std::filesystem::temp_directory_path() / "gallery-actual.png";
  ASSERT_TRUE(renderer().screenshot(shot));
  const auto reference = kDir / "reference" / "gallery.png";
  if (std::getenv("UPDATE_REFERENCE"))
    std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);

  SurfacePtr got(IMG_Load(shot.string().c_str()));
  SurfacePtr want(IMG_Load(reference.string().c_str()));
  ASSERT_TRUE(got && want) << "run with UPDATE_REFERENCE=1 to write " << reference;
  SurfacePtr a(SDL_ConvertSurfaceFormat(got.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  SurfacePtr b(SDL_ConvertSurfaceFormat(want.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  ASSERT_EQ(a->w, b->w);
  ASSERT_EQ(a->h, b->h);
  constexpr int kTolerance = 6;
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
        if (std::abs(d) > kTolerance) {
          ++off;
          break;
        }
      }
    }
  }
  EXPECT_EQ(off, 0) << "pixels differ from " << reference << "; this run drew " << shot;
}
