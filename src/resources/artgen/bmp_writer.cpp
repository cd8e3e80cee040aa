#include "artgen/bmp_writer.h"

#include <cstdio>
#include <cstdlib>

namespace artgen {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

std::vector<Color> PaletteFor(int bits) {
  switch (bits) {
    case 1:
      return {{0, 0, 0}, {255, 255, 255}};
    case 4:
      return {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
              {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
              {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
              {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    case 8: {
      static const uint8_t kRG[8] = {0, 32, 64, 96, 128, 160, 192, 255};
      static const uint8_t kB[4] = {0, 64, 128, 255};
      std::vector<Color> p;
      for (int i = 0; i < 256; ++i) p.push_back({kRG[i / 32], kRG[(i / 4) % 8], kB[i % 4]});
      return p;
    }
    default:
      return {};
  }
}

std::vector<uint8_t> EncodeBmp(int w, int h, int bits, const std::vector<Color>& pixels) {
  const std::vector<Color> pal = PaletteFor(bits);
  const uint32_t stride = ((static_cast<uint32_t>(w) * bits + 31) / 32) * 4;
  const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(pal.size());
  const uint32_t image = stride * static_cast<uint32_t>(h);
  std::vector<uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, offset + image);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(w));
  Put32(b, static_cast<uint32_t>(h));  // positive: bottom-up
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(bits));
  Put32(b, 0);  // uncompressed
  Put32(b, image);
  Put32(b, 3780);  // 96 dpi
  Put32(b, 3780);
  Put32(b, 0);  // the whole palette
  Put32(b, 0);
  for (const Color& c : pal) {
    b.push_back(c.b), b.push_back(c.g), b.push_back(c.r), b.push_back(0);
  }
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < w; ++x) {
      const Color c = pixels[static_cast<size_t>(y) * w + x];
      if (bits == 24) {
        row[3 * x] = c.b, row[3 * x + 1] = c.g, row[3 * x + 2] = c.r;
        continue;
      }
      int index = -1;
      for (size_t i = 0; i < pal.size(); ++i)
        if (pal[i] == c) index = static_cast<int>(i);
      if (index < 0) {
        std::fprintf(stderr,
                     "quorla-artgen: colour (%d, %d, %d) at %d,%d is not in the %d-bit palette\n",
                     c.r, c.g, c.b, x, y, bits);
        std::exit(1);
      }
      if (bits == 8) row[x] = static_cast<uint8_t>(index);
      if (bits == 4) row[x / 2] |= static_cast<uint8_t>(x % 2 ? index : index << 4);
      if (bits == 1 && index) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

std::vector<uint8_t> ImageBmp(const Canvas& c, int bits) {
  std::vector<Color> px;
  for (int y = 0; y < c.H(); ++y)
    for (int x = 0; x < c.W(); ++x) px.push_back(c.Opaque(x, y) ? c.Get(x, y) : Color{});
  return EncodeBmp(c.W(), c.H(), bits, px);
}

std::vector<uint8_t> MaskBmp(const Canvas& c) {
  std::vector<Color> px;
  for (int y = 0; y < c.H(); ++y)
    for (int x = 0; x < c.W(); ++x) px.push_back(c.Opaque(x, y) ? Color{} : Color{255, 255, 255});
  return EncodeBmp(c.W(), c.H(), 1, px);
}

}  // namespace artgen
