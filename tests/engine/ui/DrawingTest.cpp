#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

std::string image(const std::string& name, Vec2 at, Vec2 size, const std::string& fields) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform",
      "anchoredPosition": [)" +
         std::to_string(at.x) + "," + std::to_string(at.y) + R"(], "sizeDelta": [)" +
         std::to_string(size.x) + "," + std::to_string(size.y) + R"(]}, {"type": "Image")" +
         (fields.empty() ? "" : ", " + fields) + "}]}";
}

constexpr std::uint32_t kRed = 0xff0000, kBlack = 0x000000;

}  // namespace

TEST_F(UiTest, CrossFadesRunInRealTimeWhileTheTimeScaleIsZero) {
  loadScene(canvasScene(image("Hint", {0, 0}, {100, 100}, "") + "," +
                        image("Later", {0, 0}, {100, 100}, R"("enabled": false)")));
  frames(1);
  world.setTimeScale(0);
  const double scaled = world.time().time;
  auto& hint = part<Image>("Hint");
  hint.crossFadeAlpha(0, 1);
  part<Image>("Later").crossFadeAlpha(0.2f, 1);  // hidden while it fades
  frames(30);
  EXPECT_NEAR(hint.alpha(), 0.5f, 0.02f);
  EXPECT_TRUE(hint.fading());
  frames(31);
  EXPECT_FLOAT_EQ(hint.alpha(), 0);
  EXPECT_FALSE(hint.fading());
  EXPECT_EQ(world.time().time, scaled) << "no scaled time went by";

  part<Image>("Later").setEnabled(true);
  frames(1);
  EXPECT_FLOAT_EQ(part<Image>("Later").alpha(), 0.2f) << "the fade went on while hidden";

  hint.crossFadeAlpha(0.7f, 0);  // 0 s sets at once
  EXPECT_FLOAT_EQ(hint.alpha(), 0.7f);
  hint.color.a = 0.5f;
  EXPECT_FLOAT_EQ(hint.alpha(), 0.35f);
}

TEST_F(UiTest, FilledImagesShowTheirFractionFromTheirOrigin) {
  struct Case {
    const char* name;
    int method, origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> filled, empty;  // points relative to the image's centre (200 x 200)
  };
  const Case cases[] = {
      {"left half", 1, 0, true, 0.5f, {{-80, 0}, {-10, 90}}, {{10, 0}, {80, -90}}},
      {"right quarter", 1, 1, true, 0.25f, {{80, 0}}, {{40, 0}, {-80, 0}}},
      {"bottom quarter", 2, 0, true, 0.25f, {{0, -80}}, {{0, -40}, {0, 80}}},
      {"top half", 2, 1, true, 0.5f, {{0, 80}, {-90, 10}}, {{0, -10}, {0, -80}}},
      {"radial from the top, clockwise", 3, 2, true, 0.25f, {{50, 50}}, {{-50, 50}, {50, -50}}},
      {"radial from the top, counter-clockwise",
       3,
       2,
       false,
       0.25f,
       {{-50, 50}},
       {{50, 50}, {-50, -50}}},
      {"radial from the bottom, three quarters",
       3,
       0,
       true,
       0.75f,
       {{-50, -50}, {-50, 50}, {50, 50}},
       {{50, -50}}},
      {"empty", 1, 0, true, 0, {}, {{0, 0}, {-90, 0}}},
  };
  std::string children;
  Vec2 at{-200, 400};
  for (const Case& c : cases) {
    if (!children.empty()) children += ",";
    children += image(c.name, at, {200, 200},
                      R"("sprite": "Test/Red", "fillMethod": )" + std::to_string(c.method) +
                          R"(, "fillOrigin": )" + std::to_string(c.origin) +
                          R"(, "fillClockwise": )" + (c.clockwise ? "true" : "false") +
                          R"(, "fillAmount": )" + std::to_string(c.amount));
    at = at.x > 0 ? Vec2{-200, at.y - 250} : Vec2{200, at.y};
  }
  loadScene(canvasScene(children));
  draw();
  for (const Case& c : cases) {
    const Vec2 centre = object(c.name).localPosition().xy();
    for (Vec2 p : c.filled) EXPECT_EQ(colourAt(centre + p), kRed) << c.name;
    for (Vec2 p : c.empty) EXPECT_EQ(colourAt(centre + p), kBlack) << c.name;
  }
}

TEST_F(UiTest, AMissingSpriteDrawsAPlaceholderAndWarnsOnce) {
  loadScene(canvasScene(image("A", {0, 0}, {160, 160}, R"("sprite": "Nowhere/Thing")") + "," +
                        image("B", {0, 300}, {80, 80}, R"("sprite": "Nowhere/Thing")")));
  draw();
  draw();
  size_t warnings = 0;
  for (const auto& line : world.log().lines())
    if (line.find("Nowhere/Thing") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1u);
  // Magenta and black checks of 8 pixels.
  EXPECT_EQ(colourAt({-76, 76}), 0xff00ffu);
  EXPECT_EQ(colourAt({-68, 76}), 0x000000u);
  EXPECT_EQ(colourAt({-36, 276}), 0xff00ffu);
}

