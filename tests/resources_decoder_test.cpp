// The .bmp decoder: the stored formats read right, everything else refused.
#include <functional>

#include "resources_test_util.h"

namespace quorla {
namespace {

using testing::Rgb24;

// Stores the low byte first and drops anything above 16 bits. Put32 relies on this order:
// 0x01020304 is stored as 04 03 02 01.
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v), b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF), Put16(b, at + 2, v >> 16);
}

// A small bottom-up file: w x h, `bits` deep, a palette of `colours` grey levels
// (entry i = (i, i, i)) and pixel (x, y) = index (x + 2y) mod colours (24 bits: the
// colour (x, y, 7)).
std::vector<uint8_t> MakeBmp(int w, int h, int bits, int colours) {
  // Rows are padded to a multiple of four bytes. Five pixels at 8 bits are 40 bits, and (40 + 31)
  // / 32 = 2 words, so the stride is 8.
  const size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
  const size_t off = 54 + 4 * static_cast<size_t>(colours);
  // The zero fill is needed: the 1-bit and 4-bit pixels are ORed in below, and the compression
  // field, the fourth byte of each palette entry and the row padding are never written.
  std::vector<uint8_t> b(off + stride * h, 0);
  b[0] = 'B', b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, static_cast<uint32_t>(off));
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(w));
  Put32(b, 22, static_cast<uint32_t>(h));
  Put16(b, 26, 1);
  Put16(b, 28, static_cast<uint32_t>(bits));
  // The count is stored even when the palette is full, and it is what lets a short palette, such
  // as 7 entries at 8 bits, be described.
  Put32(b, 46, bits == 24 ? 0 : static_cast<uint32_t>(colours));
  for (int i = 0; i < colours; ++i) b[54 + 4 * i] = b[55 + 4 * i] = b[56 + 4 * i] = uint8_t(i);
  for (int y = 0; y < h; ++y) {
    // Picture row 0 is stored last. With h = 4 and a stride of 8, it starts 24 bytes into the
    // pixel data.
    uint8_t* row = b.data() + off + stride * (h - 1 - y);
    for (int x = 0; x < w; ++x) {
      // A 24-bit file has no palette, so the test on colours avoids a modulo by zero.
      const int v = colours ? (x + 2 * y) % colours : 0;
      // The leftmost pixel takes the highest bit: x = 9 lands in byte 1, bit 6. At 4 bits, even
      // columns likewise take the high half of the byte.
      if (bits == 1) row[x / 8] |= uint8_t(v << (7 - x % 8));
      if (bits == 4) row[x / 2] |= uint8_t(x % 2 ? v : v << 4);
      if (bits == 8) row[x] = uint8_t(v);
      // Colours are stored blue, green, red, so this reads back as Rgb(x, y, 7).
      if (bits == 24) row[3 * x] = 7, row[3 * x + 1] = uint8_t(y), row[3 * x + 2] = uint8_t(x);
    }
  }
  return b;
}

TEST(Decoder, ReadsEachStoredDepthBottomUpWithRowPadding) {
  const struct {
    int bits, colours;
  } cases[] = {{1, 2}, {4, 16}, {4, 5}, {8, 256}, {8, 7}, {24, 0}};
  for (const auto& c : cases) {
    // None of these widths fills a multiple of four bytes at any of the depths, so every case has
    // row padding to skip.
    for (int w : {1, 3, 5, 13}) {
      SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(w) + " wide");
      const auto bytes = MakeBmp(w, 3, c.bits, c.colours);
      DecodedBitmap d;
      ASSERT_TRUE(DecodeBitmap(bytes, d));
      EXPECT_EQ(d.width, w);
      EXPECT_EQ(d.height, 3);
      EXPECT_EQ(d.bits, c.bits);
      EXPECT_EQ(d.palette.size(), static_cast<size_t>(c.colours));
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < w; ++x) {
          const uint32_t got = d.pixels[static_cast<size_t>(y) * w + x];
          uint32_t want;
          if (c.bits == 24) {
            want = Rgb(x, y, 7);
          } else if (c.bits == 1) {
            // 2y is even, so the colour depends on x alone and every row looks the same. The
            // deeper cases are the ones that tell the row order.
            want = (x + 2 * y) % 2 ? kWhite : kBlack;
          } else {
            const uint32_t v = (x + 2 * y) % c.colours;
            want = Rgb(v, v, v);
          }
          EXPECT_EQ(got, want) << x << "," << y;
        }
    }
  }
}

