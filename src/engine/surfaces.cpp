// Creating and releasing the saver's drawing surfaces. Each surface carries its own
// pixels, so creating one is allocating it and releasing it is freeing it.
#include "engine/engine.h"

namespace quorla {

void CreateSurfaces(Scene& s) {
  Surfaces& f = s.surfaces;
  const SpriteDim comp = s.SpriteSize[kPlayerBoxSize];
  f.BackgroundImage = RepeatingImage(s.ScreenW, s.ScreenH);
  for (int k = 0; k < kMaxPlayers; ++k) {
    f.CardImage[k] = Surface(comp.w, comp.h);
    f.CardMask[k] = Surface(comp.w, comp.h, kWhite);
  }
  // The scratch is kept at the player composite's size; sprites no longer go through
  // it, since the masked draw leaves a box in one pass.
  f.ScratchImage = Surface(comp.w, comp.h);
  for (int k = 0; k < kSlotCount; ++k) {
    f.SpriteSlot[k] = Surface();
    const int id = BitmapForSlot(k);
    if (id != kNoBitmap) s.host->LoadBitmap(id, f.SpriteSlot[k]);
  }
  s.LastDraws = {};
  f.Created = true;
}

void ReleaseSurfaces(Scene& s) {
  Surfaces& f = s.surfaces;
  if (!f.Created) return;
  f.Created = false;
  s.LastDraws = {};
  f.BackgroundImage = RepeatingImage();
  f.ScratchImage = Surface();
  for (int k = 0; k < kMaxPlayers; ++k) {
    f.CardImage[k] = Surface();
    f.CardMask[k] = Surface();
  }
  for (Surface& slot : f.SpriteSlot) slot = Surface();
}

bool SurfacesEmpty(const Scene& s) {
  const Surfaces& f = s.surfaces;
  if (f.BackgroundImage.Valid() || f.ScratchImage.Valid()) return false;
  for (const Surface& x : f.SpriteSlot)
    if (x.Valid()) return false;
  for (int k = 0; k < kMaxPlayers; ++k)
    if (f.CardImage[k].Valid() || f.CardMask[k].Valid()) return false;
  return true;
}

}  // namespace quorla
