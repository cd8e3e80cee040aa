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

}  // namespace quorla::testing
