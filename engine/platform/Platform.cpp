#include "engine/platform/Platform.h"

#include <algorithm>
#include <cstdlib>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#endif

namespace engine::platform {

#if defined(__EMSCRIPTEN__)

// The page's data holds the fonts under /fonts (scripts/build-web bundles Debian's).
std::filesystem::path fontFile(bool bold) {
  return bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
}

void quietSoundLibrary() {}

// The page's canvas is always there.
std::string noDisplayReason(const char*) {
  return {};
}

// Waits for the page's next animation frame, or only lets it run its tasks.
// JavaScript, left as written.
// clang-format off
EM_ASYNC_JS(void, waitForPage, (int paced), {
  await new Promise(function(resolve) {
    if (paced)
      requestAnimationFrame(function() { resolve(); });
    else
      setTimeout(resolve, 0);
  });
});
// clang-format on

void endFrame(bool paced) {
  // What the frame cost the page's thread, for a page that measures it (scripts/test-web
  // --measure); the time given back to the page is not counted.
  static double frameStart = emscripten_get_now();
  static double lastYield = frameStart;
  const double now = emscripten_get_now();
  EM_ASM(
      {
        if (Module.surgeryFrameTimes) Module.surgeryFrameTimes.push($0);
      },
      now - frameStart);
  if (paced || now - lastYield >= 50) {
    waitForPage(paced ? 1 : 0);
    lastYield = emscripten_get_now();
  }
  frameStart = emscripten_get_now();
}

void exitProgram(int status) {
  emscripten_force_exit(status);
}

void persistFiles() {
  // One copy at a time: a copy asked for while one runs follows it, so the last write is kept.
  EM_ASM({
    if (!Module.surgeryPersist) return;
    Module.surgeryPersist();
  });
}

#else

std::filesystem::path fontFile(bool bold) {
  std::filesystem::path out;
  if (!FcInit()) return out;
  FcPattern* pattern = FcNameParse(
      reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans:style=Book"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      out = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return out;
}

namespace {
// ALSA's error hook: what failed still reaches the log, through SDL_GetError().
void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

// SDL loads ALSA itself, so its error hook is set through the same shared library; the library
// is kept loaded for good so that the hook stays in place when SDL unloads its copy.
void quietSoundLibrary() {
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return false;
    using SetHandler = int (*)(decltype(&dropAlsaError));
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    return set && set(&dropAlsaError) == 0;
  }();
  (void)done;
}

std::string noDisplayReason(const char* asked) {
  if (asked || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return {};
  return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

void endFrame(bool) {}

void exitProgram(int) {}

void persistFiles() {}

#endif

}  // namespace engine::platform
