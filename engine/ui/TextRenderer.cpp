/*
 * Turns texts into textures and keeps each under a key of what shapes its pixels, so that a
 * repeated draw is a map lookup. Fonts are opened on first use, one per pixel size and weight, and
 * stay open until destruction. `warm` notes letters and `warmSome` renders them within a time
 * budget, so that a later `get` finds them in the font's own cache. `get` stamps entries with the
 * frame number and `purge` goes by those stamps, so both need the same frame count.
 */
#include "engine/ui/TextRenderer.h"

#include <cctype>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

TextRenderer::TextRenderer(SDL_Renderer* renderer, Log* log) : renderer_(renderer), log_(log) {
  ttfStarted_ = TTF_Init() == 0;
}

TextRenderer::~TextRenderer() {
  entries_.clear();
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

std::filesystem::path TextRenderer::findFont(bool bold) {
  return platform::fontFile(bold);
}

TTF_Font* TextRenderer::font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  if (ttfStarted_) {
    auto& file = files_[bold ? 1 : 0];
    if (file.empty()) file = findFont(bold);
    if (!file.empty()) f = TTF_OpenFont(file.string().c_str(), pixelSize);
  }
  if (!f && !warned_ && log_) {
    warned_ = true;
    log_->warn("no font for texts (DejaVu Sans through fontconfig)");
  }
  // A failure is stored as null too, so a font that cannot be opened is not tried again on every
  // call at that size.
  fonts_[key] = f;
  return f;
}

int TextRenderer::lineHeight(int pixelSize, bool bold) {
  TTF_Font* f = font(pixelSize, bold);
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

int TextRenderer::smallestLetter(const std::string& text, int pixelSize, bool bold) {
  TTF_Font* f = font(pixelSize, bold);
  if (!f) return 0;
  int smallest = 0;
  for (const char c : text) {
    // The cast is needed because isalnum is undefined for negative values, which UTF-8 bytes above
    // 0x7f are where char is signed.
    if (!std::isalnum(static_cast<unsigned char>(c))) continue;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics(f, static_cast<Uint16>(c), &minX, &maxX, &minY, &maxY, &advance) != 0)
      continue;
    const int h = maxY - minY;
    if (h > 0 && (smallest == 0 || h < smallest)) smallest = h;
  }
  return smallest;
}

void TextRenderer::warm(const std::string& text, int pixelSize, bool bold) {
  TTF_Font* f = font(pixelSize, bold);
  if (!f) return;
  const auto key = std::make_pair(pixelSize, bold);
  auto& known = warmed_[key];
  std::string* fresh = nullptr;
  for (size_t i = 0; i < text.size();) {
    // One UTF-8 sequence (its length from the lead byte), kept whole.
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t n = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    // The sequence's raw bytes packed together, not its code point: 0xC3 0xA9 gives 0xC3A9. That
    // is enough to tell letters apart.
    std::uint32_t code = 0;
    for (size_t k = i; k < std::min(text.size(), i + n); ++k)
      code = (code << 8) | static_cast<unsigned char>(text[k]);
    // Spaces and control characters are passed over. `unwarmed_` gets an entry only once there is
    // a new letter, so `fontsToWarm` counts no empty ones.
    if (lead > 0x20 && known.insert(code).second) {
      if (!fresh) fresh = &unwarmed_[key];
      fresh->append(text, i, n);
    }
    i += n;
  }
}

void TextRenderer::warmSome(double budgetMs) {
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double, std::milli>(budgetMs));
  // A few letters at a time, so that the budget is kept: a font's letters at a large size
  // take a millisecond to draw all at once.
  constexpr int kLettersAtOnce = 6;
  while (!unwarmed_.empty() && std::chrono::steady_clock::now() < until) {
    const auto it = unwarmed_.begin();
    std::string& letters = it->second;
    size_t end = 0;
    for (int n = 0; n < kLettersAtOnce && end < letters.size(); ++n) {
      // Past the lead byte of one UTF-8 sequence and its continuation bytes.
      ++end;
      while (end < letters.size() && (static_cast<unsigned char>(letters[end]) & 0xc0) == 0x80)
        ++end;
    }
    // Without a font the letters are still erased below, or the loop would spin on them until the
    // budget ran out.
    if (TTF_Font* f = font(it->first.first, it->first.second))
      SurfacePtr(
          TTF_RenderUTF8_Blended(f, letters.substr(0, end).c_str(), SDL_Color{0, 0, 0, 255}));
    letters.erase(0, end);
    if (letters.empty()) unwarmed_.erase(it);
  }
}

