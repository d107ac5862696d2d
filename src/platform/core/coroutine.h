// The coroutine types the timed sequences use, from wherever this standard library keeps them:
// <coroutine> where it exists, else <experimental/coroutine> (the libc++ of clang 14, which the
// browser build's compiler uses). Code names them platform::coro::coroutine_handle and so on.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace platform::coro
#endif
