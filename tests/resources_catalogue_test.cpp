// The catalogue: slot rules, and every built-in bitmap's size, depth, palette and
// transparency convention.
#include <set>

#include "resources_test_util.h"

namespace quorla {
namespace {

using testing::DecodedSlot;
using testing::Rgb24;

// Bitmap numbers run two ahead of slots, so slot 21 is bitmap 23. Slot 1 is the one hole inside
// the range, and slots -1 and 40 lie just outside it. All three must give kNoBitmap rather than a
// computed number.
TEST(Catalogue, SlotsAndBitmapNumbers) {
  const int cases[][2] = {{0, 2},   {1, kNoBitmap},  {2, 4},         {3, 5},
                          {21, 23}, {22, 24},        {37, 39},       {38, 40},
                          {39, 41}, {40, kNoBitmap}, {-1, kNoBitmap}};
  for (const auto& c : cases) EXPECT_EQ(BitmapForSlot(c[0]), c[1]) << "slot " << c[0];
  // Slot 1 has no bitmap to map back from, so it is left out. For the other slots, going to the
  // bitmap number and back must return the same slot.
  for (int s = 0; s < kSlotCount; ++s)
    if (s != 1) {
      EXPECT_EQ(SlotForBitmap(BitmapForSlot(s)), s);
    }
  // 3 is the number slot 1 would have had, and 42 is one past the last bitmap, 39 + 2. Neither may
  // map back to a slot.
  EXPECT_EQ(SlotForBitmap(3), -1);
  EXPECT_EQ(SlotForBitmap(42), -1);
  const auto ids = AllBitmapIds();
  EXPECT_EQ(ids.front(), 2);
  EXPECT_EQ(ids[1], 4);
  EXPECT_EQ(ids.back(), 41);
}

TEST(Catalogue, HogFrameSlotComesFromTheUnroundedFrame) {
  // The slot is 2 * frame + 1, worked out before the fraction is dropped. Frame 18.5 gives 38,
  // whereas rounding the frame first would give 37 or 39 and pick the wrong bitmap.
  const struct {
    float frame;
    int image;
  } cases[] = {{0.0f, 1}, {1.0f, 3}, {2.0f, 5}, {3.0f, 7}, {4.0f, 9}, {18.5f, 38}};
  for (const auto& c : cases) {
    EXPECT_EQ(HogImageSlot(c.frame), c.image) << c.frame;
    EXPECT_EQ(HogMaskSlot(c.frame), c.image + 1) << c.frame;
  }
}

TEST(Catalogue, PoseCardAndFixedSlots) {
  for (int q = 0; q < kPoseCount; ++q) {
    EXPECT_EQ(PoseImageSlot(q), 2 * q + 11);
    EXPECT_EQ(PoseMaskSlot(q), 2 * q + 12);
    EXPECT_EQ(PoseSizeIndex(q), q + 3);
    // Every pose box ends at the composite's right edge; pose 2's also at its bottom.
    const SpriteDim d = kSpriteSize[PoseSizeIndex(q)];
    EXPECT_EQ(kPoseOffset[q].x + d.w, kSpriteSize[kPlayerBoxSize].w) << q;
    EXPECT_LE(kPoseOffset[q].y + d.h, kSpriteSize[kPlayerBoxSize].h) << q;
  }
  EXPECT_EQ(kPoseOffset[2].y + kSpriteSize[PoseSizeIndex(2)].h, kSpriteSize[kPlayerBoxSize].h);
  EXPECT_EQ(kCardOffset.x, 55);
  EXPECT_EQ(kCardOffset.y, 14);
  // These values fit four consecutive slots per suit from 22: diamonds start at 26, so position 2
  // is 28, and spades start at 34, so position 3 is 37.
  EXPECT_EQ(CardSlot(kClubs, 0), 22);
  EXPECT_EQ(CardSlot(kDiamonds, 2), 28);
  EXPECT_EQ(CardSlot(kSpades, 3), 37);
  // The second argument of CardSlot is a position within the suit, not a rank: position 2 holds
  // rank 12 and position 0 holds rank 2.
  EXPECT_EQ(FaceOfCardSlot(CardSlot(kHearts, 2)).rank, 12);
  EXPECT_EQ(FaceOfCardSlot(CardSlot(kSpades, 0)).rank, 2);
  EXPECT_EQ(kCardMaskSlot, 21);
  EXPECT_EQ(kWicketSlot, 2);
  EXPECT_EQ(kGrassSlot, 0);
}

TEST(Catalogue, WicketLabelsAndTheirFont) {
  for (int i = 0; i < 7; ++i) EXPECT_EQ(WicketLabels[i], 0x8C + i);
  EXPECT_STREQ(kLabelFont.symbolFamily, "Wingdings");
  // This must agree with WicketLabels[0] above, since the labels are consecutive bytes counted
  // from here.
  EXPECT_EQ(kLabelFont.firstSymbolByte, 0x8C);
  EXPECT_STREQ(kLabelFont.fallbackFamily, "DejaVu Sans");
  EXPECT_EQ(kLabelFont.firstFallbackChar, U'\u2776');
  EXPECT_EQ(kLabelFont.points, 12);
  EXPECT_TRUE(kLabelFont.bold);
}

// Builds the palette without using the decoder, so the comparison is independent. For 24 bits it
// falls through and returns an empty palette.
std::vector<uint32_t> ExpectedPalette(int bits) {
  std::vector<uint32_t> p;
  if (bits == 1) return {kBlack, kWhite};
  if (bits == 4)
    return {Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
            Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(192, 192, 192),
            Rgb(128, 128, 128), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
            Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255)};
  if (bits == 8) {
    // The index packs red in its top three bits, green in the next three and blue in the low two.
    // Entry 37 is red level 1, green level 1, blue level 1, or Rgb(32, 32, 64). The last level of
    // each is 255, which makes entry 255 full white.
    const uint32_t rg[8] = {0, 32, 64, 96, 128, 160, 192, 255}, b[4] = {0, 64, 128, 255};
    for (int i = 0; i < 256; ++i) p.push_back(Rgb(rg[i / 32], rg[(i / 4) % 8], b[i % 4]));
  }
  return p;
}

// The top byte is cast before its shift because it would otherwise be a signed int, and a value of
// 0x80 or more would reach the sign bit. The caller must ensure that four bytes exist from `at`.
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(Catalogue, EveryBitmapHasItsSizeDepthAndPalette) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (slot == 1) {
      EXPECT_TRUE(BitmapResource(3).empty());
      continue;
    }
    SCOPED_TRACE("slot " + std::to_string(slot));
    const BitmapInfo info = BitmapInfoForSlot(slot);
    const auto bytes = BitmapResource(info.id);
    // 54 is the 14-byte file header plus the 40-byte info header. ASSERT ends the test here,
    // before the reads at fixed offsets below.
    ASSERT_GE(bytes.size(), 54u);
    // A whole file, bottom-up (positive height), uncompressed.
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    // Le32 returns an unsigned value, so without the cast a negative, top-down height would also
    // pass as greater than 0.
    EXPECT_GT(static_cast<int32_t>(Le32(bytes, 22)), 0);
    EXPECT_EQ(Le32(bytes, 30), 0u);
    const DecodedBitmap d = DecodedSlot(slot);
    const SpriteDim want = kSpriteSize[info.sizeIndex];
    EXPECT_EQ(d.width, want.w);
    EXPECT_EQ(d.height, want.h);
    EXPECT_EQ(d.bits, info.bits);
    EXPECT_EQ(d.palette, ExpectedPalette(info.bits));
  }
  // The stored depths the catalogue fixes, spot by spot.
  EXPECT_EQ(BitmapInfoForSlot(0).bits, 24);
  EXPECT_EQ(BitmapInfoForSlot(2).bits, 1);
  EXPECT_EQ(BitmapInfoForSlot(3).bits, 8);
  EXPECT_EQ(BitmapInfoForSlot(4).bits, 1);
  EXPECT_EQ(BitmapInfoForSlot(21).bits, 1);
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(BitmapInfoForSlot(CardSlot(kClubs, v)).bits, v < 2 ? 1 : 4);
    EXPECT_EQ(BitmapInfoForSlot(CardSlot(kDiamonds, v)).bits, 4);
    EXPECT_EQ(BitmapInfoForSlot(CardSlot(kHearts, v)).bits, 4);
    EXPECT_EQ(BitmapInfoForSlot(CardSlot(kSpades, v)).bits, v < 2 ? 1 : 4);
  }
  EXPECT_EQ(BitmapInfoForSlot(38).bits, 8);
  EXPECT_EQ(BitmapInfoForSlot(39).bits, 1);
}

