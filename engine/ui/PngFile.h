#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine {

// Writes an ARGB8888 surface as an 8-bit RGB PNG (alpha dropped: screenshots are opaque).
// Fast compression (zlib level 1, one row filter): a 720 x 1280 frame takes a few
// milliseconds instead of the tens that the default level costs. False with `error` set
// when the file cannot be written completely (a full disk included).
bool writePng(const SDL_Surface& argb, const std::filesystem::path& file, std::string& error);

}  // namespace engine
