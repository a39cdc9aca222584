/*
 * Looks up each sprite path once, keeps the SVG text, the decoded pixels or the fact that it is
 * missing, and makes surfaces of a requested size from that. Every request ends in rasteriseLater,
 * which does the work on the library's own state at once and returns a callable; for an SVG the
 * callable does the drawing and may run on another thread. Failures mostly come out as placeholder
 * surfaces, not errors, but a surface can still be null when memory runs out.
 */
#include "engine/ui/SpriteLibrary.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Counts entries, not bytes; a lookup walks them all.
constexpr size_t kCacheSize = 32;

// Where attribute `name` stands in the tag text: from the space before it to the end of its
// quoted value, and the value itself.
struct AttributeSpan {
  // npos in begin means not found; an empty value alone does not, since an attribute may be
  // present and empty.
  size_t begin = std::string_view::npos, end = 0;
  // Points into the tag text, so it is good only while that text is unchanged.
  std::string_view value;
};

// Takes a match only after white space and before a quoted value, and otherwise searches on. In
// stroke-width="2" width="10" the first "width" follows a hyphen and is passed over.
AttributeSpan findAttribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const size_t close = tag.find(tag[i], i + 1);
    if (close == std::string_view::npos) continue;
    // begin takes in the space before the name, so erasing the span leaves no gap. For a
    // width="10" the span is 1 to 12 and the value is 10.
    return {at - 1, close + 1, tag.substr(i + 1, close - i - 1)};
  }
  return {};
}

std::string attribute(std::string_view tag, std::string_view name) {
  return std::string(findAttribute(tag, name).value);
}

void removeAttribute(std::string& tag, std::string_view name) {
  const AttributeSpan span = findAttribute(tag, name);
  if (span.begin != std::string_view::npos) tag.erase(span.begin, span.end - span.begin);
}

// Takes ownership of `s`: it is either returned or freed here. Null in, or a failed conversion,
// gives null.
SurfacePtr toArgb(SDL_Surface* s) {
  if (!s) return {};
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return SurfacePtr(s);
  SurfacePtr out(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
  SDL_FreeSurface(s);
  return out;
}

// The root <svg ...> tag of a document, as [begin, end) offsets of its attribute text.
bool rootTag(const std::string& svg, size_t& begin, size_t& end) {
  const size_t open = svg.find("<svg");
  if (open == std::string::npos) return false;
  const size_t close = svg.find('>', open);
  if (close == std::string::npos) return false;
  begin = open + 4;
  // The slash of a self-closing tag stays outside the range, so attributes appended to the text
  // land before it.
  end = svg[close - 1] == '/' ? close - 1 : close;
  return true;
}

// The width times the height a PNG file declares, read from its header before any decoding;
// 0 when the header is not there (the decoder then reports the fault).
std::int64_t pngPixels(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // width at 16 and height at 20, high byte first.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return 0;
  if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
    return 0;
  auto be = [&](int at) {
    // The top byte is widened before the shift, as a value of 128 or more would not fit in an int.
    return (std::int64_t{head[at]} << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) |
           head[at + 3];
  };
  return be(16) * be(20);
}

}  // namespace

void SpriteLibrary::addDirectory(std::filesystem::path dir) {
  // The order of adding is the order of searching. Paths already looked up keep their answer,
  // missing ones included, so directories belong in before the first lookup.
  if (std::find(dirs_.begin(), dirs_.end(), dir) == dirs_.end()) dirs_.push_back(std::move(dir));
}

bool SpriteLibrary::exists(std::string_view path) {
  // The first question about a path loads the file, and logs the warning if there is none.
  return source(path).kind != Source::Kind::Missing;
}

Vec2 SpriteLibrary::naturalSize(std::string_view path) {
  return source(path).size;
}

SpriteLibrary::Source& SpriteLibrary::source(std::string_view path) {
  auto it = sources_.find(path);
  if (it != sources_.end()) return it->second;
  const std::string key(path);
  // References into an unordered_map survive later insertions, so callers may hold the Source
  // while other paths are loaded.
  return sources_.emplace(key, load(key)).first->second;
}

