#pragma once
// Reinterpreting a value's bits as another type of the same size. The browser
// toolchain's library has no std::bit_cast yet, though its compiler has the builtin.
#include <bit>

namespace Engine {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace Engine
