// SDL's software blitters against pixman on the layers the software renderer draws each frame,
// composited into a 720 x 1280 ARGB8888 canvas in the same run: per layer the time of each path,
// their ratio, both in full-screen clears, and the share of pixels that differ by more than the
// screenshot tolerance between the two outputs. Pixman works on premultiplied pixels, so its
// pictures are premultiplied once here, as an upload would do.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/ui/TimesReporter.h"
#include "engine/ui/SdlHandles.h"
#include "engine/ui/SoftwareCanvas.h"

using namespace engine;

namespace {

constexpr int kW = 720, kH = 1280;
// What the screenshot tests allow: a channel may be off by this much; none may be off more
// against a reference picture, and 0.2 % between two renderers.
constexpr int kTolerance = 6;
constexpr double kRendererShare = 0.002;
constexpr double kPi = 3.14159265358979323846;

struct PixmanUnref {
  void operator()(pixman_image_t* i) const { pixman_image_unref(i); }
};
using PixmanPtr = std::unique_ptr<pixman_image_t, PixmanUnref>;

// One picture as both paths hold it: an SDL texture of straight-alpha pixels on the canvas's
// renderer, and a pixman image of the same pixels premultiplied.
struct Picture {
  int w = 0, h = 0;
  TexturePtr texture;
  std::vector<std::uint32_t> premultiplied;
  PixmanPtr image;
};

SurfacePtr svgAt(const std::string& path, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  SurfacePtr drawn(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  return drawn;
}

// Drawn to cover w x h (SDL_image keeps the aspect and fits inside), the middle kept.
SurfacePtr rasterise(const std::string& sprite, int w, int h) {
  const std::string path = std::string(SURGERY_ASSET_DIR) + "/sprites/" + sprite + ".svg";
  SurfacePtr drawn = svgAt(path, w, h);
  if (drawn && (drawn->w < w || drawn->h < h)) {
    const double k = std::max(static_cast<double>(w) / drawn->w, static_cast<double>(h) / drawn->h);
    drawn = svgAt(path, static_cast<int>(std::ceil(drawn->w * k)),
                  static_cast<int>(std::ceil(drawn->h * k)));
  }
  if (!drawn) return nullptr;
  SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_SetSurfaceBlendMode(drawn.get(), SDL_BLENDMODE_NONE);
  SDL_Rect middle{(drawn->w - w) / 2, (drawn->h - h) / 2, w, h};
  SDL_BlitSurface(drawn.get(), &middle, exact.get(), nullptr);
  return exact;
}

Picture pictureOf(SDL_Renderer* renderer, SDL_Surface* s) {
  Picture p;
  p.w = s->w;
  p.h = s->h;
  p.texture.reset(SDL_CreateTextureFromSurface(renderer, s));
  // As the game's texture cache sets them.
  SDL_SetTextureScaleMode(p.texture.get(), SDL_ScaleModeLinear);
  p.premultiplied.resize(static_cast<size_t>(p.w) * p.h);
  for (int y = 0; y < p.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < p.w; ++x) {
      const std::uint32_t v = row[x], a = v >> 24;
      auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      p.premultiplied[static_cast<size_t>(y) * p.w + x] =
          a << 24 | mul(v >> 16 & 0xff) << 16 | mul(v >> 8 & 0xff) << 8 | mul(v & 0xff);
    }
  }
  p.image.reset(
      pixman_image_create_bits(PIXMAN_a8r8g8b8, p.w, p.h, p.premultiplied.data(), p.w * 4));
  return p;
}

// One copy of a layer: a picture to a rectangle, with the alpha modulation and the turn (in
// degrees, clockwise, about the rectangle's centre) the game would ask for. No picture is a
// fill of `fill` (straight ARGB).
struct Draw {
  const Picture* picture = nullptr;
  SDL_Rect dst{};
  Uint8 alpha = 255;
  double angle = 0;
  bool blend = true;
  std::uint32_t fill = 0;
};

// The 720 x 1280 canvas of each path.
struct Canvases {
  SoftwareCanvas sdl{kW, kH};
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<size_t>(kW) * kH);
  PixmanPtr pixman{pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, pixels.data(), kW * 4)};

  std::uint32_t* sdlRow(int y) const {
    auto* s = sdl.surface();
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
  }
  // Both canvases hold the same pixels.
  void set(const std::vector<std::uint32_t>& from) {
    std::memcpy(pixels.data(), from.data(), from.size() * 4);
    for (int y = 0; y < kH; ++y) std::memcpy(sdlRow(y), &from[static_cast<size_t>(y) * kW], kW * 4);
  }
  std::vector<std::uint32_t> sdlPixels() const {
    std::vector<std::uint32_t> out(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y) std::memcpy(&out[static_cast<size_t>(y) * kW], sdlRow(y), kW * 4);
    return out;
  }
};