SpriteLibrary::Source SpriteLibrary::load(const std::string& path) {
  Source out;
  // Joining an absolute path would discard `dir`, and ".." could climb out of it. Such a path
  // searches no directory and ends as missing.
  const bool safe = !path.empty() && path.find("..") == std::string::npos && path[0] != '/';
  for (const auto& dir : safe ? dirs_ : std::vector<std::filesystem::path>{}) {
    std::error_code ec;
    const auto svg = dir / (path + ".svg");
    const auto png = dir / (path + ".png");
    // Within one directory the SVG wins over the PNG. Passing ec turns a file system error into
    // "not there" instead of an exception.
    if (std::filesystem::is_regular_file(svg, ec)) {
      std::ifstream in(svg, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      out.svg = text.str();
      size_t b = 0, e = 0;
      // A file that is found but unusable ends the search; later directories are not tried.
      if (!rootTag(out.svg, b, e)) break;
      const std::string tag = out.svg.substr(b, e - b);
      float w = 0, h = 0;
      const std::string box = attribute(tag, "viewBox");
      if (!box.empty()) {
        // Numbers may be parted by spaces or by a comma straight after a number: "0,0,64,32" and
        // "0 0 64 32" both give 64 x 32. A failed read leaves w or h at 0, which leads to the size
        // attributes below.
        std::istringstream parts(box);
        float x = 0, y = 0;
        char comma = 0;
        parts >> x;
        if (parts.peek() == ',') parts >> comma;
        parts >> y;
        if (parts.peek() == ',') parts >> comma;
        parts >> w;
        if (parts.peek() == ',') parts >> comma;
        parts >> h;
      }
      if (w <= 0 || h <= 0) {
        // strtof stops at the first character that is not part of the number, so "24px" gives 24,
        // and an absent attribute gives 0.
        w = std::strtof(attribute(tag, "width").c_str(), nullptr);
        h = std::strtof(attribute(tag, "height").c_str(), nullptr);
      }
      if (w <= 0 || h <= 0) break;
      out.kind = Source::Kind::Svg;
      out.size = {w, h};
      return out;
    }
    if (std::filesystem::is_regular_file(png, ec)) {
      // Checked on the declared size, so an oversized picture is turned away before memory is
      // spent on decoding it.
      if (const auto pixels = pngPixels(png); pixels > SpriteLibrary::kMaxPixels) {
        if (log_)
          log_->warn("sprite \"" + path + "\" (" + png.string() + ") decodes to " +
                     std::to_string(pixels) + " pixels, more than the limit of " +
                     std::to_string(SpriteLibrary::kMaxPixels) +
                     " for a decoded image; drawing a placeholder");
        return Source{};
      }
      out.png = toArgb(IMG_Load(png.string().c_str()));
      if (!out.png) break;
      out.kind = Source::Kind::Png;
      out.size = {static_cast<float>(out.png->w), static_cast<float>(out.png->h)};
      return out;
    }
  }
  if (log_) log_->warn("no sprite \"" + path + "\"; drawing a placeholder");
  return Source{};
}

SurfacePtr SpriteLibrary::oversized(std::string_view path, int w, int h) {
  Source& src = source(path);
  if (log_ && !src.warnedOversized)
    log_->warn("sprite \"" + std::string(path) + "\" drawn at " + std::to_string(w) + " x " +
               std::to_string(h) + " pixels, more than the limit of " + std::to_string(kMaxPixels) +
               " pixels a sprite may be rasterised to; drawing a " + "placeholder");
  // Kept on the source, so further sizes of the same sprite stay quiet.
  src.warnedOversized = true;
  // 8192 x 4096 scales by 256 / 8192 and gives 256 x 128. On a very long strip the short side
  // could round down to 0, hence the minimum of 1.
  const double scale = static_cast<double>(kPlaceholderSide) / std::max(w, h);
  return placeholder(std::max(1, static_cast<int>(w * scale)),
                     std::max(1, static_cast<int>(h * scale)));
}

SurfacePtr SpriteLibrary::rasterise(std::string_view path, int w, int h) {
  // The part is clamped the same way as w and h are in rasteriseLater, so that it still counts as
  // the whole picture.
  return rasterise(path, w, h, {0, 0, std::max(1, w), std::max(1, h)});
}

SurfacePtr SpriteLibrary::rasterise(std::string_view path, int w, int h, SDL_Rect part) {
  return rasteriseLater(path, w, h, part)();
}

namespace {

// A picture already made, as work to do later.
SpriteLibrary::Raster made(SurfacePtr s) {
  // std::function needs a copyable callable, so the surface sits behind a shared pointer that
  // copies have in common. Running it moves the surface out: call it once.
  return [held = std::make_shared<SurfacePtr>(std::move(s))] { return std::move(*held); };
}

}  // namespace

SpriteLibrary::Raster SpriteLibrary::rasteriseLater(std::string_view path, int w, int h,
                                                    SDL_Rect part) {
  w = std::max(1, w);
  h = std::max(1, h);
  Source& src = source(path);
  const bool whole = part.x == 0 && part.y == 0 && part.w == w && part.h == h;
  // An SVG window costs the pixels shown; anything else is rasterised whole first.
  const bool window = !whole && src.kind == Source::Kind::Svg;
  // The limit applies to what will really be drawn. A 64 x 64 part of an SVG at 10000 x 10000
  // counts 4096 pixels and passes; the same part of a PNG counts 100 million and does not. The
  // products are 64-bit so that they cannot wrap.
  if (window ? std::int64_t{part.w} * part.h > kMaxPixels : std::int64_t{w} * h > kMaxPixels)
    return made(oversized(path, window ? part.w : w, window ? part.h : h));
  if (window) {
    // Only a window of the picture: the same drawing through a smaller view box, so that the
    // cost is that of the pixels asked for.
    size_t b = 0, e = 0;
    // Finds the tag again without a check, because load makes a source Svg only after rootTag
    // succeeded on this text.
    rootTag(src.svg, b, e);
    std::string tag = src.svg.substr(b, e - b);
    float vx = 0, vy = 0, vw = src.size.x, vh = src.size.y;
    const std::string box = attribute(tag, "viewBox");
    if (!box.empty()) std::sscanf(box.c_str(), "%f %f %f %f", &vx, &vy, &vw, &vh);
    // The old attributes must go before new ones are added: XML does not allow an attribute twice
    // in one tag.
    removeAttribute(tag, "viewBox");
    removeAttribute(tag, "width");
    removeAttribute(tag, "height");
    removeAttribute(tag, "preserveAspectRatio");
    // Drawing units per output pixel. A view box of 0 0 100 100 at 400 x 400 gives 0.25, so the
    // part at 200, 100 of size 80 x 40 becomes the view box 50 25 20 10.
    const float kx = vw / static_cast<float>(w), ky = vh / static_cast<float>(h);
    char view[160];
    std::snprintf(view, sizeof view, " viewBox=\"%g %g %g %g\"",
                  vx + static_cast<float>(part.x) * kx, vy + static_cast<float>(part.y) * ky,
                  static_cast<float>(part.w) * kx, static_cast<float>(part.h) * ky);
    tag += view;
    tag += " width=\"" + std::to_string(part.w) + "\" height=\"" + std::to_string(part.h) +
           "\" preserveAspectRatio=\"none\"";
    return svgJob(path, src.svg.substr(0, b) + tag + src.svg.substr(e), part.w, part.h);
  }
  if (!whole) {
    // PNGs and missing sprites get here. This call asks for the whole picture, so it does not come
    // back to this branch.
    SurfacePtr all = rasterise(path, w, h);
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!all || !out) return made(placeholder(part.w, part.h));
    // Copies alpha as it is; blending onto the new, transparent surface would darken
    // half-transparent pixels.
    SDL_SetSurfaceBlendMode(all.get(), SDL_BLENDMODE_NONE);
    // SDL clips a part that reaches outside the picture, and the rest stays transparent.
    SDL_BlitSurface(all.get(), &part, out.get(), nullptr);
    return made(std::move(out));
  }
  if (src.kind == Source::Kind::Png) {
    // A new surface each time: the loaded picture stays with the source, and each size is made
    // from its original pixels.
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return made(placeholder(1, 1));  // out of memory: a pixel rather than a crash
    if (w == src.png->w && h == src.png->h)
      SDL_BlitSurface(src.png.get(), nullptr, out.get(), nullptr);
    else
      SDL_SoftStretchLinear(src.png.get(), nullptr, out.get(), nullptr);
    return made(std::move(out));
  }
  if (src.kind == Source::Kind::Svg) {
    // Draw the document at exactly w x h: its own size attributes give way to ours, and the
    // aspect is not kept, as when a picture is stretched in its rectangle.
    size_t b = 0, e = 0;
    rootTag(src.svg, b, e);
    std::string tag = src.svg.substr(b, e - b);
    removeAttribute(tag, "width");
    removeAttribute(tag, "height");
    removeAttribute(tag, "preserveAspectRatio");
    // Without a view box a new width and height would change the page but not scale the drawing.
    // The natural size serves as one: 24 x 24 asked for at 48 x 48 is drawn twice as large.
    if (attribute(tag, "viewBox").empty())
      tag +=
          " viewBox=\"0 0 " + std::to_string(src.size.x) + " " + std::to_string(src.size.y) + "\"";
    tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" preserveAspectRatio=\"none\"";
    return svgJob(path, src.svg.substr(0, b) + tag + src.svg.substr(e), w, h);
  }
  return made(placeholder(w, h));
}

