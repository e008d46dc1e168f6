/*
 * Each function uses a compiler builtin that reports whether the exact result fits, so undefined
 * signed overflow never happens.
 */
#pragma once
// 32-bit signed arithmetic that raises OverflowError instead of wrapping.
#include <cstdint>

#include "Errors.h"

namespace dotbento {

inline std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_add_overflow(a, b, &r)) throw OverflowError();
  return r;
}
inline std::int32_t CheckedSub(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_sub_overflow(a, b, &r)) throw OverflowError();
  return r;
}
inline std::int32_t CheckedMul(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  // 65536 * 32768 throws, while 65536 * -32768 is exactly the lowest value and is returned.
  if (__builtin_mul_overflow(a, b, &r)) throw OverflowError();
  return r;
}

}  // namespace dotbento
