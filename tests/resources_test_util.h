// Shared helpers of the resources tests: the built-in bitmaps decoded by slot.
#pragma once

#include <gtest/gtest.h>

#include "raster/bmp_decode.h"
#include "raster/surface.h"
#include "resources/bitmap_resource.h"
#include "resources/catalogue.h"

namespace quorla::testing {

inline DecodedBitmap DecodedSlot(int slot) {
  DecodedBitmap d;
  EXPECT_TRUE(DecodeBitmap(BitmapResource(BitmapForSlot(slot)), d)) << "slot " << slot;
  return d;
}

inline Surface SlotSurface(int slot) {
  Surface s;
  EXPECT_TRUE(LoadBuiltInBitmap(BitmapForSlot(slot), s)) << "slot " << slot;
  return s;
}

inline uint32_t Rgb24(uint32_t p) {
  return p & 0xFFFFFFu;
}

// Whether (x, y) lies in a 2 x 2 square of pixels that `on` holds: where none does, a
// stroke through it is one pixel thin.
template <typename On>
bool InSquare(const On& on, int x, int y) {
  for (int dy = -1; dy <= 0; ++dy)
    for (int dx = -1; dx <= 0; ++dx)
      if (on(x + dx, y + dy) && on(x + dx + 1, y + dy) && on(x + dx, y + dy + 1) &&
          on(x + dx + 1, y + dy + 1))
        return true;
  return false;
}

}  // namespace quorla::testing
