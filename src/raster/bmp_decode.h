// Reads the stored formats of the sprite bitmaps: a whole .bmp file, or a packed DIB
// as a Windows bitmap resource holds it; bottom-up, uncompressed, 1, 4, 8 or 24 bits
// per pixel. Anything else, and anything truncated or inconsistent, is refused.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "raster/surface.h"

namespace quorla {

// Pixels as Rgb() makes them, top row first. A two-colour bitmap expands index 0 to kBlack
// and index 1 to kWhite, as a monochrome bitmap does on a colour surface.
struct DecodedBitmap {
  int width = 0;
  int height = 0;
  int bits = 0;                   // bits per pixel as stored
  std::vector<uint32_t> palette;  // as stored, through Rgb(); empty for 24 bits
  std::vector<uint32_t> pixels;
};

// The largest side accepted; the sprites are far smaller.
constexpr int kMaxBitmapSide = 4096;

bool DecodeBitmap(std::span<const uint8_t> bytes, DecodedBitmap& out);

// The same into a surface; false (out untouched) when the bytes do not decode.
bool DecodeBitmap(std::span<const uint8_t> bytes, Surface& out);

}  // namespace quorla
