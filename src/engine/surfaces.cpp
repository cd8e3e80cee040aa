// Creating and releasing the saver's drawing surfaces, in a fixed order that a test
// can follow through the surface log.
#include <string>

#include "engine/engine.h"

namespace quorla {

namespace {

SurfaceLog* gLog = nullptr;

void Log(const std::string& what) {
  if (gLog) gLog->push_back(what);
}

}  // namespace

void SetSurfaceLog(SurfaceLog* log) {
  gLog = log;
}

void CreateSurfaces(Scene& s) {
  Surfaces& f = s.surfaces;
  const SpriteDim comp = s.SpriteSize[11];
  // Our surfaces carry their own pixels, so a "surface" and its "bitmap" are one
  // object; the steps are kept in their order so that the lifetime stays the same.
  for (int k = 0; k < kSlotCount; ++k) Log("surface slot " + std::to_string(k));
  Log("surface background");
  for (int k = 0; k < kMaxPlayers; ++k) {
    Log("surface card image " + std::to_string(k));
    Log("surface card mask " + std::to_string(k));
  }
  Log("surface scratch");
  f.BackgroundImage = Surface(s.ScreenW, s.ScreenH);
  Log("bitmap background");
  for (int k = 0; k < kMaxPlayers; ++k) {
    f.CardImage[k] = Surface(comp.w, comp.h);
    Log("bitmap card image " + std::to_string(k));
    f.CardMask[k] = Surface(comp.w, comp.h, kWhite);
    Log("bitmap card mask " + std::to_string(k));
  }
  f.ScratchImage = Surface(145, 141);
  Log("bitmap scratch");
  for (int k = 0; k < kSlotCount; ++k) {
    if (k == 1) continue;
    const int id = k == 0 ? 2 : k + 2;
    f.SpriteSlot[k] = Surface();
    s.host->LoadBitmap(id, f.SpriteSlot[k]);
    Log("load " + std::to_string(id) + " into slot " + std::to_string(k));
  }
  for (int k = 0; k < kMaxPlayers; ++k) {
    Log("select card image " + std::to_string(k));
    Log("select card mask " + std::to_string(k));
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
    if (k != 1) Log("deselect slot " + std::to_string(k));
  for (int k = 0; k < kMaxPlayers; ++k) {
    Log("deselect card image " + std::to_string(k));
    Log("deselect card mask " + std::to_string(k));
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
    Log("delete bitmaps card " + std::to_string(k));
  }
  for (int k = 0; k < kSlotCount; ++k) {
    if (k == 1) continue;
    f.SpriteSlot[k] = Surface();
    Log("delete bitmap slot " + std::to_string(k));
  }
  for (int k = 0; k < kSlotCount; ++k) Log("delete surface slot " + std::to_string(k));
  for (int k = 0; k < kMaxPlayers; ++k) {
    Log("delete surface card image " + std::to_string(k));
    Log("delete surface card mask " + std::to_string(k));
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
