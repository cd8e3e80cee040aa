// The croquet engine's routines, over the one scene record. None of them presents
// unless it says so; every loop checks that the window is alive after each pump.
#pragma once

#include <array>
#include <cstdint>

#include "engine/scene.h"

namespace quorla {

// Surfaces: created once at start-up, released once at teardown.
void CreateSurfaces(Scene& s);
void ReleaseSurfaces(Scene& s);

// Drawing into the host's BackingImage.
void EraseSprite(Scene& s, float x, float y, int i);
void DrawWicket(Scene& s, int16_t k);
void DrawHedgehog(Scene& s, int16_t slot, float x, float y, int32_t k);
void DrawPlayer(Scene& s, int16_t k, float x, float y);
void ComposePlayer(Scene& s, int16_t k);
void RedrawScene(Scene& s);

// Course layout at the start of every match; resets the match loop's Finished flags.
void LayOutCourse(Scene& s, std::array<int16_t, kMaxPlayers>& finished);

// Ambient activity inside the movers' steps.
enum class Mover { Walk, Roll };
void IdleHedgehog(Scene& s, int i, Mover mover, int moverIndex);
void FidgetCard(Scene& s, int i);

// Movers.
void WalkPlayer(Scene& s, int p, float tx, float ty);
void RollHedgehog(Scene& s, int p, float tx, float ty);

// The saver's main loop: plays matches until the window is gone.
void PlayMatches(Scene& s);

// Observes the game for tools (the trace of quorla-render); all calls are optional.
class GameObserver {
 public:
  virtual ~GameObserver() = default;
  virtual void OnMatch(const Scene&) {}
  virtual void OnShot(const Scene&, int /*j*/, float /*d*/, float /*steps*/) {}
  virtual void OnScore(const Scene&, int /*j*/) {}
  virtual void OnFinished(const Scene&, int /*j*/) {}
};
void SetGameObserver(GameObserver* observer);

}  // namespace quorla