void drawSdl(SDL_Renderer* r, const Draw& d) {
  if (!d.picture) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, d.fill >> 16 & 0xff, d.fill >> 8 & 0xff, d.fill & 0xff, d.fill >> 24);
    SDL_RenderFillRect(r, &d.dst);
    return;
  }
  SDL_Texture* t = d.picture->texture.get();
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, d.alpha);
  SDL_SetTextureBlendMode(t, d.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  if (d.angle == 0) {
    SDL_RenderCopy(r, t, nullptr, &d.dst);
  } else {
    const SDL_FRect f{static_cast<float>(d.dst.x), static_cast<float>(d.dst.y),
                      static_cast<float>(d.dst.w), static_cast<float>(d.dst.h)};
    SDL_RenderCopyExF(r, t, nullptr, &f, d.angle, nullptr, SDL_FLIP_NONE);
  }
}

PixmanPtr solid(std::uint32_t argb) {
  const auto c = [](std::uint32_t v) { return static_cast<std::uint16_t>((v & 0xff) * 257); };
  const std::uint32_t a = argb >> 24;
  const auto pre = [a](std::uint32_t v) { return (v & 0xff) * a / 255; };
  const pixman_color_t colour{c(pre(argb >> 16)), c(pre(argb >> 8)), c(pre(argb)), c(a)};
  return PixmanPtr(pixman_image_create_solid_fill(&colour));
}

// Pixman's copy of the same: SRC or OVER, a solid mask for the alpha, and a transform from the
// canvas to the picture (bilinear) when the copy is scaled or turned.
struct PixmanDraw {
  pixman_op_t op = PIXMAN_OP_OVER;
  pixman_image_t* source = nullptr;
  PixmanPtr fill, mask;
  pixman_transform_t transform{};
  bool transformed = false;
  int x = 0, y = 0, w = 0, h = 0;  // the canvas rectangle composited
};

PixmanDraw pixmanOf(const Draw& d) {
  PixmanDraw p;
  p.op = d.blend ? PIXMAN_OP_OVER : PIXMAN_OP_SRC;
  p.x = d.dst.x, p.y = d.dst.y, p.w = d.dst.w, p.h = d.dst.h;
  if (!d.picture) {
    p.fill = solid(d.fill);
    p.source = p.fill.get();
    return p;
  }
  p.source = d.picture->image.get();
  if (d.alpha != 255) p.mask = solid(static_cast<std::uint32_t>(d.alpha) << 24);
  const double kx = static_cast<double>(d.dst.w) / d.picture->w;
  const double ky = static_cast<double>(d.dst.h) / d.picture->h;
  if (kx == 1 && ky == 1 && d.angle == 0) return p;
  const double rad = d.angle * kPi / 180, c = std::cos(rad), s = std::sin(rad);
  const double cx = d.dst.x + d.dst.w / 2.0, cy = d.dst.y + d.dst.h / 2.0;
  const double px = d.picture->w / 2.0, py = d.picture->h / 2.0;
  // Canvas point to picture point: turned back about the centre, then scaled down.
  pixman_f_transform_t f{};
  f.m[0][0] = c / kx, f.m[0][1] = s / kx, f.m[0][2] = px - (c * cx + s * cy) / kx;
  f.m[1][0] = -s / ky, f.m[1][1] = c / ky, f.m[1][2] = py - (-s * cx + c * cy) / ky;
  f.m[2][2] = 1;
  pixman_transform_from_pixman_f_transform(&p.transform, &f);
  p.transformed = true;
  // The turned rectangle's bounds on the canvas.
  const double hw = std::abs(c) * d.dst.w / 2 + std::abs(s) * d.dst.h / 2;
  const double hh = std::abs(s) * d.dst.w / 2 + std::abs(c) * d.dst.h / 2;
  p.x = static_cast<int>(std::floor(cx - hw)) - 1, p.y = static_cast<int>(std::floor(cy - hh)) - 1;
  p.w = static_cast<int>(std::ceil(cx + hw)) + 1 - p.x;
  p.h = static_cast<int>(std::ceil(cy + hh)) + 1 - p.y;
  return p;
}

