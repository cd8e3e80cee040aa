// The five sprite routines and the depth-ordered redraw. Everything goes into the
// host's BackingImage; nothing here presents.
#include <utility>

#include "engine/engine.h"
#include "resources/catalogue.h"
#include "settings/settings.h"

namespace quorla {

namespace {

bool Ready(Scene& s) {
  if (s.surfaces.Created && s.host && s.host->Alive()) return true;
  ++s.DrawsWithoutSurfaces;
  return false;
}

const Surface& Slot(const Scene& s, int k) {
  static const Surface kNone;
  return k >= 0 && k < kSlotCount ? s.surfaces.SpriteSlot[k] : kNone;
}

// Runs draw, which changes pixels of the backing image only within box, unless it
// provably changes nothing: the last draw of the item with the same picture in the
// same box changed no pixel, and no pixel in the box has changed since. Each draw is
// a fixed function of the pixels in its box, so the result is the same either way.
template <class Draw>
void DrawItem(Scene& s, int item, const Rect& box, uint32_t picture, Draw draw) {
  Surface& back = s.host->BackingImage();
  LastDraw& last = s.LastDraws[item];
  if (last.changedNothing && last.box == box && last.picture == picture &&
      back.Untouched(item, box))
    return;
  back.Watch(item, box);
  draw();
  last = {box, picture, back.Untouched(item, box)};
}

}  // namespace

std::vector<TileOrigin> FieldTiles(int32_t screenW, int32_t screenH) {
  std::vector<TileOrigin> tiles;
  const int32_t cols = Round(screenW / 80.0);
  const int32_t rows = Round(screenH * 0.875 / 60.0);
  for (int32_t c = 0; c <= cols; ++c)
    for (int32_t r = 0; r <= rows; ++r)
      tiles.push_back({80 * c, Round(screenH * 0.125 + 60.0 * r)});
  return tiles;
}

void PaintField(Scene& s, Surface& target) {
  const Surface& tile = Slot(s, kGrassSlot);
  const SpriteDim t = s.SpriteSize[kGrassTileSize];
  for (const TileOrigin& o : FieldTiles(s.ScreenW, s.ScreenH))
    BitBlt(target, o.x, o.y, t.w, t.h, tile, 0, 0, Rop::SrcCopy);
}

void StartField(Scene& s, Surface& image) {
  PaintField(s, image);
  // The clean copy, kept as the rows of sky and one row of tiles where the rest
  // repeats them: a small part of the screen's memory.
  const std::vector<TileOrigin> tiles = FieldTiles(s.ScreenW, s.ScreenH);
  s.surfaces.BackgroundImage = RepeatingImage::Of(image, tiles.empty() ? 0 : tiles.front().y,
                                                  s.SpriteSize[kGrassTileSize].h);
}

void StartScene(Scene& s, int32_t width, int32_t height, const SceneStart& how) {
  s.SpriteSize = kSpriteSize;
  s.ScreenW = width;
  s.ScreenH = height;
  how.createSurfaces(s);
  if (how.beforeField) how.beforeField();
  StartField(s, s.host->BackingImage());
}

void EraseSprite(Scene& s, float x, float y, int i) {
  if (!Ready(s) || i < 0 || i >= kSpriteSizeCount) return;
  const int X = Round(x), Y = Round(y);
  const SpriteDim d = s.SpriteSize[i];
  BitBlt(s.host->BackingImage(), X, Y, d.w, d.h, s.surfaces.BackgroundImage, X, Y, Rop::SrcCopy);
}

void DrawWicket(Scene& s, int16_t k) {
  if (!Ready(s) || k < 0 || k >= kMaxWickets) return;
  const SpriteDim d = s.SpriteSize[kWicketSize];
  const TextSize t = s.host->MeasureLabel(k);
  const int x = Round(s.WicketX[k] + (d.w - t.width) / 2.0);
  const int y = Round(s.WicketY[k] - t.height + 3.0);
  auto draw = [&] {
    BitBlt(s.host->BackingImage(), s.WicketX[k], s.WicketY[k], d.w, d.h, Slot(s, kWicketSlot), 0, 0,
           Rop::SrcAnd);
    s.host->PrintLabel(k, x, y);
  };
  Rect label = s.host->LabelBounds(k);
  if (label.Empty()) return draw();  // where the number reaches is not known
  label.x += x, label.y += y;
  DrawItem(s, ShownWicket(k), Union({s.WicketX[k], s.WicketY[k], d.w, d.h}, label), 0, draw);
}

void DrawHedgehog(Scene& s, int16_t slot, float x, float y, int32_t k) {
  if (!Ready(s) || k < 0 || k >= kMaxPlayers) return;
  Surface& back = s.host->BackingImage();
  const int X = Round(x), Y = Round(y);
  const SpriteDim box = s.SpriteSize[kHogBoxSize];
  // The box through the scratch image, masked and copied back, in one pass: the
  // same pixels, and only those that change are written.
  const bool mirrored = s.HogDir[k] != 1;
  // Mirrored, within the box, so what is masked is what the box copies back.
  static_assert(kSpriteSize[kUncurledHogSize].w <= kSpriteSize[kHogBoxSize].w &&
                kSpriteSize[kUncurledHogSize].h <= kSpriteSize[kHogBoxSize].h);
  const SpriteDim d = mirrored ? s.SpriteSize[kUncurledHogSize] : box;
  const auto picture = static_cast<uint32_t>(static_cast<uint16_t>(slot)) << 1 | (mirrored ? 1 : 0);
  DrawItem(s, ShownHog(k), {X, Y, d.w, d.h}, picture,
           [&] { MaskedBlt(back, X, Y, d.w, d.h, Slot(s, slot + 1), Slot(s, slot), mirrored); });
}

void DrawPlayer(Scene& s, int16_t k, float x, float y) {
  if (!Ready(s) || k < 0 || k >= kMaxPlayers) return;
  Surface& back = s.host->BackingImage();
  const int X = Round(x), Y = Round(y);
  const SpriteDim box = s.SpriteSize[kPlayerBoxSize];
  DrawItem(s, ShownPlayer(k), {X, Y, box.w, box.h}, s.CompositeVersion[k], [&] {
    MaskedBlt(back, X, Y, box.w, box.h, s.surfaces.CardMask[k], s.surfaces.CardImage[k], false);
  });
}

void ComposePlayer(Scene& s, int16_t k) {
  if (!Ready(s) || k < 0 || k >= kMaxPlayers) return;
  ++s.CompositeVersion[k];
  Surface& image = s.surfaces.CardImage[k];
  Surface& mask = s.surfaces.CardMask[k];
  const SpriteDim box = s.SpriteSize[kPlayerBoxSize];
  Fill(image, 0, 0, box.w, box.h, Rop::Blackness);
  Fill(mask, 0, 0, box.w, box.h, Rop::Whiteness);
  const SpriteDim card = s.SpriteSize[kCardSize];
  const Surface& cardMask = Slot(s, kCardMaskSlot);
  BitBlt(image, kCardOffset.x, kCardOffset.y, card.w, card.h, cardMask, 0, 0, Rop::SrcAnd);
  BitBlt(image, kCardOffset.x, kCardOffset.y, card.w, card.h, Slot(s, s.PlayerCard[k]), 0, 0,
         Rop::SrcPaint);
  BitBlt(mask, kCardOffset.x, kCardOffset.y, card.w, card.h, cardMask, 0, 0, Rop::SrcAnd);
  const int q = s.PlayerPose[k];
  if (q < 0 || q >= kPoseCount) return;
  const int ox = kPoseOffset[q].x, oy = kPoseOffset[q].y;
  const SpriteDim pose = s.SpriteSize[PoseSizeIndex(q)];
  const Surface& poseMask = Slot(s, PoseMaskSlot(q));
  BitBlt(image, ox, oy, pose.w, pose.h, poseMask, 0, 0, Rop::SrcAnd);
  BitBlt(image, ox, oy, pose.w, pose.h, Slot(s, PoseImageSlot(q)), 0, 0, Rop::SrcPaint);
  BitBlt(mask, ox, oy, pose.w, pose.h, poseMask, 0, 0, Rop::SrcAnd);
}

void RedrawScene(Scene& s) {
  // Positions 1..13; index 0 unused so the loops read as the algorithm does.
  float key[kItemCount + 1];
  int16_t id[kItemCount + 1];
  for (int p = 1; p <= kItemCount; ++p) {
    id[p] = static_cast<int16_t>(p);
    key[p] = 15000;
  }
  for (int k = 0; k < PlayerSetting && k < kMaxPlayers; ++k) {
    key[k + 1] = static_cast<float>(static_cast<double>(s.PlayerY[k]) + 110);
    key[k + 4] = static_cast<float>(static_cast<double>(s.HogY[k]) + 30);
  }
  for (int k = 0; k < WicketSetting && k < kMaxWickets; ++k)
    key[k + 7] = static_cast<float>(static_cast<int16_t>(s.WicketY[k] + 30));
  for (int i = 2; i <= kItemCount; ++i)
    for (int n = i - 1; n >= 1; --n)
      if (key[n] > key[n + 1]) {
        std::swap(key[n], key[n + 1]);
        std::swap(id[n], id[n + 1]);
      }
  for (int p = 1; p <= kItemCount; ++p) {
    const int item = id[p];
    if (!s.Shown[item - 1]) continue;
    if (item <= 3) {
      const int k = item - 1;
      DrawPlayer(s, static_cast<int16_t>(k), s.PlayerX[k], s.PlayerY[k]);
    } else if (item <= 6) {
      const int k = item - 4;
      DrawHedgehog(s, HogImageSlot(s.HogFrame[k]), s.HogX[k], s.HogY[k], k);
    } else {
      DrawWicket(s, static_cast<int16_t>(item - 7));
    }
  }
}

}  // namespace quorla
