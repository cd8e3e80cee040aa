// Backgrounds for checking printed text pixel for pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/surface.h"

namespace quorla {

// Backgrounds that between them put every channel value under every pixel of a
// label: each grey level, then noise with unrelated channels.
inline std::vector<Surface> LabelBackgrounds(int w, int h) {
  std::vector<Surface> backs;
  for (uint32_t v = 0; v < 256; ++v) backs.emplace_back(w, h, Rgb(v, v, v));
  uint32_t seed = 12345;
  for (int n = 0; n < 16; ++n) {
    Surface& s = backs.emplace_back(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        seed = seed * 1664525u + 1013904223u;
        s.At(x, y) = kOpaque | (seed >> 8);
      }
  }
  return backs;
}

}  // namespace quorla
