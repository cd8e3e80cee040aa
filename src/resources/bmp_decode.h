// Reads the stored formats of the sprite bitmaps: a whole .bmp file, or a packed DIB
// as a Windows bitmap resource holds it; bottom-up, uncompressed, 1, 4, 8 or 24 bits
// per pixel. Anything else, and anything truncated or inconsistent, is refused.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/surface.h"
#include "resources/bitmap_resource.h"

namespace quorla {

// Pixels 0xFFRRGGBB, top row first. A two-colour bitmap expands index 0 to kBlack
// and index 1 to kWhite, as a monochrome bitmap does on a colour surface.
struct DecodedBitmap {
  int width = 0;
  int height = 0;
  int bits = 0;                   // bits per pixel as stored
  std::vector<uint32_t> palette;  // as stored (0xFFRRGGBB); empty for 24 bits
  std::vector<uint32_t> pixels;
};

// The largest side accepted; the sprites are far smaller.
constexpr int kMaxBitmapSide = 4096;

bool DecodeBitmap(std::span<const uint8_t> bytes, DecodedBitmap& out);

// The Surface forms are inline so that this library needs nothing from the engine:
// whoever holds a Surface already links it.
inline bool DecodeBitmap(std::span<const uint8_t> bytes, Surface& out) {
  DecodedBitmap d;
  if (!DecodeBitmap(bytes, d)) return false;
  Surface s(d.width, d.height);
  std::memcpy(s.Data(), d.pixels.data(), d.pixels.size() * sizeof(uint32_t));
  out = std::move(s);
  return true;
}

// A built-in sprite bitmap by number into out; false (out untouched) when there is none.
inline bool LoadBuiltInBitmap(int id, Surface& out) {
  return DecodeBitmap(BitmapResource(id), out);
}

}  // namespace quorla
