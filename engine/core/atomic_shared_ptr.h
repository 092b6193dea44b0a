#pragma once
// std::atomic<std::shared_ptr<T>>'s load and compare-and-swap, also where the standard library
// lacks that specialisation (the browser build's libc++ 13), through the older free functions.

#include <atomic>
#include <memory>

namespace engine {

template <typename T>
class AtomicSharedPtr {
  public:
#if defined(__cpp_lib_atomic_shared_ptr)
    std::shared_ptr<T> load() const { return value_.load(); }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return value_.compare_exchange_weak(expected, std::move(desired));
    }

  private:
    std::atomic<std::shared_ptr<T>> value_;
#else
    std::shared_ptr<T> load() const { return std::atomic_load(&value_); }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return std::atomic_compare_exchange_weak(&value_, &expected, std::move(desired));
    }

  private:
    std::shared_ptr<T> value_;
#endif
};

}  // namespace engine