TEST_F(UiTest, ImagesKeepTheirAspectTakeTheirColourAndButtonsShowTheirState) {
  loadScene(canvasScene(
      image("Kept", {0, 300}, {200, 200}, R"("sprite": "Test/Wide", "preserveAspect": true)") +
      "," + image("Tinted", {0, 0}, {100, 100}, R"("color": [0, 1, 0, 0.5])") + "," +
      R"({"name": "Off", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300]},
          {"type": "Image", "sprite": "Test/Red"}, {"type": "Button", "interactable": false}]})"));
  draw();
  EXPECT_EQ(colourAt({0, 300}), 0x00ff00u);
  EXPECT_EQ(colourAt({0, 380}), kBlack) << "above the kept aspect";
  EXPECT_EQ(colourAt({-95, 260}), 0x00ff00u);
  const std::uint32_t tinted = colourAt({0, 0});
  EXPECT_NEAR(static_cast<int>((tinted >> 8) & 0xff), 128, 1);
  EXPECT_EQ(tinted & 0xff00ffu, 0u);
  EXPECT_NEAR(static_cast<int>(colourAt({0, -300}) >> 16), 128, 1) << "disabled look";
  part<Button>("Off").interactable = true;
  draw();
  EXPECT_EQ(colourAt({0, -300}), kRed);
}

TEST_F(UiTest, TextsAreDrawnInTheirRectangleByAlignment) {
  auto text = [](const std::string& name, Vec2 at, int align) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform",
        "anchoredPosition": [)" +
           std::to_string(at.x) + "," + std::to_string(at.y) + R"(], "sizeDelta": [400, 100]},
        {"type": "Text", "text": "Hello", "color": "#ffffff", "alignment": )" +
           std::to_string(align) + "}]}";
  };
  loadScene(canvasScene(text("Left", {0, 300}, 3) + "," + text("Right", {0, 0}, 5) + "," +
                        text("Wrapped", {0, -300}, 4)));
  part<Text>("Wrapped").setText("one two three four five six seven eight nine ten");
  draw();
  // The horizontal extent of lit pixels in a band of rows.
  auto extent = [&](float y, float h) {
    float lo = 1e9f, hi = -1e9f, top = -1e9f, bottom = 1e9f;
    for (float yy = y - h; yy <= y + h; yy += 1)
      for (float x = -360; x < 360; x += 1)
        if (colourAt({x, yy}) != 0) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
          top = std::max(top, yy);
          bottom = std::min(bottom, yy);
        }
    return std::array<float, 4>{lo, hi, bottom, top};
  };
  const auto left = extent(300, 60), right = extent(0, 60), wrapped = extent(-300, 60);
  EXPECT_GE(left[0], -201);
  EXPECT_LT(left[1], 0);
  EXPECT_GT(right[0], 0);
  EXPECT_LE(right[1], 201);
  EXPECT_GE(wrapped[0], -201);
  EXPECT_LE(wrapped[1], 201);
  EXPECT_GT(wrapped[3] - wrapped[2], 60) << "wrapped onto several lines";
}

TEST_F(UiTest, BlendShapeWeightsShowTheirOverlays) {
  loadScene(canvasScene(R"({"name": "Face", "components": [{"type": "RectTransform",
      "sizeDelta": [100, 100]}, {"type": "Image", "sprite": "Test/Red"},
      {"type": "SkinnedMeshRenderer", "shapes": [{"index": 41, "sprite": "Test/Blue"}]}]})"));
  auto& mesh = part<SkinnedMeshRenderer>("Face");
  draw();
  EXPECT_EQ(colourAt({0, 0}), kRed);
  mesh.setBlendShapeWeight(41, 100);
  draw();
  EXPECT_EQ(colourAt({0, 0}), 0x0000ffu);
  mesh.setBlendShapeWeight(41, 50);
  draw();
  const std::uint32_t mixed = colourAt({0, 0});
  EXPECT_NEAR(static_cast<int>(mixed >> 16), 127, 2);
  EXPECT_NEAR(static_cast<int>(mixed & 0xff), 128, 2);
  mesh.setBlendShapeWeight(41, 250);
  EXPECT_FLOAT_EQ(mesh.blendShapeWeight(41), 100);
  EXPECT_FLOAT_EQ(mesh.blendShapeWeight(0), 0);
}