const TextRenderer::Entry* TextRenderer::get(const std::string& text, int pixelSize, bool bold,
                                             int wrapWidth, Align align, SDL_Color colour,
                                             std::uint64_t frame) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  // The text comes last, so separators inside it cannot confuse two keys: "Hi" at size 32,
  // regular, unwrapped, centred, in 59,42,36 gives 32r01#59,42,36|Hi. Alpha is left out because
  // the text is rendered with alpha 255.
  std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) +
                    static_cast<char>('0' + static_cast<int>(align)) + '#' +
                    std::to_string(colour.r) + ',' + std::to_string(colour.g) + ',' +
                    std::to_string(colour.b) + '|' + text;
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.used = frame;
    return it->second.texture ? &it->second : nullptr;
  }
  Entry e;
  e.used = frame;
  if (TTF_Font* f = font(pixelSize, bold)) {
    const SDL_Color c{colour.r, colour.g, colour.b, 255};
    int w = 0, h = 0;
    // TTF_SizeUTF8 gives the unwrapped width. A text that fits on one line takes the plain call,
    // where alignment has no meaning.
    const bool oneLine = text.find('\n') == std::string::npos &&
                         TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 &&
                         (wrapWidth <= 0 || w <= wrapWidth);
    SurfacePtr s;
    if (oneLine) {
      s.reset(TTF_RenderUTF8_Blended(f, text.c_str(), c));
    } else {
      TTF_SetFontWrappedAlign(f, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                 : align == Align::Centre ? TTF_WRAPPED_ALIGN_CENTER
                                                          : TTF_WRAPPED_ALIGN_RIGHT);
      s.reset(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, static_cast<Uint32>(wrapWidth)));
    }
    if (s) {
      e.w = s->w;
      e.h = s->h;
      e.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
      if (e.texture) SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    }
  }
  // Stored even when rendering failed, so the same text is not tried again each frame until it is
  // dropped.
  auto& stored = entries_.emplace(std::move(key), std::move(e)).first->second;
  return stored.texture ? &stored : nullptr;
}

void TextRenderer::purge(std::uint64_t frame, std::uint64_t maxAge) {
  size_t dropped = 0;
  std::erase_if(entries_, [&](const auto& kv) {
    // Adding to `used` instead of subtracting from `frame` avoids unsigned wraparound in the first
    // frames. The sum is checked before a drop, so the last text may take it past kDropping.
    if (kv.second.used + maxAge >= frame || dropped >= kDropping) return false;
    dropped += static_cast<size_t>(kv.second.w) * static_cast<size_t>(kv.second.h) * 4;
    return true;
  });
  size_t total = bytes();
  if (total <= kMostBytes) return;
  std::vector<std::pair<std::uint64_t, const std::string*>> byAge;
  // Texts of this frame are left out, even if the total then stays above the limit. The key
  // pointers stay valid while other entries are erased, as unordered_map does not move its
  // elements.
  for (const auto& [key, e] : entries_)
    if (e.used < frame) byAge.emplace_back(e.used, &key);
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [used, key] : byAge) {
    if (total <= kMostBytes) break;
    const auto it = entries_.find(*key);
    total -= static_cast<size_t>(it->second.w) * static_cast<size_t>(it->second.h) * 4;
    entries_.erase(it);
  }
}

size_t TextRenderer::bytes() const {
  size_t n = 0;
  for (const auto& [key, e] : entries_)
    n += static_cast<size_t>(e.w) * static_cast<size_t>(e.h) * 4;
  return n;
}

}  // namespace engine
