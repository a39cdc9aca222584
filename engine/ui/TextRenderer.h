#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/ui/SdlHandles.h"

namespace engine {

class Log;

// Texts as textures in their colour (a tinted copy would take SDL's slow path), in DejaVu Sans
// found through fontconfig, rendered at the pixel size they are drawn at, no wider than their
// longest line, and kept while they are in use.
class TextRenderer {
 public:
  enum class Align { Left, Centre, Right };
  struct Entry {
    TexturePtr texture;
    int w = 0, h = 0;
    std::uint64_t used = 0;
  };

  TextRenderer(SDL_Renderer* renderer, Log* log);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // `wrapWidth` 0 breaks lines only at line feeds. Null for an empty text or without a font.
  const Entry* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align,
                   SDL_Color colour, std::uint64_t frame);
  // Drops the texts last drawn more than `maxAge` frames before `frame`, about kDropping bytes
  // of them a call (the rest the calls after); then, while they take more than kMostBytes, the
  // longest unused (a text typed out letter by letter leaves one texture a letter). What
  // `frame` drew stays.
  void purge(std::uint64_t frame, std::uint64_t maxAge);
  // The bytes of pixels the texts take.
  size_t bytes() const;
  static constexpr size_t kMostBytes = 8u << 20;
  // A scene's large texts let go all at once, five seconds after the next scene came, took a
  // millisecond of the frame together; one at a time, a few hundredths each.
  static constexpr size_t kDropping = 256u << 10;
  void clear() { entries_.clear(); }
  int lineHeight(int pixelSize, bool bold);
  // The height in pixels of the lowest letter or digit of `text` at that size (its glyph's
  // outline, as the font lays it out), or 0 when it has none.
  int smallestLetter(const std::string& text, int pixelSize, bool bold);
  // Opens the font of `text` if it is not open, and notes its letters that no text drew yet at
  // this size, for `warmSome`.
  void warm(const std::string& text, int pixelSize, bool bold);
  // Draws letters noted by `warm`, a font at a time, for about `budgetMs`, into pictures let go
  // at once: the font keeps each letter once drawn, so that a text costs little the first time
  // it shows (a dialog's texts took a millisecond).
  void warmSome(double budgetMs);
  // The fonts with letters noted and not yet drawn.
  size_t fontsToWarm() const { return unwarmed_.size(); }

  // The file of DejaVu Sans (or its bold face) as the platform finds it (platform::fontFile).
  static std::filesystem::path findFont(bool bold);

 private:
  TTF_Font* font(int pixelSize, bool bold);

  SDL_Renderer* renderer_;
  Log* log_;
  bool ttfStarted_ = false;
  bool warned_ = false;
  std::filesystem::path files_[2];
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::pair<int, bool>, std::set<std::uint32_t>> warmed_;  // letters noted, by font
  std::map<std::pair<int, bool>, std::string> unwarmed_;  // noted and not yet drawn, by font
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
