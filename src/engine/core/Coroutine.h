#pragma once

// The desktop toolchain ships <coroutine>; emscripten's libc++ 13 only has the pre-standard
// <experimental/coroutine>. Everything in the engine names the types through engine::coro.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
// clang warns at every coroutine that it found the traits in std::experimental; that is the only
// place this library has them, so the warning is silenced for the rest of the translation unit.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#error "no coroutine support in this standard library"
#endif
