#include <gtest/gtest.h>

#include <cstdint>

#include "engine/ui/SoftwareCanvas.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextureCache.h"

// Which pictures the texture cache keeps, lets go of or shelves, as the renderer's purges and
// scene loads ask it to. "Dot" is a white disc (shelvable: large enough and not one colour),
// "Red" and "Blue" are squares of one colour.

namespace {

using engine::TextureCache;

constexpr std::uint64_t kMaxAge = 300;

class TextureCacheTest : public ::testing::Test {
 protected:
  TextureCacheTest() { sprites.addDirectory(TEST_UI_DIR "/sprites"); }

  bool made(const char* path, int w, int h) const { return cache.peek(path, w, h) != nullptr; }
  bool textured(const char* path, int w, int h) const {
    const TextureCache::Entry* e = cache.peek(path, w, h);
    return e && e->texture;
  }
  bool shelved(const char* path, int w, int h) const {
    const TextureCache::Entry* e = cache.peek(path, w, h);
    return e && !e->texture && !e->shelved.empty();
  }
  // The picture's pixel at (x, y) of its raster, as drawn onto the canvas.
  std::uint32_t pixelOf(TextureCache::Entry& e, int x, int y) {
    SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 0);
    SDL_RenderClear(canvas.renderer());
    const SDL_Rect dst{e.content.x, e.content.y, e.content.w, e.content.h};
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(canvas.renderer(), e.texture.get(), nullptr, &dst);
    SDL_RenderFlush(canvas.renderer());
    const SDL_Surface* s = canvas.surface();
    return static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
  }

  engine::SoftwareCanvas canvas{128, 128};
  engine::SpriteLibrary sprites;
  TextureCache cache{canvas.renderer(), sprites};
};

}  // namespace

TEST_F(TextureCacheTest, PicturesNotDrawnForTheirAgeGoAndRecentOnesStay) {
  cache.get("Test/Red", 10, 10, 1);
  cache.get("Test/Blue", 10, 10, 250);
  cache.purge(1 + kMaxAge + 1, kMaxAge);
  EXPECT_FALSE(made("Test/Red", 10, 10)) << "last drawn more than the age ago";
  EXPECT_TRUE(textured("Test/Blue", 10, 10)) << "drawn recently";

  // Drawing a picture again makes it young again.
  cache.get("Test/Blue", 10, 10, 500);
  cache.purge(500 + kMaxAge, kMaxAge);
  EXPECT_TRUE(textured("Test/Blue", 10, 10));
}

TEST_F(TextureCacheTest, PinnedAndKeptPicturesAreShelvedAndComeBackExactly) {
  cache.setPinning(true);
  TextureCache::Entry& pinned = cache.get("Test/Dot", 80, 80, 1);
  cache.setPinning(false);
  const std::uint32_t centre = pixelOf(pinned, 40, 40), corner = pixelOf(pinned, 2, 2);
  cache.setKeeping(true);
  cache.get("Test/Dot", 96, 96, 1);
  cache.setKeeping(false);

  // Purges shelve about a megabyte of texture each, so a few may be needed.
  for (std::uint64_t frame = 1000; frame < 1010; ++frame) cache.purge(frame, kMaxAge);
  EXPECT_TRUE(shelved("Test/Dot", 80, 80)) << "a pinned picture is shelved, not let go";
  EXPECT_TRUE(shelved("Test/Dot", 96, 96)) << "a kept picture is shelved, not let go";
  EXPECT_GT(cache.shelvedBytes(), 0u);

  TextureCache::Entry& back = cache.get("Test/Dot", 80, 80, 1011);
  ASSERT_TRUE(back.texture) << "asked for again, its texture is made from its runs";
  EXPECT_EQ(pixelOf(back, 40, 40), centre);
  EXPECT_EQ(pixelOf(back, 2, 2), corner);
}

TEST_F(TextureCacheTest, ASceneLoadLetsGoOfWhatItDoesNotPin) {
  cache.get("Test/Blue", 10, 10, 1);  // the last scene's
  cache.setKeeping(true);
  cache.get("Test/Dot", 80, 80, 1);  // an ad's, kept for good
  cache.setKeeping(false);
  cache.setPinning(true);
  cache.get("Test/Red", 10, 10, 1);  // what the loading scene shows
  cache.setPinning(false);

  cache.purgeUnpinned();
  EXPECT_FALSE(made("Test/Blue", 10, 10)) << "drawn a moment ago, but by the last scene";
  EXPECT_TRUE(textured("Test/Red", 10, 10)) << "pinned by the loading scene";
  EXPECT_TRUE(shelved("Test/Dot", 80, 80)) << "kept for good, not shown now";
}

TEST_F(TextureCacheTest, AFreshPinningLetsTheLastScenesPicturesAge) {
  cache.setPinning(true);
  cache.get("Test/Red", 10, 10, 1);
  cache.setPinning(false);
  cache.setPinning(true, /*fresh=*/true);
  cache.get("Test/Blue", 10, 10, 2);
  cache.setPinning(false);

  cache.purgeUnpinned();
  EXPECT_FALSE(made("Test/Red", 10, 10));
  EXPECT_TRUE(textured("Test/Blue", 10, 10));
}

TEST_F(TextureCacheTest, EveryPixelSizeIsAPictureOfItsOwn) {
  // Width and height both tell pictures apart: a banner drawn from a raster of another height
  // would be stretched.
  const struct { int w, h; } sizes[] = {{40, 20}, {40, 30}, {30, 20}};
  for (const auto& s : sizes) {
    TextureCache::Entry& e = cache.get("Test/Dot", s.w, s.h, 1);
    EXPECT_EQ(e.w, s.w);
    EXPECT_EQ(e.h, s.h);
  }
  EXPECT_EQ(cache.size(), 3u);
  for (const auto& s : sizes) {
    const TextureCache::Entry* e = cache.peek("Test/Dot", s.w, s.h);
    ASSERT_NE(e, nullptr) << s.w << " x " << s.h;
    EXPECT_EQ(e->h, s.h);
  }
}

TEST_F(TextureCacheTest, GenerationMovesWhenAPictureIsMadeOrLetGo) {
  const std::uint64_t start = cache.generation();
  cache.get("Test/Red", 10, 10, 1);
  const std::uint64_t afterMade = cache.generation();
  EXPECT_NE(afterMade, start);
  cache.get("Test/Red", 10, 10, 2);
  EXPECT_EQ(cache.generation(), afterMade) << "the same picture asked for again changes nothing";
  cache.purge(2 + kMaxAge + 1, kMaxAge);
  EXPECT_NE(cache.generation(), afterMade);
}
