// The numeric conventions every part of the game follows, so that a seed plays the
// same game on every build.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace quorla {

// Nearest integer, halves to the even neighbour (the default rounding mode).
// Saturates instead of overflowing so that a stray huge value cannot be UB.
inline int32_t Round(double x) {
  const double r = std::nearbyint(x);
  if (!(r >= -2147483648.0)) return std::numeric_limits<int32_t>::min();  // also NaN
  if (r > 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

inline int16_t Round16(double x) {
  const int32_t r = Round(x);
  if (r < -32768) return -32768;
  if (r > 32767) return 32767;
  return static_cast<int16_t>(r);
}

// Positions are float and the arithmetic on them double; F stores a result back.
inline float F(double x) {
  return static_cast<float>(x);
}

inline double Floor(double x) {
  return std::floor(x);
}

// Euclidean distance with exactly rounded operations only (no hypot).
inline double Distance(double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  return std::sqrt(dx * dx + dy * dy);
}

// x raised to 2.5, without pow (whose last bit differs between C libraries).
inline double Pow2_5(double x) {
  return x * x * std::sqrt(x);
}

// Flags are stored as integers, true = -1.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
inline int16_t Flag(bool b) {
  return b ? kTrue : kFalse;
}

// The wrap-around millisecond tick: tick >= deadline when tick - deadline, taken
// modulo 2^32 and read as signed, is not negative.
inline bool TickReached(uint32_t tick, uint32_t deadline) {
  return static_cast<int32_t>(tick - deadline) >= 0;
}

}  // namespace quorla