// Every image with the mask that draws it: the pairs, and each card face with the
// card mask.
std::vector<std::pair<int, int>> ImageMaskPairs() {
  std::vector<std::pair<int, int>> pairs;
  // From 3 to 19 the images sit on odd slots with each mask right after. The pair 38 and 39 starts
  // on an even slot, so it cannot join this loop.
  for (int s = 3; s <= 19; s += 2) pairs.push_back({s, s + 1});
  pairs.push_back({38, 39});
  for (int s = kFirstCardSlot; s <= kLastCardSlot; ++s) pairs.push_back({s, kCardMaskSlot});
  return pairs;
}

TEST(Catalogue, MasksAreTwoColouredAndImagesBlackWhereMasksAreWhite) {
  for (const auto& [image, mask] : ImageMaskPairs()) {
    SCOPED_TRACE("image " + std::to_string(image) + " mask " + std::to_string(mask));
    const DecodedBitmap im = DecodedSlot(image), m = DecodedSlot(mask);
    // One index walks both pixel arrays below, so the sizes must match before the loop starts.
    ASSERT_EQ(im.width, m.width);
    ASSERT_EQ(im.height, m.height);
    int opaque = 0, coloured = 0;
    for (size_t i = 0; i < m.pixels.size(); ++i) {
      const uint32_t mp = Rgb24(m.pixels[i]);
      ASSERT_TRUE(mp == 0 || mp == 0xFFFFFF) << i;
      if (mp == 0xFFFFFF) {
        // In the usual scheme of ANDing the mask and then ORing the image, a white mask pixel
        // keeps the background. Anything but black in the image there would tint it.
        ASSERT_EQ(Rgb24(im.pixels[i]), 0u) << "pixel " << i % im.width << "," << i / im.width;
      } else {
        ++opaque;
        coloured += Rgb24(im.pixels[i]) != 0;
      }
    }
    // An all-white mask over an all-black image would pass the loop above, so each pair must also
    // have opaque pixels, and some that are not black.
    EXPECT_GT(opaque, 0);
    EXPECT_GT(coloured, 0);
  }
}

TEST(Catalogue, NoTwoBitmapsAreTheSame) {
  // A slip of one in the numbering would show the same picture twice.
  std::set<std::vector<uint32_t>> seen;
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (slot != 1) {
      // insert reports false when an equal pixel list is already in the set, so a failure names
      // the later slot of the two.
      EXPECT_TRUE(seen.insert(DecodedSlot(slot).pixels).second) << slot;
    }
}

}  // namespace
}  // namespace quorla