TEST(Decoder, TwoColourBitmapsExpandToBlackAndWhite) {
  // Whatever the palette says, index 0 is black and 1 white, as on a colour surface.
  auto bytes = MakeBmp(4, 1, 1, 2);
  // Bytes 54 to 61 are both palette entries. Making them the same grey means a decoder that looked
  // colours up would return one flat colour instead of alternating pixels.
  for (int i = 54; i < 62; ++i) bytes[i] = 0x40;
  DecodedBitmap d;
  ASSERT_TRUE(DecodeBitmap(bytes, d));
  EXPECT_EQ(d.pixels, (std::vector<uint32_t>{kBlack, kWhite, kBlack, kWhite}));
}

TEST(Decoder, PackedDibOfEveryBuiltInBitmapReadsAsItsFile) {
  // A Windows bitmap resource holds the file without its 14-byte header.
  for (int id : AllBitmapIds()) {
    const auto file = BitmapResource(id);
    DecodedBitmap a, b;
    ASSERT_TRUE(DecodeBitmap(file, a)) << id;
    // Dropping 14 bytes also drops the pixel offset stored at byte 10, so the start of the pixels
    // has to follow from the header and palette sizes.
    ASSERT_TRUE(DecodeBitmap(file.subspan(14), b)) << id;
    EXPECT_EQ(a.pixels, b.pixels) << id;
    EXPECT_EQ(a.palette, b.palette) << id;
  }
}

TEST(Decoder, RefusesEveryTruncation) {
  for (int bits : {1, 4, 8, 24}) {
    // At 8 bits the file is 54 + 1024 + 32 = 1110 bytes, so the lengths tried run from 0 to 1109,
    // one short of whole.
    const auto bytes = MakeBmp(5, 4, bits, bits == 24 ? 0 : 1 << bits);
    for (size_t n = 0; n < bytes.size(); ++n) {
      DecodedBitmap d;
      EXPECT_FALSE(DecodeBitmap(std::span(bytes).first(n), d)) << bits << " bits, " << n;
    }
    // A packed DIB cut short, too.
    for (size_t n = 0; n + 14 < bytes.size(); ++n) {
      DecodedBitmap d;
      EXPECT_FALSE(DecodeBitmap(std::span(bytes).subspan(14, n), d)) << n;
    }
  }
}

TEST(Decoder, RefusesMalformedHeaders) {
  using Edit = std::function<void(std::vector<uint8_t>&)>;
  // Each edit changes a file that is otherwise valid. Some values are chosen to wrap in 32 bits:
  // 0x40000000 colours times 4 bytes is 0, and offset 0xFFFFFFF0 plus 32 bytes of pixels is 16.
  // The negative width and height are -5 and -4, the real sizes with the sign turned.
  const struct {
    const char* what;
    Edit edit;
  } cases[] = {
      {"core header", [](auto& b) { Put32(b, 14, 12); }},
      {"v5 header", [](auto& b) { Put32(b, 14, 124); }},
      {"zero width", [](auto& b) { Put32(b, 18, 0); }},
      {"negative width", [](auto& b) { Put32(b, 18, 0xFFFFFFFBu); }},
      {"zero height", [](auto& b) { Put32(b, 22, 0); }},
      {"top-down", [](auto& b) { Put32(b, 22, 0xFFFFFFFCu); }},
      {"huge width", [](auto& b) { Put32(b, 18, 100000); }},
      {"huge both", [](auto& b) { Put32(b, 18, 0x7FFFFFFF), Put32(b, 22, 0x7FFFFFFF); }},
      {"two planes", [](auto& b) { Put16(b, 26, 2); }},
      {"2 bits", [](auto& b) { Put16(b, 28, 2); }},
      {"16 bits", [](auto& b) { Put16(b, 28, 16); }},
      {"32 bits", [](auto& b) { Put16(b, 28, 32); }},
      {"rle8", [](auto& b) { Put32(b, 30, 1); }},
      {"bitfields", [](auto& b) { Put32(b, 30, 3); }},
      {"too many colours", [](auto& b) { Put32(b, 46, 257); }},
      {"huge colour count", [](auto& b) { Put32(b, 46, 0x40000000u); }},
      {"pixels inside the palette", [](auto& b) { Put32(b, 10, 60); }},
      {"pixels past the end", [](auto& b) { Put32(b, 10, static_cast<uint32_t>(b.size()) + 1); }},
      {"pixels at the end", [](auto& b) { Put32(b, 10, static_cast<uint32_t>(b.size())); }},
      {"huge offset", [](auto& b) { Put32(b, 10, 0xFFFFFFF0u); }},
  };
  for (const auto& c : cases) {
    // The file is rebuilt for each case so that edits do not add up.
    auto bytes = MakeBmp(5, 4, 8, 256);
    c.edit(bytes);
    DecodedBitmap d;
    EXPECT_FALSE(DecodeBitmap(bytes, d)) << c.what;
  }
}

