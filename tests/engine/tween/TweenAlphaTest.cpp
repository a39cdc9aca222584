/*
 * Runs alpha fades on three objects at once, one with an image and a text, one with a text and one
 * with a sprite, and compares the colours halfway, at the end and after a swing back. Thirty
 * frames make up the half second of each fade.
 */
#include "TweenFixture.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

using TweenAlphaTest = TweenTest;

TEST_F(TweenAlphaTest, FadesTheImageTextOrSpriteOfItsObject) {
  Object& title = world.createObject("Title");
  auto* image = title.add<Image>();
  auto* text = title.add<Text>();  // The image wins.
  Object& label = world.createObject("Label");
  auto* labelText = label.add<Text>();
  Object& stamp = world.createObject("Stamp");
  auto* sprite = stamp.add<SpriteRenderer>();

  TweenAlpha::begin(title, 0.5f, 1, 0);
  TweenAlpha::begin(label, 0.5f, 0, 1);
  auto& pulse = TweenAlpha::begin(stamp, 0.5f, 1, 0.5f);
  pulse.style = Tweener::Style::PingPong;
  frames(15);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-5f);
  EXPECT_EQ(text->color.a, 1);
  EXPECT_NEAR(labelText->color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(sprite->color.a, 0.75f, 1e-5f);
  frames(15);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_EQ(image->alpha(), 0);
  EXPECT_EQ(labelText->color.a, 1);
  EXPECT_EQ(sprite->color.a, 0.5f);
  // The ping-pong fade needs another 30 frames to climb from 0.5 back to 1, and it stays enabled
  // because it has no last pass.
  frames(30);
  EXPECT_EQ(sprite->color.a, 1);
  EXPECT_TRUE(pulse.enabled());
  EXPECT_EQ(TweenAlpha::of(stamp), &pulse);
  TweenAlpha::remove(stamp);
  EXPECT_EQ(TweenAlpha::of(stamp), nullptr);
}

}  // namespace
