// Creating and releasing the saver's drawing surfaces, in a fixed order that a test
// can follow through the surface log.
#include <string>

#include "engine/engine.h"

namespace quorla {

namespace {

SurfaceLog* gLog = nullptr;

// Formats only when a log is attached, so start-up builds no strings.
void Log(const char* what, int k = -1) {
  if (!gLog) return;
  gLog->push_back(k < 0 ? std::string(what) : what + std::to_string(k));
}

}  // namespace

void SetSurfaceLog(SurfaceLog* log) {
  gLog = log;
}

void CreateSurfaces(Scene& s) {
  Surfaces& f = s.surfaces;
  const SpriteDim comp = s.SpriteSize[kPlayerBoxSize];
  // Our surfaces carry their own pixels, so a "surface" and its "bitmap" are one
  // object; the steps are kept in their order so that the lifetime stays the same.
  for (int k = 0; k < kSlotCount; ++k) Log("surface slot ", k);
  Log("surface background");
  for (int k = 0; k < kMaxPlayers; ++k) {
    Log("surface card image ", k);
    Log("surface card mask ", k);
  }
  Log("surface scratch");
  f.BackgroundImage = Surface(s.ScreenW, s.ScreenH);
  Log("bitmap background");
  for (int k = 0; k < kMaxPlayers; ++k) {
    f.CardImage[k] = Surface(comp.w, comp.h);
    Log("bitmap card image ", k);
    f.CardMask[k] = Surface(comp.w, comp.h, kWhite);
    Log("bitmap card mask ", k);
  }
  f.ScratchImage = Surface(145, 141);
  Log("bitmap scratch");
  for (int k = 0; k < kSlotCount; ++k) {
    if (k == 1) continue;
    const int id = k == 0 ? 2 : k + 2;
    f.SpriteSlot[k] = Surface();
    s.host->LoadBitmap(id, f.SpriteSlot[k]);
    if (gLog) gLog->push_back("load " + std::to_string(id) + " into slot " + std::to_string(k));
  }
  for (int k = 0; k < kMaxPlayers; ++k) {
    Log("select card image ", k);
    Log("select card mask ", k);
  }
  Log("select background");
  Log("select scratch");
  f.Created = true;
}

void ReleaseSurfaces(Scene& s) {
  Surfaces& f = s.surfaces;
  if (!f.Created) return;
  f.Created = false;
  for (int k = 0; k < kSlotCount; ++k)
    if (k != 1) Log("deselect slot ", k);
  for (int k = 0; k < kMaxPlayers; ++k) {
    Log("deselect card image ", k);
    Log("deselect card mask ", k);
  }
  Log("deselect background");
  Log("deselect scratch");
  f.BackgroundImage = Surface();
  Log("delete bitmap background");
  f.ScratchImage = Surface();
  Log("delete bitmap scratch");
  for (int k = 0; k < kMaxPlayers; ++k) {
    f.CardImage[k] = Surface();
    f.CardMask[k] = Surface();
    Log("delete bitmaps card ", k);
  }
  for (int k = 0; k < kSlotCount; ++k) {
    if (k == 1) continue;
    f.SpriteSlot[k] = Surface();
    Log("delete bitmap slot ", k);
  }
  for (int k = 0; k < kSlotCount; ++k) Log("delete surface slot ", k);
  for (int k = 0; k < kMaxPlayers; ++k) {
    Log("delete surface card image ", k);
    Log("delete surface card mask ", k);
  }
  Log("delete surface background");
  Log("delete surface scratch");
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
