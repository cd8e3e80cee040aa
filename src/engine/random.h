#pragma once

#include <cstdint>
#include <random>

namespace quorla {

// Seedable generator of floats in [0, 1). mt19937 is fixed by the standard, so every
// library gives the same sequence; 24 bits fill the float mantissa exactly, so 1.0
// can never come out and floor(r * N) is always below N.
class Rng {
 public:
  explicit Rng(uint32_t seed = 5489u) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }
  float Next() { return static_cast<float>(gen_() >> 8) * 0x1p-24f; }

 private:
  std::mt19937 gen_;
};

}  // namespace quorla
