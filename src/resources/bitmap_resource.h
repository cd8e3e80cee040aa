// The sprite bitmaps compiled into the program, each a whole .bmp file, by number.
#pragma once

#include <cstdint>
#include <span>

namespace quorla {

// The bytes of bitmap `id` (2, 4..41); empty for an id that does not exist.
std::span<const uint8_t> BitmapResource(int id);

}  // namespace quorla
