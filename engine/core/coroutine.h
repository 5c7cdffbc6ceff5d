#pragma once
// The standard coroutine types the timed sequences are built on, as `ls::co::...`. The browser build's
// standard library (libc++ 13) still keeps them under std::experimental; every other build takes std's.

#if __has_include(<coroutine>)
#include <coroutine>
namespace ls::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace ls::co
#else
#include <experimental/coroutine>
namespace ls::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace ls::co
#endif
