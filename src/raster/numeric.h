// The numeric conventions every part of the game follows, so that a seed plays the
// same game on every build.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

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

// The one number parser: the whole of text as a T from lo to hi, or nothing. The
// syntax is std::from_chars's: no blanks, no '+', a '-' only for a signed T; whole
// numbers in the given base, floating ones in fixed notation. What else a caller
// accepts (blanks, a prefix, a length) it decides before it asks.
template <class T>
std::optional<T> ParseNumber(std::string_view text, T lo, T hi, int base = 10) {
  T v{};
  const char* end = text.data() + text.size();
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<T>) {
    r = std::from_chars(text.data(), end, v, std::chars_format::fixed);
  } else {
    r = std::from_chars(text.data(), end, v, base);
  }
  if (r.ec != std::errc() || r.ptr != end || v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace quorla
