#pragma once
// <coroutine>, or where the standard library predates it (the browser build's libc++ 13) the same
// names in std, taken from <experimental/coroutine>, which clang's coroutines lower onto alike.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
