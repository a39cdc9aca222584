#pragma once

#include <filesystem>
#include <string>

// What differs between the desktop build and the browser build, declared once here and decided
// in Platform.cpp; the rest of the game is written the same for both.
namespace engine::platform {

// Whether workers run on threads of their own. The browser's default build has one thread (it
// needs no special server headers): there each worker's work is done on the main loop, a slice
// a frame (MainLoopWork).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

// Whether the program runs in a browser page.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kBrowser = true;
#else
inline constexpr bool kBrowser = false;
#endif

// The file of DejaVu Sans, or its bold face; empty when there is none. The desktop asks
// fontconfig; the browser has no fonts of its own and finds the ones bundled in its data.
std::filesystem::path fontFile(bool bold);

// Keeps the sound library quiet about missing sound cards (ALSA writes each failed lookup to
// standard error); nothing where there is no such library.
void quietSoundLibrary();

// Why no window can be opened here, before SDL is asked; empty when one may be. `asked` is
// SDL_VIDEODRIVER's value, or null.
std::string noDisplayReason(const char* asked);

// Makes files written so far outlast the page (the browser keeps them in IndexedDB, copied
// there in the background); nothing on the desktop, whose files are on disk already.
void persistFiles();

// Ends a frame: the browser gets its thread back, until its next animation frame when `paced`
// (else at once, or after some frames' time of work, so that the page keeps answering); nothing
// on the desktop, where the renderer's vsync paces frames.
void endFrame(bool paced);

// Ends the program with `status` once main is done. A page's program returns from main in the
// middle of the page's own work (endFrame): there the page is told the status (its onExit).
void exitProgram(int status);

}  // namespace engine::platform
