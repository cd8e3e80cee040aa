/*
 * Looks up an embedded bitmap by id with a linear scan and passes its bytes to the decoder.
 */
#include "resources/bitmap_resource.h"

#include <cstddef>

#include "raster/bmp_decode.h"

namespace quorla {

// Written by embed_bitmaps.cmake from the committed .bmp files.
struct EmbeddedBitmap {
  int id;
  const uint8_t* data;
  size_t size;
};
extern const EmbeddedBitmap kEmbeddedBitmaps[];
extern const size_t kEmbeddedBitmapCount;

// The span views the embedded bytes without copying them.
std::span<const uint8_t> BitmapResource(int id) {
  for (size_t i = 0; i < kEmbeddedBitmapCount; ++i)
    if (kEmbeddedBitmaps[i].id == id) return {kEmbeddedBitmaps[i].data, kEmbeddedBitmaps[i].size};
  return {};
}

// An unknown id reaches DecodeBitmap as an empty span.
bool LoadBuiltInBitmap(int id, Surface& out) {
  return DecodeBitmap(BitmapResource(id), out);
}

}  // namespace quorla