TEST_F(UiTest, StarBurstsFlyOutAndEndAndRepeatWithTheSeed) {
  const std::string scene = canvasScene(R"({"name": "StarParticles", "components": [
      {"type": "RectTransform", "anchoredPosition": [100, 50]},
      {"type": "ParticleSystem", "count": 12}]})");
  auto run = [&](std::uint64_t seed) {
    world.random().seed(seed);
    loadScene(scene);
    auto& stars = part<ParticleSystem>("StarParticles");
    stars.play();
    EXPECT_TRUE(stars.isPlaying());
    EXPECT_EQ(stars.particles().size(), 12u);
    frames(20);
    std::vector<float> xs;
    for (const auto& p : stars.particles()) xs.push_back(p.position.x);
    return xs;
  };
  const auto first = run(7);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
  auto& stars = part<ParticleSystem>("StarParticles");
  const auto& p = stars.particles().front();
  EXPECT_LT(stars.sizeOf(p), p.size) << "shrinks";
  draw();
  frames(60);
  EXPECT_FALSE(stars.isPlaying());
  EXPECT_TRUE(stars.particles().empty());
}

TEST_F(UiTest, PngSpritesAreResampledOnceToTheSizeTheyAreDrawnAt) {
  loadScene(canvasScene(image("Halves", {0, 0}, {200, 100}, R"("sprite": "Test/Halves")")));
  draw();
  EXPECT_EQ(colourAt({-80, 0}), kRed);
  EXPECT_EQ(colourAt({80, 0}), 0x0000ffu);
  const Vec2 natural = renderer().sprites().naturalSize("Test/Halves");
  EXPECT_EQ(natural, (Vec2{4, 2}));
  const size_t textures = renderer().textureCount();
  draw();
  EXPECT_EQ(renderer().textureCount(), textures) << "kept, not made again";
}

// Headless runs draw only for screenshots; what is no longer shown must still be let go.
TEST_F(UiTest, TexturesNotShownForFiveSecondsAreReleasedWhenDrawingOnlyNowAndThen) {
  loadScene(canvasScene(image("A", {-100, 0}, {200, 100}, R"("sprite": "Test/Halves")") + "," +
                        image("B", {100, 0}, {120, 60}, R"("sprite": "Test/Halves")")));
  draw();
  EXPECT_EQ(renderer().textureCount(), 2u);
  world.find("B")->setActive(false);
  frames(400);  // not drawn
  draw();
  EXPECT_EQ(renderer().textureCount(), 1u) << "B's texture is gone, A's kept";
  EXPECT_EQ(colourAt({-180, 0}), kRed);
}

// Two scenes' pictures held at once would be the most memory the game takes.
TEST_F(UiTest, LoadingASceneLetsGoOfThePicturesOnlyTheLastSceneShowed) {
  loadScene(canvasScene(image("A", {-100, 0}, {200, 100}, R"("sprite": "Test/Halves")") + "," +
                        image("B", {100, 0}, {120, 60}, R"("sprite": "Test/Red")")));
  draw();
  ASSERT_EQ(renderer().textureCount(), 2u);
  loadScene(canvasScene(image("C", {0, 0}, {200, 100}, R"("sprite": "Test/Halves")")));
  EXPECT_EQ(renderer().textureCount(), 1u) << "A's picture is C's; B's is gone before a frame";
  draw();
  EXPECT_EQ(renderer().textureCount(), 1u);
  EXPECT_EQ(colourAt({-80, 0}), kRed);
}

// A picture not on screen is held as runs of pixels, a fraction of its texture: one drawn ahead
// and not shown yet, and one not shown for five seconds. Shown again it is exactly as it was,
// and no SVG is drawn for it. Shown as it is, it is drawn from its runs with no texture made;
// faded, it needs its texture again. A is faded throughout, so that it has its texture from the
// first frame whether the workers had drawn it ahead by then or not.
TEST_F(UiTest, PicturesNotOnScreenAreHeldAsRunsAndComeBackExactly) {
  const std::string frame = R"("sprite": "Test/Frame")";
  renderer();  // there when the scene loads, to draw its pictures ahead
  loadScene(canvasScene(image("A", {-180, 0}, {300, 300}, frame + R"(, "color": [1, 1, 1, 0.9])") +
                        "," + image("B", {180, 0}, {280, 280}, frame)));
  object("B").setActive(false);
  renderer().finishPictures();  // both drawn ahead before the first frame, on any machine
  draw();
  const auto& textures = renderer().textures();
  const size_t shown = textures.textureBytes();
  EXPECT_GT(textures.shelvedBytes(), 0u) << "B, drawn ahead";
  EXPECT_LT(textures.shelvedBytes() * 10, 280u * 280 * 4);
  const std::vector<std::uint32_t> before = [&] {
    std::vector<std::uint32_t> px;
    for (int y = 340; y < 940; ++y)
      for (int x = 0; x < 360; ++x) px.push_back(pixel(x, y));
    return px;
  }();
  const auto rasterised = renderer().sprites().svgRasterisations();

  object("B").setActive(true);
  draw();
  EXPECT_EQ(colourAt({180, 0}), 0xffb347u) << "B's triangle";
  EXPECT_EQ(colourAt({180, 100}), 0xffffffu) << "B's white inside";
  EXPECT_EQ(colourAt({180, 135}), 0x3aa6b9u) << "B's border";
  EXPECT_GT(textures.shelvedBytes(), 0u) << "B, drawn from its runs";
  EXPECT_EQ(textures.textureBytes(), shown);
  object("B").get<Image>()->color.a = 0.5f;
  draw();
  EXPECT_EQ(textures.shelvedBytes(), 0u) << "B, faded: its texture is made again";
  EXPECT_GT(textures.textureBytes(), shown);
  object("B").get<Image>()->color.a = 1;

  object("A").setActive(false);
  frames(400);  // not drawn
  draw();
  EXPECT_GT(textures.shelvedBytes(), 0u) << "A, not shown for five seconds";
  EXPECT_LT(textures.textureBytes(), shown + 280u * 280 * 4);
  object("A").setActive(true);
  renderer().redrawAll();
  draw();
  std::vector<std::uint32_t> after;
  for (int y = 340; y < 940; ++y)
    for (int x = 0; x < 360; ++x) after.push_back(pixel(x, y));
  EXPECT_EQ(after, before) << "A as it was";
  EXPECT_EQ(renderer().sprites().svgRasterisations(), rasterised);
}

