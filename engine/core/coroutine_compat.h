#pragma once
// The browser toolchain only ships the pre-standard coroutine header; this is
// the one place that knows.
#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace Engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::co
#else
#include <experimental/coroutine>
namespace Engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::co
#endif
