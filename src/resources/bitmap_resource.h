// The sprite bitmaps compiled into the program, each a whole .bmp file, by number.
#pragma once

#include <cstdint>
#include <span>

#include "raster/surface.h"

namespace quorla {

// The bytes of bitmap `id` (2, 4..41); empty for an id that does not exist.
std::span<const uint8_t> BitmapResource(int id);

// A built-in sprite bitmap by number into out; false (out untouched) when there is none.
bool LoadBuiltInBitmap(int id, Surface& out);

}  // namespace quorla
