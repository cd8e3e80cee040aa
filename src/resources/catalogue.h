// The sprite catalogue: which bitmap lands in which slot, how each bitmap is stored,
// the rules that turn a hedgehog frame, a pose and a card into slots, where the card
// and the mallet sit in a player's composite, the sprite sizes, the sky, and the
// wicket numbers and their font.
#pragma once

#include <array>
#include <cstdint>

#include "raster/numeric.h"
#include "raster/surface.h"

namespace quorla {

struct SpriteDim {
  int32_t w = 0;
  int32_t h = 0;
};

// Indices into kSpriteSize (and the scene's SpriteSize); pose q is at
// PoseSizeIndex(q), 3..7.
constexpr int kGrassTileSize = 0;
constexpr int kWicketSize = 1;
constexpr int kBallSize = 2;
constexpr int kCardSize = 8;
constexpr int kUncurledHogSize = 9;
constexpr int kHogBoxSize = 10;
constexpr int kPlayerBoxSize = 11;
constexpr int kSpriteSizeCount = 12;

// Grass tile, wicket, ball, the five mallet poses, card body, uncurled hedgehog,
// the hedgehog drawing box and the player composite.
inline constexpr std::array<SpriteDim, kSpriteSizeCount> kSpriteSize = {{{80, 60},
                                                                         {40, 34},
                                                                         {33, 33},
                                                                         {139, 119},
                                                                         {145, 76},
                                                                         {96, 96},
                                                                         {85, 76},
                                                                         {106, 119},
                                                                         {71, 96},
                                                                         {74, 28},
                                                                         {74, 33},
                                                                         {145, 141}}};

// The sky, the window's back colour above the grass: RGB 192, 255, 255.
inline constexpr uint32_t kSkyColour = Rgb(192, 255, 255);

constexpr int kSlotCount = 40;

// Slot 0 holds bitmap 2, slot k bitmap k + 2 for k = 2..39; slot 1 holds nothing.
constexpr int kNoBitmap = -1;
constexpr int BitmapForSlot(int slot) {
  if (slot == 0) return 2;
  if (slot >= 2 && slot < kSlotCount) return slot + 2;
  return kNoBitmap;
}
// The inverse; -1 for an id that is no sprite bitmap (3 among them).
constexpr int SlotForBitmap(int id) {
  if (id == 2) return 0;
  if (id >= 4 && id <= kSlotCount + 1) return id - 2;
  return -1;
}

constexpr int kGrassSlot = 0;
constexpr int kWicketSlot = 2;
constexpr int kCardMaskSlot = 21;
constexpr int kHogUncurledSlot = 38;

// round(2f + 1) in single precision: 18.5 gives 38 (not 2 * round(18.5) + 1 = 37),
// and 0 gives the empty slot 1.
inline int16_t HogImageSlot(float frame) {
  return Round16(2.0f * frame + 1.0f);
}
inline int16_t HogMaskSlot(float frame) {
  return static_cast<int16_t>(HogImageSlot(frame) + 1);
}

constexpr int kPoseCount = 5;
constexpr int PoseImageSlot(int q) {
  return 2 * q + 11;
}
constexpr int PoseMaskSlot(int q) {
  return 2 * q + 12;
}
constexpr int PoseSizeIndex(int q) {
  return q + 3;
}

// Suits in slot order.
enum Suit : int { kClubs = 0, kDiamonds = 1, kHearts = 2, kSpades = 3 };
constexpr int CardSlot(int suit, int variant) {
  return 22 + 4 * suit + variant;
}
constexpr int kFirstCardSlot = 22;
constexpr int kLastCardSlot = 37;

// The card face of each slot 22..37: rank 1..13 (11 jack, 12 queen, 13 king).
struct CardFace {
  Suit suit;
  int rank;
};
inline constexpr std::array<CardFace, 16> kCardFaces = {{{kClubs, 6},
                                                         {kClubs, 10},
                                                         {kClubs, 12},
                                                         {kClubs, 13},
                                                         {kDiamonds, 4},
                                                         {kDiamonds, 5},
                                                         {kDiamonds, 11},
                                                         {kDiamonds, 13},
                                                         {kHearts, 3},
                                                         {kHearts, 6},
                                                         {kHearts, 12},
                                                         {kHearts, 13},
                                                         {kSpades, 2},
                                                         {kSpades, 7},
                                                         {kSpades, 11},
                                                         {kSpades, 12}}};
constexpr CardFace FaceOfCardSlot(int slot) {
  return kCardFaces[static_cast<size_t>(slot - kFirstCardSlot)];
}

// Player composite geometry: the card body's top-left and each pose's offset.
struct Offset {
  int x = 0;
  int y = 0;
};
inline constexpr Offset kCardOffset = {55, 14};
// The card body's box in the composite: the card's offset and the card's size.
struct Bounds {
  int left, top, right, bottom;
};
inline constexpr Bounds kCardBody = {kCardOffset.x, kCardOffset.y,
                                     kCardOffset.x + kSpriteSize[kCardSize].w,
                                     kCardOffset.y + kSpriteSize[kCardSize].h};
inline constexpr std::array<Offset, kPoseCount> kPoseOffset = {
    {{6, 0}, {0, 45}, {49, 45}, {60, 45}, {39, 0}}};

// How each bitmap is stored and what it is.
enum class BitmapKind { Tile, AndOnly, Image, Mask, CardMask, CardFace };
struct BitmapInfo {
  int id;
  int sizeIndex;  // into kSpriteSize
  int bits;       // 1, 4, 8 or 24 bits per pixel
  BitmapKind kind;
};

constexpr int kBitmapCount = 39;
constexpr BitmapInfo BitmapInfoForSlot(int slot) {
  const int id = BitmapForSlot(slot);
  if (slot == kGrassSlot) return {id, kGrassTileSize, 24, BitmapKind::Tile};
  if (slot == kWicketSlot) return {id, kWicketSize, 1, BitmapKind::AndOnly};
  if (slot >= 3 && slot <= 10) {
    const bool image = slot % 2 == 1;
    return {id, kBallSize, image ? 8 : 1, image ? BitmapKind::Image : BitmapKind::Mask};
  }
  if (slot >= 11 && slot <= 20) {
    const bool image = slot % 2 == 1;
    return {id, PoseSizeIndex((slot - 11) / 2), image ? 8 : 1,
            image ? BitmapKind::Image : BitmapKind::Mask};
  }
  if (slot == kCardMaskSlot) return {id, kCardSize, 1, BitmapKind::CardMask};
  if (slot >= kFirstCardSlot && slot <= kLastCardSlot) {
    const Suit s = FaceOfCardSlot(slot).suit;
    const bool black = (s == kClubs || s == kSpades) && (slot - kFirstCardSlot) % 4 < 2;
    return {id, kCardSize, black ? 1 : 4, BitmapKind::CardFace};
  }
  if (slot == kHogUncurledSlot) return {id, kUncurledHogSize, 8, BitmapKind::Image};
  if (slot == kHogUncurledSlot + 1) return {id, kUncurledHogSize, 1, BitmapKind::Mask};
  return {kNoBitmap, 0, 0, BitmapKind::Tile};
}
// Every sprite bitmap id in slot order: 2, 4, 5, ..., 41.
constexpr std::array<int, kBitmapCount> AllBitmapIds() {
  std::array<int, kBitmapCount> ids{};
  int n = 0;
  for (int s = 0; s < kSlotCount; ++s)
    if (BitmapForSlot(s) != kNoBitmap) ids[static_cast<size_t>(n++)] = BitmapForSlot(s);
  return ids;
}

// Wicket i is numbered with byte 0x8C + i of the symbol font.
inline constexpr std::array<uint8_t, 7> WicketLabels = {0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91, 0x92};
inline constexpr int kLabelCount = static_cast<int>(WicketLabels.size());

// The wicket numbers' font: the symbol font where the platform has it, else any font
// with the negative circled numerals U+2776..U+277C, both 12 pt bold.
struct LabelFontChoice {
  const char* symbolFamily;     // "Wingdings", symbol character set
  uint8_t firstSymbolByte;      // wicket i prints byte firstSymbolByte + i
  const char* fallbackFamily;   // "DejaVu Sans"
  const char* fallbackPackage;  // the Debian package that has it
  char32_t firstFallbackChar;   // wicket i prints U+2776 + i
  int points;
  bool bold;
};
inline constexpr LabelFontChoice kLabelFont = {
    "Wingdings", 0x8C, "DejaVu Sans", "fonts-dejavu-core", U'\u2776', 12, true};

// A label's text cell in its font: advance width and line height.
struct TextSize {
  int width = 0;
  int height = 0;
};

}  // namespace quorla