// A text typed out letter by letter (a patient's thanks) is a new texture each letter; they
// must not all be kept for the seconds an unused one is.
TEST_F(UiTest, ATextTypedOutLetterByLetterKeepsFewOfItsTextures) {
  loadScene(canvasScene(R"({"name": "Typed", "components": [{"type": "RectTransform",
      "sizeDelta": [700, 1000]}, {"type": "Text", "text": "", "fontSize": 44, "wrap": true,
      "color": "#ffffff", "alignment": 0}]})"));
  const std::string words = "Thank you, doctor! My nose is straight again and I can breathe. ";
  std::string typed;
  for (int i = 0; i < 360; ++i) {
    typed += words[static_cast<size_t>(i) % words.size()];
    part<Text>("Typed").setText(typed);
    frames(1);
    draw();
  }
  EXPECT_LE(renderer().texts().bytes(), TextRenderer::kMostBytes + 700u * 1000 * 4 * 60)
      << "at most one purge's worth above the bound";
  frames(60);
  draw();
  EXPECT_LE(renderer().texts().bytes(), TextRenderer::kMostBytes);
  EXPECT_NE(colourAt({-340, 490}), 0u) << "what is shown is drawn";
}

// The letters of a scene's texts, shown or not, are drawn ahead in the frames after its first
// (a dialog that comes up later finds them drawn), and a text drawn from them looks the same.
TEST_F(UiTest, TheLettersOfTextsShownLaterAreDrawnAheadAfterTheFirstFrame) {
  auto scene = [](bool shown) {
    return canvasScene(std::string(R"({"name": "Later", "active": )") + (shown ? "true" : "false") +
                       R"(, "components": [{"type": "RectTransform", "sizeDelta": [600, 80]},
        {"type": "Text", "text": "Leaving already?", "fontSize": 42, "color": "#ffffff"}]},
        {"name": "Other", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300],
        "sizeDelta": [600, 60]}, {"type": "Text", "text": "Quit", "fontSize": 30, "bold": true}]})");
  };
  renderer();  // there when the scene loads
  loadScene(scene(false));
  draw();
  EXPECT_EQ(renderer().texts().fontsToWarm(), 2u) << "the first frame is left alone";
  for (int i = 0; i < 10; ++i) draw();
  EXPECT_EQ(renderer().texts().fontsToWarm(), 0u);
  object("Later").setActive(true);
  draw();
  const auto shot = [&] {
    SDL_Surface* s = canvas_->surface();
    const auto* p = static_cast<const std::uint8_t*>(s->pixels);
    return std::vector<std::uint8_t>(p, p + s->pitch * s->h);
  };
  const auto warmed = shot();
  loadScene(scene(true));
  draw();
  EXPECT_EQ(warmed, shot()) << "drawn ahead or not, the same pixels";
}