void SpriteLibrary::setDiskCache(std::filesystem::path dir) {
  // Replaces any earlier cache, to which pending jobs may still point, so call this before rasters
  // are handed out.
  disk_.emplace(std::move(dir));
  logDiskWarnings();
}

void SpriteLibrary::logDiskWarnings() {
  if (!disk_) return;
  // Said by the workers too: logged here, on the game's thread.
  for (const auto& line : disk_->takeWarnings())
    if (log_) log_->warn(line);
}

SpriteLibrary::Raster SpriteLibrary::svgJob(std::string_view path, std::string doc, int w, int h) {
  // Counted when the job is made, not when it runs, which keeps the counter off the worker
  // threads.
  ++svgRasterised_;
  logDiskWarnings();
  // Reads like nose" at 64 x 32: the closing quote is in the text, the opening one is not.
  lastRasterised_ = std::string(path) + "\" at " + std::to_string(w) + " x " + std::to_string(h);
  // The job keeps this bare pointer, so the library must outlive it.
  RasterCache* disk = disk_ ? &*disk_ : nullptr;
  // What runs may run on another thread: it touches nothing of the library but the disk cache.
  return [doc = std::move(doc), w, h, disk] { return drawSvg(doc, w, h, disk); };
}

SurfacePtr SpriteLibrary::drawSvg(const std::string& doc, int w, int h, RasterCache* disk) {
  // The lookup gets the rewritten document, view box included, so two windows of equal size differ
  // in their text.
  if (disk)
    if (SurfacePtr kept = disk->find(doc, w, h)) return kept;
  // SDL reads the text in place without a copy; `doc` has to stay alive until the close.
  SDL_RWops* rw = SDL_RWFromConstMem(doc.data(), static_cast<int>(doc.size()));
  SurfacePtr out = toArgb(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  // The loader may choose another size to keep the aspect. The result is then copied unscaled to
  // the top left: what sticks out is cut, what is short stays transparent.
  if (out && (out->w != w || out->h != h)) {
    SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!exact) return placeholder(1, 1);
    SDL_SetSurfaceBlendMode(out.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(out.get(), nullptr, exact.get(), nullptr);
    out = std::move(exact);
  }
  // Returns before the store, so a failed drawing is not kept on disk and is tried again next
  // time.
  if (!out) return placeholder(w, h);
  if (disk) disk->store(doc, *out);
  return out;
}

const SDL_Surface* SpriteLibrary::cached(std::string_view path, int w, int h) {
  ++uses_;
  for (auto& c : cache_) {
    if (c.w == w && c.h == h && c.path == path) {
      c.used = uses_;
      // The cache owns the surface. The pointer lasts until the entry is evicted by a later call,
      // so use it before asking for more.
      return c.surface.get();
    }
  }
  if (cache_.size() >= kCacheSize) {
    // The smallest `used` is the entry untouched for longest, as uses_ grows by one with each
    // call.
    auto oldest = std::min_element(cache_.begin(), cache_.end(),
                                   [](const auto& a, const auto& b) { return a.used < b.used; });
    cache_.erase(oldest);
  }
  cache_.push_back({std::string(path), w, h, rasterise(path, w, h), uses_});
  return cache_.back().surface.get();
}

SurfacePtr SpriteLibrary::placeholder(int w, int h) {
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                SDL_PIXELFORMAT_ARGB8888));
  // Null when memory ran out; if the lock fails the surface comes back unpainted.
  if (!out || SDL_LockSurface(out.get()) != 0) return out;
  constexpr int kCheck = 8;
  for (int y = 0; y < out->h; ++y) {
    // Rows are found by pitch, in bytes, since a row may be padded beyond w * 4.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x)
      row[x] = ((x / kCheck + y / kCheck) % 2) ? 0xff000000u : 0xffff00ffu;
  }
  SDL_UnlockSurface(out.get());
  return out;
}

}  // namespace engine
