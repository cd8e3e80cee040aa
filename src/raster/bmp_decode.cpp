/*
 * Decodes uncompressed bottom-up Windows bitmaps of 1, 4, 8 or 24 bits, as a whole file or a
 * packed DIB, into top-down 32-bit colours. The first overload checks headers, palette and pixel
 * extent against the input's length before touching them, so its row loops need no bounds checks
 * on the input. The second runs the first and copies the result into a Surface. Both leave out
 * unchanged when they return false.
 */
#include "raster/bmp_decode.h"

#include <cstring>

namespace quorla {

namespace {

// Joins single bytes, so the position may be unaligned; the caller has checked the length.
uint32_t U16(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}
uint32_t U32(const uint8_t* p) {
  return U16(p) | U16(p + 2) << 16;
}

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

}  // namespace

bool DecodeBitmap(std::span<const uint8_t> bytes, DecodedBitmap& out) {
  const uint8_t* b = bytes.data();
  const size_t n = bytes.size();
  // A whole file starts with "BM"; a packed DIB with its 40-byte header size.
  size_t info = 0;
  bool file = false;
  if (n >= 2 && b[0] == 'B' && b[1] == 'M') {
    file = true;
    info = kFileHeader;
  }
  if (n < info + kInfoHeader) return false;
  const uint8_t* h = b + info;
  if (U32(h) != kInfoHeader) return false;
  const int32_t width = static_cast<int32_t>(U32(h + 4));
  const int32_t height = static_cast<int32_t>(U32(h + 8));
  const uint32_t planes = U16(h + 12), bits = U16(h + 14), compression = U32(h + 16);
  uint32_t colours = U32(h + 32);
  if (planes != 1 || compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  // Bottom-up only: a negative height (top-down) is not one of our formats.
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return false;
  if (bits == 24) {
    if (colours != 0) return false;
  } else {
    // Zero stands for a full palette, 16 entries at 4 bits. The limit below also keeps the palette
    // size small enough not to overflow.
    if (colours == 0) colours = 1u << bits;
    if (colours > (1u << bits)) return false;
  }
  const size_t paletteAt = info + kInfoHeader;
  const size_t paletteEnd = paletteAt + static_cast<size_t>(colours) * 4;
  if (paletteEnd > n) return false;
  size_t pixelsAt = paletteEnd;
  if (file) {
    const uint32_t off = U32(b + 10);
    // A gap after the palette is allowed, an overlap is not. Keeping off within n stops the
    // subtraction from n below from wrapping.
    if (off < paletteEnd || off > n) return false;
    pixelsAt = off;
  }
  // Rows are padded to four bytes: 10 pixels at 4 bits are 40 bits, which take 8 bytes.
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  const size_t need = stride * static_cast<size_t>(height);
  if (n - pixelsAt < need) return false;

  DecodedBitmap d;
  d.width = width;
  d.height = height;
  d.bits = static_cast<int>(bits);
  for (uint32_t i = 0; i < colours; ++i) {
    const uint8_t* q = b + paletteAt + 4 * i;
    d.palette.push_back(Rgb(q[2], q[1], q[0]));
  }
  d.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int32_t y = 0; y < height; ++y) {
    // The last stored row is the top of the picture, so y = 0 reads row height - 1.
    const uint8_t* row = b + pixelsAt + stride * static_cast<size_t>(height - 1 - y);
    uint32_t* dst = d.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t index = 0;
      switch (bits) {
        case 1:
          // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1. The palette is not
          // consulted at this depth.
          index = (row[x >> 3] >> (7 - (x & 7))) & 1u;
          dst[x] = index ? kWhite : kBlack;
          continue;
        case 4:
          // Even x takes the high half of the byte, odd x the low half.
          index = (row[x >> 1] >> (x & 1 ? 0 : 4)) & 0xFu;
          break;
        case 8:
          index = row[x];
          break;
        default: {
          const uint8_t* p = row + 3 * static_cast<size_t>(x);
          dst[x] = Rgb(p[2], p[1], p[0]);
          continue;
        }
      }
      // A short palette can be exceeded: with 10 colours at 4 bits, index 12 rejects the whole
      // bitmap.
      if (index >= colours) return false;
      dst[x] = d.palette[index];
    }
  }
  out = std::move(d);
  return true;
}

bool DecodeBitmap(std::span<const uint8_t> bytes, Surface& out) {
  DecodedBitmap d;
  if (!DecodeBitmap(bytes, d)) return false;
  Surface s(d.width, d.height);
  // One copy for all rows needs the Surface to hold them without gaps, as d.pixels does.
  std::memcpy(s.Data(), d.pixels.data(), d.pixels.size() * sizeof(uint32_t));
  out = std::move(s);
  return true;
}

}  // namespace quorla