void drawPixman(pixman_image_t* canvas, const PixmanDraw& p) {
  if (p.transformed) {
    pixman_image_set_transform(p.source, &p.transform);
    pixman_image_set_filter(p.source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
  // With a transform the source is read at canvas coordinates; without, from its corner.
  const int sx = p.transformed ? p.x : 0, sy = p.transformed ? p.y : 0;
  pixman_image_composite32(p.op, p.source, p.mask.get(), canvas, sx, sy, 0, 0, p.x, p.y, p.w, p.h);
  if (p.transformed) pixman_image_set_transform(p.source, nullptr);
}

// A layer: what the game asks of SDL for it, and the same for pixman.
struct Layer {
  std::string name;
  std::vector<Draw> draws;
  bool fromBlack = false;  // drawn over a cleared canvas, not over the background
};

struct Setup {
  Canvases canvases;
  std::map<std::string, Picture> pictures;
  std::vector<Layer> layers;
  std::vector<std::vector<PixmanDraw>> pixmanDraws;
  std::vector<std::uint32_t> background;  // the background copied onto black, as SDL drew it
  bool ok = true;

  Setup() {
    SDL_Renderer* r = canvases.sdl.renderer();
    struct Want {
      const char* key;
      const char* sprite;
      int w, h;
    };
    for (const Want& w :
         {Want{"background", "Common/background", kW, kH},
          Want{"patient", "Common/Injury1/Char_1/char_normal", kW, kH},
          Want{"cotton", "Nose/CottonColor", 480, 480}, Want{"watch", "Common/Watch", 300, 300},
          Want{"bone", "Nose/NoseBone", 200, 200}, Want{"dim", "UI/Dim", kW, kH},
          Want{"sparkle", "Effects/Sparkle", 48, 48}}) {
      SurfacePtr s = rasterise(w.sprite, w.w, w.h);
      if (!s) {
        std::fprintf(stderr, "blit_compare: cannot draw %s: %s\n", w.sprite, SDL_GetError());
        ok = false;
        return;
      }
      pictures.emplace(w.key, pictureOf(r, s.get()));
    }
    // What the game's software path copies once it has baked a modulated or turned picture:
    // the same pixels faded (or turned) ahead, blended plainly. Baked by SDL as the game does.
    pictures.emplace("cotton faded", baked(pictures["cotton"], 64, 0));
    pictures.emplace("bone turned", baked(pictures["bone"], 255, 30));

    const SDL_Rect full{0, 0, kW, kH};
    const Picture& turned = pictures["bone turned"];
    layers = {
        {"1 background, opaque copy", {{&pictures["background"], full, 255, 0, false}}, true},
        {"2 patient, full-screen blend", {{&pictures["patient"], full}}},
        {"3 480x480 at alpha 64", {{&pictures["cotton"], {120, 300, 480, 480}, 64}}},
        {"3b same, faded ahead", {{&pictures["cotton faded"], {120, 300, 480, 480}}}},
        {"4 300x300 scaled to 340", {{&pictures["watch"], {190, 500, 340, 340}}}},
        {"5 200x200 turned 30 deg", {{&pictures["bone"], {260, 540, 200, 200}, 255, 30}}},
        {"5b same, turned ahead",
         {{&turned, {360 - turned.w / 2, 640 - turned.h / 2, turned.w, turned.h}}}},
        {"6 45 % dim, image", {{&pictures["dim"], full}}},
        {"6b 45 % dim, fill", {{nullptr, full, 255, 0, true, 0x73000000}}},
        {"7 40 particles 48x48", particles()},
    };
    // A frame of them all, as the game draws them now (faded and turned pictures baked).
    Layer frame{"all of 1 2 3b 4 5b 6 7", {}, true};
    for (size_t i : {0, 1, 3, 4, 6, 7, 9})
      frame.draws.insert(frame.draws.end(), layers[i].draws.begin(), layers[i].draws.end());
    layers.push_back(std::move(frame));
    for (const Layer& l : layers) {
      std::vector<PixmanDraw> p;
      for (const Draw& d : l.draws) p.push_back(pixmanOf(d));
      pixmanDraws.push_back(std::move(p));
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    drawSdl(r, layers[0].draws[0]);
    background = canvases.sdlPixels();
  }

  std::vector<Draw> particles() {
    std::vector<Draw> out;
    for (int i = 0; i < 40; ++i)
      out.push_back({&pictures["sparkle"],
                     {40 + (i * 137) % 620, 200 + (i * 211) % 860, 48, 48},
                     static_cast<Uint8>(40 + (i * 53) % 216)});
    return out;
  }

  Picture baked(const Picture& from, Uint8 alpha, double angle) {
    SDL_Renderer* r = canvases.sdl.renderer();
    const double rad = angle * kPi / 180;
    const int w = static_cast<int>(std::ceil(std::abs(std::cos(rad)) * from.w +
                                             std::abs(std::sin(rad)) * from.h)) +
                  4;
    const int h = static_cast<int>(std::ceil(std::abs(std::sin(rad)) * from.w +
                                             std::abs(std::cos(rad)) * from.h)) +
                  4;
    TexturePtr target(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    SDL_SetRenderTarget(r, target.get());
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    drawSdl(r, {&from, {(w - from.w) / 2, (h - from.h) / 2, from.w, from.h}, alpha, angle, false});
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    SDL_SetRenderTarget(r, nullptr);
    return pictureOf(r, s.get());
  }

  void start(const Layer& l) {
    if (!l.fromBlack) {
      canvases.set(background);
      return;
    }
    std::vector<std::uint32_t> black(static_cast<size_t>(kW) * kH, 0xff000000);
    canvases.set(black);
  }
  void sdl(const Layer& l) {
    for (const Draw& d : l.draws) drawSdl(canvases.sdl.renderer(), d);
    // In case the renderer batches: the copies are done when this returns.
    SDL_RenderFlush(canvases.sdl.renderer());
  }
  void pixman(size_t i) {
    for (const PixmanDraw& p : pixmanDraws[i]) drawPixman(canvases.pixman.get(), p);
  }

  // Pixels with any colour channel off by more than the tolerance, as the gallery test counts.
  int differing() const {
    int off = 0;
    for (int y = 0; y < kH; ++y) {
      const std::uint32_t* a = canvases.sdlRow(y);
      const std::uint32_t* b = &canvases.pixels[static_cast<size_t>(y) * kW];
      for (int x = 0; x < kW; ++x)
        for (int shift : {0, 8, 16}) {
          const int d =
              static_cast<int>((a[x] >> shift) & 0xff) - static_cast<int>((b[x] >> shift) & 0xff);
          if (std::abs(d) > kTolerance) {
            ++off;
            break;
          }
        }
    }
    return off;
  }
};

void BM_Sdl(benchmark::State& state, Setup& s) {
  const Layer& l = s.layers[static_cast<size_t>(state.range(0))];
  s.start(l);
  for (auto _ : state) s.sdl(l);
  state.SetLabel(l.name);
}

void BM_Pixman(benchmark::State& state, Setup& s) {
  const size_t i = static_cast<size_t>(state.range(0));
  s.start(s.layers[i]);
  for (auto _ : state) s.pixman(i);
  state.SetLabel(s.layers[i].name);
}

void BM_SdlClear(benchmark::State& state, Setup& s) {
  SDL_Renderer* r = s.canvases.sdl.renderer();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderFlush(r);
  }
}

void BM_PixmanClear(benchmark::State& state, Setup& s) {
  for (auto _ : state) pixman_fill(s.canvases.pixels.data(), kW, 32, 0, 0, kW, kH, 0xff000000);
}

// The usual table, then one row per layer: both times in full-screen clears, their ratio and
// how many pixels the two outputs differ in.
class CompareReporter : public TimesReporter {
 public:
  explicit CompareReporter(Setup& s) : s_(s) {}
  void Finalize() override {
    ConsoleReporter::Finalize();
    Setup& s = s_;
    const double clear = cpu("BM_SdlClear");
    if (clear <= 0) return;
    std::printf("\nSDL full-screen clear: %.1f us; pixman fill: %.1f us\n", clear,
                cpu("BM_PixmanClear"));
    std::printf("%-30s %9s %9s %8s %8s %7s %9s %7s %s\n", "layer", "SDL us", "pixman us", "SDL clr",
                "pix clr", "pix/SDL", "differing", "share", "within");
    for (size_t i = 0; i < s.layers.size(); ++i) {
      const std::string arg = std::to_string(i);
      const double a = cpu("BM_Sdl/" + arg), b = cpu("BM_Pixman/" + arg);
      if (a <= 0 || b <= 0) continue;
      s.start(s.layers[i]);
      s.sdl(s.layers[i]);
      s.pixman(i);
      const int off = s.differing();
      const double share = static_cast<double>(off) / (kW * kH);
      std::printf("%-30s %9.1f %9.1f %8.2f %8.2f %7.2f %9d %6.3f%% %s\n", s.layers[i].name.c_str(),
                  a, b, a / clear, b / clear, b / a, off, share * 100,
                  off == 0                 ? "screenshot"
                  : share < kRendererShare ? "renderers"
                                           : "no");
    }
    std::printf(
        "within: screenshot = no pixel off by more than %d; renderers = under %.1f %% "
        "of the pixels\n",
        kTolerance, kRendererShare * 100);
  }

 private:
  Setup& s_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Setup s;
  if (!s.ok) return 1;
  const auto add = [&s](const char* name, void (*fn)(benchmark::State&, Setup&)) {
    return benchmark::RegisterBenchmark(name, fn, std::ref(s))->Unit(benchmark::kMicrosecond);
  };
  add("BM_SdlClear", BM_SdlClear);
  add("BM_PixmanClear", BM_PixmanClear);
  for (int i = 0; i < static_cast<int>(s.layers.size()); ++i) {
    add("BM_Sdl", BM_Sdl)->Arg(i);
    add("BM_Pixman", BM_Pixman)->Arg(i);
  }
  CompareReporter reporter(s);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
