#pragma once

// The coroutine library. libc++ 14 (the browser build's, with clang 14) ships it only as
// <experimental/coroutine>, which clang 14 also looks its traits up in: its names are brought
// into std, so that coroutines are written the same way for every build.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// Clang 14 says at every coroutine that these names will move; they have, in the libraries
// after it, where the branch above is taken.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