TEST_F(UiTest, ScreenshotsAreOpaqueRgbPngsOfTheCanvasAndAFullDiskIsAnError) {
  loadScene(canvasScene(image("A", {0, 0}, {200, 100}, R"("sprite": "Test/Halves")")));
  const auto dir = uniqueTempDir("surgery-png");
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(renderer().screenshot(dir / "shot.png"));
  engine::SurfacePtr back(IMG_Load((dir / "shot.png").c_str()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 720);
  EXPECT_EQ(back->h, 1280);
  EXPECT_EQ(back->format->BytesPerPixel, 3);
  EXPECT_FALSE(renderer().screenshot("/dev/full"));
  EXPECT_FALSE(renderer().screenshot(dir / "no-such-folder" / "shot.png"));
  std::filesystem::remove_all(dir);
}

// What a solid picture hides is not drawn, and a translucent black layer over the whole canvas
// darkens what is under it instead of being blended over it: the picture is the same.
TEST_F(UiTest, HiddenPicturesAreSkippedAndAFullCanvasDimDarkensWhatIsUnderIt) {
  const std::string back = image("Back", {0, 0}, {720, 1280}, R"("sprite": "Test/Red")");
  const std::string top = image("Top", {0, 320}, {720, 640}, R"("sprite": "Test/Blue")");
  const std::string under = image("Under", {0, 300}, {200, 200}, R"("sprite": "Test/Red")");
  const std::string bottom = image("Bottom", {0, -320}, {720, 640}, R"("sprite": "Test/Blue")");
  const std::string dim = image("Dim", {0, 0}, {720, 1280}, R"("sprite": "Test/HalfBlack")");
  renderer().setRecording(true);

  // The top half covered: the background is drawn only in the bottom half, "Under" not at all.
  loadScene(canvasScene(back + "," + under + "," + top));
  draw();
  EXPECT_EQ(colourAt({0, 300}), 0x0000ffu);
  EXPECT_EQ(colourAt({0, -300}), kRed);
  ASSERT_EQ(renderer().recorded().size(), 2u) << "Back (its lower half) and Top";
  EXPECT_EQ(renderer().recorded()[0].dst.h, 640);

  // Both halves covered: nothing under them is drawn; the dim is folded into them.
  loadScene(canvasScene(back + "," + under + "," + top + "," + bottom + "," + dim));
  draw();
  EXPECT_EQ(renderer().recorded().size(), 2u) << "only Top and Bottom";
  const std::uint32_t dimmed = colourAt({0, 300});
  EXPECT_EQ(dimmed >> 8, 0u) << std::hex << dimmed;
  EXPECT_NEAR(static_cast<int>(dimmed & 0xff), 128, 2) << std::hex << dimmed;
  EXPECT_EQ(colourAt({0, -300}), dimmed);
}

TEST_F(UiTest, AHugeSpriteIsRasterisedOnlyWhereShownOrDrawsOnePlaceholderAtTheRasterLimit) {
  // 60000 x 60000 pixels would be 14 GB: past the limit nothing of that size is allocated. An SVG
  // is drawn through a window the size of the screen; a PNG is resampled whole, so it cannot be.
  struct Case {
    const char* sprite;
    bool placeholder;
  };
  for (const Case& c : {Case{"Test/Red", false}, Case{"Test/Halves", true}}) {
    SCOPED_TRACE(c.sprite);
    world.log().line("--");
    loadScene(canvasScene(
        image("Huge", {0, 0}, {60000, 60000}, std::string(R"("sprite": ")") + c.sprite + "\"")));
    draw();
    frames(3, true);
    size_t warnings = 0;
    for (auto it = world.log().lines().rbegin(); *it != "--"; ++it)
      warnings += it->find(
                      "more than the limit of 16777216 pixels a sprite may be rasterised "
                      "to") != std::string::npos;
    EXPECT_EQ(warnings, c.placeholder ? 1u : 0u);
    for (Vec2 at : {Vec2{0, 0}, Vec2{-300, 500}, Vec2{200, -400}}) {
      const std::uint32_t colour = colourAt(at);
      if (c.placeholder)  // the placeholder's magenta and black checks, over the whole screen
        EXPECT_TRUE((colour & 0x00ff00u) == 0 && (colour >> 16) == (colour & 0xffu))
            << std::hex << colour;
      else
        EXPECT_EQ(colour, 0xff0000u);
    }
  }
}

TEST_F(UiTest, APngDeclaringMoreThanTheDecodedLimitIsNotDecoded) {
  const auto dir = uniqueTempDir("sprite-bomb");
  std::filesystem::create_directories(dir / "Bomb");
  // A header claiming 50000 x 50000 pixels (10 GB decoded); the rest never gets read.
  std::string png = "\x89PNG\r\n\x1a\n";
  png += std::string("\0\0\0\x0dIHDR", 8);
  png += std::string("\0\0\xc3\x50\0\0\xc3\x50\x08\x06\0\0\0", 13);
  std::ofstream(dir / "Bomb" / "Big.png", std::ios::binary) << png;
  renderer().addSpriteDirectory(dir);
  loadScene(canvasScene(image("Bomb", {0, 0}, {100, 100}, R"("sprite": "Bomb/Big")")));
  draw();
  draw();
  size_t warnings = 0;
  for (const auto& line : world.log().lines())
    warnings +=
        line.find("Bomb/Big") != std::string::npos &&
        line.find("more than the limit of 16777216 for a decoded image") != std::string::npos;
  EXPECT_EQ(warnings, 1u);
  EXPECT_EQ(colourAt({-46, 46}), 0xff00ffu);
  std::filesystem::remove_all(dir);
}

// What stays the same at the bottom of a scene is drawn once into a layer; whatever changes
// in it, or above it, shows in the very next frame.
TEST_F(UiTest, ALayerOfWhatStaysTheSameNeverHidesAChange) {
  loadScene(canvasScene(image("Back", {0, 0}, {720, 1280}, R"("sprite": "Test/Blue")") + "," +
                        image("Low", {-200, 0}, {200, 200}, R"("sprite": "Test/Red")") + "," +
                        image("Top", {200, 0}, {200, 200}, R"("sprite": "Test/Red")")));
  for (int i = 0; i < 4; ++i) draw();  // the layer is made and used
  EXPECT_EQ(colourAt({-200, 0}), kRed);
  EXPECT_EQ(colourAt({200, 0}), kRed);
  world.find("Top")->setLocalPosition({200, 300, 0});
  draw();
  EXPECT_EQ(colourAt({200, 0}), 0x0000ffu) << "the top picture moved away";
  EXPECT_EQ(colourAt({200, 300}), kRed);
  Object* low = world.find("Low");
  low->get<Image>()->color = {0, 1, 0, 1};
  draw();
  EXPECT_EQ(colourAt({-200, 0}), 0x000000u) << "red times green: a change inside the layer";
  low->setActive(false);
  draw();
  EXPECT_EQ(colourAt({-200, 0}), 0x0000ffu);
  for (int i = 0; i < 3; ++i) draw();
  low->setActive(true);
  draw();
  EXPECT_EQ(colourAt({-200, 0}), 0x000000u) << "shown again";
}

// The software renderer keeps the last drawing (in its own surface, or in a layer) and draws
// again only where something changed. After each kind of change the screen must be what
// drawing everything afresh gives.
class KeptDrawingTest : public UiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeptDrawingTest, DrawingOnlyWhatChangedGivesTheSameScreenAsDrawingEverything) {
  keepInSurface = GetParam();
  loadScene(canvasScene(
      image("Back", {0, 0}, {720, 1280}, R"("sprite": "Test/Frame")") + "," +
      image("A", {-100, 100}, {200, 200}, R"("sprite": "Test/Blue")") + "," +
      image("B", {0, 150}, {240, 120}, R"("sprite": "Test/Halves")") + "," +
      image("C", {60, -200}, {160, 160}, R"("sprite": "Test/Dot", "color": [1, 1, 1, 0.5])") + "," +
      image("Plain", {200, 400}, {100, 50}, R"("color": [0, 1, 0, 1])") + "," +
      image("Lids", {-100, -100}, {400, 400}, R"("sprite": "Test/Lids")") + "," +
      image("Dim", {0, 0}, {720, 1280}, R"("sprite": "Test/HalfBlack", "enabled": false)") + "," +
      image("Panel", {40, 0}, {400, 300},
            R"("sprite": "Test/Frame", "color": [1, 1, 1, 0.7], "enabled": false)")));
  draw();
  SDL_Surface* screen = canvas_->surface();
  auto snapshot = [&] {
    const auto* p = static_cast<const std::uint8_t*>(screen->pixels);
    return std::vector<std::uint8_t>(p, p + screen->pitch * screen->h);
  };
  struct Change {
    const char* name;
    std::function<void()> apply;
    // Levels a channel may differ by: a mirrored picture is blended straight in on the frame
    // it turns, and from a copy made of it on the next; their edges round a little apart.
    int tolerance = 0;
    // A pixel that must then show this colour (0xRRGGBB): a picture is drawn only within the
    // bounds it is given, so bounds that miss part of it would hide that part both ways.
    SDL_Point at{-1, -1};
    std::uint32_t colour = 0;
  };
  auto move = [&](const char* name, Vec2 to) {
    return [this, name, to] { part<RectTransform>(name).setAnchoredPosition(to); };
  };
  const Change changes[] = {
      {"a picture moves", move("A", {-60, 60})},
      {"it moves again, over another", move("A", {0, 150})},
      {"a picture is hidden", [&] { object("B").setActive(false); }},
      {"and shown again", [&] { object("B").setActive(true); }},
      {"the order changes", [&] { object("A").setAsLastSibling(); }},
      {"a colour changes",
       [&] {
         part<Image>("C").color = {1, 0, 0, 0.8f};
       }},
      {"a plain rectangle moves", move("Plain", {-200, -400})},
      // Drawn only where its raster has pixels, a picture damages only there.
      {"a mostly clear picture goes", [&] { part<Image>("Lids").setEnabled(false); }},
      {"and comes back", [&] { part<Image>("Lids").setEnabled(true); }},
      {"it is mirrored",
       [&] {
         object("Lids").setLocalScale({-1, 1, 1});
       },
       3,
       {180, 620},
       0xc8826a},
      {"and turned upside down",
       [&] {
         object("Lids").setLocalScale({-1, -1, 1});
       },
       3,
       {180, 860},
       0xc8826a},
      {"a picture changes", [&] { part<Image>("A").sprite.path = "Test/Red"; }},
      // Pictures that come up above all the rest are drawn over what is kept.
      {"a translucent panel comes up over everything",
       [&] {
         object("Panel").setAsLastSibling();
         part<Image>("Panel").setEnabled(true);
       }},
      {"and goes", [&] { part<Image>("Panel").setEnabled(false); }},
      {"a dim comes up",
       [&] {
         object("Dim").setAsLastSibling();
         part<Image>("Dim").setEnabled(true);
       }},
      {"and a panel over it",
       [&] {
         object("Panel").setAsLastSibling();
         part<Image>("Panel").setEnabled(true);
       }},
      {"something moves under it", move("C", {-150, 300})},
      {"the dim goes", [&] { part<Image>("Dim").setEnabled(false); }},
      {"nothing changes", [] {}},
  };
  for (const Change& c : changes) {
    c.apply();
    frames(1);
    draw();
    const auto kept = snapshot();
    renderer().redrawAll();
    draw();
    const auto whole = snapshot();
    int differing = 0;
    for (size_t i = 0; i < kept.size(); ++i)
      differing += std::abs(kept[i] - whole[i]) > c.tolerance;
    EXPECT_EQ(differing, 0) << c.name;
    if (c.at.x >= 0) {
      EXPECT_EQ(pixel(c.at.x, c.at.y), c.colour) << c.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(InSurfaceOrLayer, KeptDrawingTest, ::testing::Bool());

// Large copies are drawn in bands of rows on several threads. Each kind (solid, blended,
// faded, turned, scaled, a dim) gives the same pixels as on the game's thread alone, and
// every row is written: the screen is painted a colour no picture has before it is drawn
// again.
TEST_F(UiTest, CopiesDrawnInBandsOnSeveralThreadsGiveTheSamePixels) {
  loadScene(canvasScene(
      image("Back", {0, 0}, {720, 1280}, R"("sprite": "Test/Halves")") + "," +
      image("Figure", {-60, 80}, {560, 700}, R"("sprite": "Test/Lids")") + "," +
      image("Faded", {120, -300}, {400, 400}, R"("sprite": "Test/Dot", "color": [1, 1, 1, 0.6])") +
      "," + image("Turned", {-150, -250}, {300, 320}, R"("sprite": "Test/Frame")") + "," +
      image("Scaled", {150, 350}, {260, 240}, R"("sprite": "Test/Blue")") + "," +
      image("Dim", {0, 0}, {720, 1280}, R"("color": [0, 0, 0, 0.3])") + "," +
      image("Panel", {0, 0}, {500, 360}, R"("sprite": "Test/Frame", "color": [1, 1, 1, 0.8])")));
  object("Turned").setLocalEulerAngles({0, 0, 17});
  object("Scaled").setLocalScale({1.37f, 1.21f, 1});
  object("Panel").setLocalEulerAngles({0, 0, -4});
  draw();
  SDL_Surface* screen = canvas_->surface();
  auto drawnOn = [&](unsigned threads) {
    renderer().setDrawingThreads(threads);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 0, 255));
    renderer().redrawAll();
    draw();
    const auto* p = static_cast<const std::uint8_t*>(screen->pixels);
    return std::vector<std::uint8_t>(p, p + screen->pitch * screen->h);
  };
  const auto alone = drawnOn(1);
  ASSERT_EQ(renderer().drawingThreads(), 1u);
  const auto shared = drawnOn(4);
  ASSERT_EQ(renderer().drawingThreads(), 4u);
  size_t differing = 0;
  for (size_t i = 0; i < alone.size(); ++i) differing += alone[i] != shared[i];
  EXPECT_EQ(differing, 0u);
  EXPECT_NE(pixel(360, 640), 0xff00ffu) << "drawn at all";
}

TEST(DamageMerge, CoversEveryChangedPixelInAFewAreasWithoutSpreadingFarApart) {
  // Every changed pixel stays covered; at most six areas come out of any number; two far
  // corners changed stay two small areas, not the canvas between them.
  std::mt19937 random(7);
  for (const int n : {0, 1, 2, 7, 200, 20000}) {
    std::vector<SDL_Rect> changed;
    std::uniform_int_distribution<int> x(0, 700), y(0, 1260), size(1, 60);
    for (int i = 0; i < n; ++i)
      changed.push_back({x(random), y(random), size(random), size(random)});
    std::vector<SDL_Rect> merged = changed;
    engine::Renderer::mergeDamage(merged);
    EXPECT_LE(merged.size(), 6u) << n;
    EXPECT_EQ(merged.empty(), changed.empty()) << n;
    for (const SDL_Rect& r : changed) {
      const bool covered = std::any_of(merged.begin(), merged.end(), [&](const SDL_Rect& m) {
        SDL_Rect both;
        return SDL_IntersectRect(&m, &r, &both) && SDL_RectEquals(&both, &r);
      });
      EXPECT_TRUE(covered) << n << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
  }
  std::vector<SDL_Rect> corners{{0, 0, 20, 20}, {700, 1260, 20, 20}, {5, 5, 10, 10}};
  engine::Renderer::mergeDamage(corners);
  ASSERT_EQ(corners.size(), 2u);
  long area = 0;
  for (const SDL_Rect& r : corners) area += static_cast<long>(r.w) * r.h;
  EXPECT_EQ(area, 800);
}

// A window's screen keeps what was presented: a frame that would draw the same presents
// nothing, and any change, a redraw asked for, or a picture that changes by itself presents.
TEST_F(UiTest, AFrameWhereNothingChangedIsNeitherDrawnNorPresented) {
  loadScene(canvasScene(image("Back", {0, 0}, {720, 1280}, R"("sprite": "Test/Blue")") + "," +
                        image("Top", {200, 0}, {200, 200}, R"("sprite": "Test/Red")")));
  renderer().keepUnchanged(true);
  auto presents = [&] {
    world.frame(kFrame, true);
    return renderer().presented();
  };
  EXPECT_TRUE(presents()) << "the first frame";
  EXPECT_FALSE(presents());
  EXPECT_FALSE(presents());
  const auto drawn = renderer().framesDrawn();
  world.find("Top")->setLocalPosition({200, 300, 0});
  EXPECT_TRUE(presents()) << "a picture moved";
  EXPECT_EQ(colourAt({200, 300}), kRed);
  EXPECT_EQ(colourAt({200, 0}), 0x0000ffu);
  EXPECT_FALSE(presents());
  renderer().redrawAll();
  EXPECT_TRUE(presents()) << "the window was exposed";
  EXPECT_FALSE(presents());
  world.find("Top")->get<Image>()->color = {0, 1, 0, 1};
  EXPECT_TRUE(presents()) << "a colour changed";
  EXPECT_EQ(colourAt({200, 300}), 0x000000u);
  EXPECT_FALSE(presents());
  EXPECT_GT(renderer().framesDrawn(), drawn);
  // Without it, every frame presents (a benchmark's window, headless drawing).
  renderer().keepUnchanged(false);
  EXPECT_TRUE(presents());
  EXPECT_TRUE(presents());
}

// A picture that sways is turned to a new angle at every frame, never the same one twice (as
// in a window, where frames come at times of their own). Its angles are baked to the nearest
// quarter of a degree as it comes back to them: from its second swing on it is drawn from the
// copies of its first, none made again, and a little more or less of an angle draws the same
// pixels. A pulse (a size swinging) is baked by size the same way.
TEST_F(UiTest, APictureThatSwaysIsDrawnFromTheAnglesOfItsFirstSwing) {
  loadScene(canvasScene(image("Back", {0, 0}, {720, 1280}, R"("sprite": "Test/Blue")") + "," +
                        image("Card", {0, 0}, {200, 210}, R"("sprite": "Test/Frame")")));
  renderer().finishPictures();
  auto& card = object("Card");
  auto swing = [&](int cycle, int frame) {
    // Five degrees each way over a second, each swing a hair off the one before.
    const double t = (frame + 0.37 * cycle) / 60.0;
    card.setLocalEulerAngles({0, 0, static_cast<float>(5 * std::sin(t * 2 * 3.14159265358979))});
    draw();
  };
  // An angle is baked the second time it comes: in the first swings.
  for (int cycle = 0; cycle < 6; ++cycle)
    for (int f = 0; f < 60; ++f) swing(cycle, f);
  const auto made = renderer().bakesMade();
  EXPECT_GT(made, 0u);
  EXPECT_LE(made, 41u) << "ten degrees at a quarter of a degree";
  const auto drawn = renderer().bakesDrawn();
  for (int cycle = 6; cycle < 8; ++cycle)
    for (int f = 0; f < 60; ++f) swing(cycle, f);
  EXPECT_EQ(renderer().bakesMade(), made) << "every angle was baked in the first swings";
  EXPECT_GE(renderer().bakesDrawn(), drawn + 110) << "nearly every frame from a baked copy";

  auto pixels = [&] {
    std::vector<std::uint32_t> px;
    for (int y = 500; y < 780; ++y)
      for (int x = 220; x < 500; ++x) px.push_back(pixel(x, y));
    return px;
  };
  card.setLocalEulerAngles({0, 0, 2.01f});
  draw();
  const auto at = pixels();
  card.setLocalEulerAngles({0, 0, 1.97f});
  draw();
  EXPECT_EQ(pixels(), at) << "both are two degrees";
  card.setLocalEulerAngles({0, 0, 2.2f});
  draw();
  EXPECT_NE(pixels(), at);

  // Pulsing by 6 % of its size.
  card.setLocalEulerAngles({0, 0, 0});
  auto pulse = [&](int cycle, int frame) {
    const double t = (frame + 0.37 * cycle) / 60.0;
    const auto s = static_cast<float>(1.03 + 0.03 * std::sin(t * 2 * 3.14159265358979));
    card.setLocalScale({s, s, 1});
    draw();
  };
  for (int cycle = 0; cycle < 6; ++cycle)
    for (int f = 0; f < 60; ++f) pulse(cycle, f);
  const auto sized = renderer().bakesMade();
  EXPECT_GT(sized, made);
  for (int f = 0; f < 60; ++f) pulse(6, f);
  EXPECT_EQ(renderer().bakesMade(), sized) << "every size was baked in the first pulses";
}
