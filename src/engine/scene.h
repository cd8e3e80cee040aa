// The one scene record the saver window owns: screen, players, hedgehogs, wickets,
// visibility, the shot in progress and the drawing surfaces.
#pragma once

#include <array>
#include <cstdint>

#include "engine/host.h"
#include "raster/numeric.h"
#include "raster/surface.h"
#include "resources/catalogue.h"

namespace quorla {

class GameObserver;

constexpr int kMaxPlayers = 3;
constexpr int kMaxWickets = 7;
constexpr int kItemCount = 13;

// Index into Shown[].
constexpr int ShownPlayer(int k) {
  return k;
}
constexpr int ShownHog(int k) {
  return 3 + k;
}
constexpr int ShownWicket(int k) {
  return 6 + k;
}

struct Surfaces {
  std::array<Surface, kSlotCount> SpriteSlot;
  RepeatingImage BackgroundImage;
  Surface ScratchImage;
  std::array<Surface, kMaxPlayers> CardImage;
  std::array<Surface, kMaxPlayers> CardMask;
  bool Created = false;
};

// An item's last draw, to leave out a draw that provably changes nothing: the last
// one with the same inputs changed no pixel, and nothing has changed in its box since
// (the backing image's watch of the item's id says so).
struct LastDraw {
  Rect box;              // where it drew, before clipping
  uint32_t picture = 0;  // what it drew there
  bool changedNothing = false;
};

struct Scene {
  Host* host = nullptr;

  int32_t ScreenW = 0;
  int32_t ScreenH = 0;
  std::array<SpriteDim, kSpriteSizeCount> SpriteSize{};

  std::array<float, kMaxPlayers> PlayerX{};
  std::array<float, kMaxPlayers> PlayerY{};
  std::array<int16_t, kMaxPlayers> PlayerPose{};
  std::array<int16_t, kMaxPlayers> PlayerCard{};
  std::array<int16_t, kMaxPlayers> NextWicket{};

  std::array<float, kMaxPlayers> HogX{};
  std::array<float, kMaxPlayers> HogY{};
  std::array<float, kMaxPlayers> HogFrame{};
  std::array<int16_t, kMaxPlayers> HogDir{};

  std::array<int16_t, kMaxWickets> WicketX{};
  std::array<int16_t, kMaxWickets> WicketY{};

  std::array<int16_t, kItemCount> Shown{};

  float StepX = 0;
  float StepY = 0;
  int16_t ThroughShot = kFalse;

  // The saver window's own fields; the engine does not use them. UsePassword: the
  // system wants its screen-saver password entered before the saver ends.
  int16_t UsePassword = kFalse;
  int16_t MouseMoves = 0;

  Surfaces surfaces;
  // Per item id - 1 (players, hedgehogs, wickets, as the redraw numbers them).
  std::array<LastDraw, kItemCount> LastDraws{};
  // Counts every ComposePlayer(k), so that a new composite is never taken for the old.
  std::array<uint32_t, kMaxPlayers> CompositeVersion{};
  // Told of the game's events, for tools (quorla-render's trace); may be null.
  GameObserver* observer = nullptr;
  // Drawing attempted after the surfaces were released: never drawn, and a test
  // failure wherever it counts up.
  int32_t DrawsWithoutSurfaces = 0;
};

// A random integer below n: floor(r * n), in double so that it stays below n.
inline int32_t RandomBelow(Host& host, double n) {
  return static_cast<int32_t>(Floor(static_cast<double>(host.Random()) * n));
}
inline int32_t Coin(Host& host) {
  return RandomBelow(host, 2);
}

}  // namespace quorla