TEST(Decoder, RefusesIndicesBeyondThePalette) {
  auto bytes = MakeBmp(5, 4, 8, 7);
  // The pixels start at 54 + 4 * 7 = 82. Adding 8 * 3 skips the three lower rows, and 4 is the
  // column. MakeBmp itself writes only indices 0 to 6 here.
  bytes[54 + 4 * 7 + 8 * 3 + 4] = 7;  // the top row's last pixel, past entry 6
  DecodedBitmap d;
  EXPECT_FALSE(DecodeBitmap(bytes, d));
  auto grey = MakeBmp(5, 4, 24, 0);
  Put32(grey, 46, 2);  // a palette on a 24-bit bitmap
  EXPECT_FALSE(DecodeBitmap(grey, d));
}

TEST(Decoder, SurvivesEveryHeaderByteCorrupted) {
  // Each header byte of a file and of a packed DIB set to a few hostile values: the
  // decoder answers either way, and a bitmap it accepts is whole.
  for (int bits : {1, 4, 8, 24}) {
    const auto good = MakeBmp(6, 5, bits, bits == 24 ? 0 : 1 << bits);
    for (size_t skip : {size_t{0}, size_t{14}}) {
      // The range runs 8 bytes past the headers, into the first two palette entries or, at 24
      // bits, the first pixels. It starts at skip because a packed DIB never shows the bytes
      // before that.
      for (size_t at = skip; at < 54 + 8; ++at)
        for (uint8_t v : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
          auto bytes = good;
          bytes[at] = v;
          DecodedBitmap d;
          // Acceptance itself is not judged, since some edits write the value already there or
          // touch a harmless field. The size is cast before multiplying so that the product is not
          // computed as an int.
          if (DecodeBitmap(std::span(bytes).subspan(skip), d)) {
            EXPECT_EQ(d.pixels.size(), static_cast<size_t>(d.width) * d.height);
            EXPECT_LE(d.width, kMaxBitmapSide);
            EXPECT_LE(d.height, kMaxBitmapSide);
          }
        }
    }
  }
}

TEST(Decoder, FailureLeavesTheSurfaceAlone) {
  Surface s(2, 2, kWhite);
  // The signature is right but the headers are missing, so the refusal has to come from the
  // length.
  const std::vector<uint8_t> junk = {'B', 'M', 1, 2, 3};
  EXPECT_FALSE(DecodeBitmap(junk, s));
  EXPECT_EQ(s.Width(), 2);
  EXPECT_EQ(s.At(1, 1), kWhite);
  // 3 is the gap in the catalogue. Bitmap 4 then loads and changes the size to 40 x 34, which
  // shows that the unchanged width of 2 really means nothing was loaded.
  EXPECT_FALSE(LoadBuiltInBitmap(3, s));
  EXPECT_EQ(s.Width(), 2);
  ASSERT_TRUE(LoadBuiltInBitmap(4, s));
  EXPECT_EQ(s.Width(), 40);
  EXPECT_EQ(s.Height(), 34);
}

TEST(Decoder, OnlyCatalogueIdsAreBuiltIn) {
  // These include the gap at 3 and the numbers just outside the range, 1 and 42.
  for (int id : {-1, 0, 1, 3, 42, 1000}) EXPECT_TRUE(BitmapResource(id).empty()) << id;
  for (int id : AllBitmapIds()) EXPECT_FALSE(BitmapResource(id).empty()) << id;
}

}  // namespace
}  // namespace quorla
