#pragma once
// An allocator whose elements are left unset when made without a value, for
// storage that is written in full before it is read. A vector of a hundred
// million monsters' hit points would otherwise be zeroed as it is made: a
// fifth of a second, which no cancel can cut short, only for the first
// combat to overwrite every one of them.

#include <memory>
#include <new>
#include <utility>

namespace skarnet {

template <class T>
class UninitializedAllocator : public std::allocator<T> {
 public:
  UninitializedAllocator() = default;
  template <class U>
  explicit UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}

  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
      ::new (static_cast<void*>(p)) U;  // default-initialized: an int is left unset
    } else {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  }
};

}  // namespace skarnet
