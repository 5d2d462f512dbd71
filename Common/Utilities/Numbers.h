// Conversions from floating point to integers that truncate toward zero like a C cast, but
// saturate instead of invoking undefined behaviour on values a hostile file can carry
// (huge, infinite or not a number; NaN gives 0).
#pragma once

#include <cstdint>

namespace vd {

inline int32_t TruncToInt32(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return int32_t(v);
}

inline int64_t TruncToInt64(double v) {
  if (!(v == v)) return 0;
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return int64_t(v);
}

}  // namespace vd
