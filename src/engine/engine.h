// The croquet engine's routines, over the one scene record. None of them presents
// unless it says so; every loop checks that the window is alive after each pump.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene.h"

namespace quorla {

// Surfaces: created once at start-up, released once at teardown.
// Both need s.host, s.ScreenW, s.ScreenH and s.SpriteSize.
void CreateSurfaces(Scene& s);
void ReleaseSurfaces(Scene& s);
// True when no surface of the set holds pixels any more.
bool SurfacesEmpty(const Scene& s);

// The field: sky above ScreenH x 0.125, grass tiles of sprite slot 0 below, with
// rounded bounds (columns 0..round(W / 80), rows 0..round(H x 0.875 / 60)), columns
// outer and rows inner. PaintField draws them into target, which shows the sky.
struct TileOrigin {
  int32_t x = 0, y = 0;
  friend bool operator==(const TileOrigin&, const TileOrigin&) = default;
};
std::vector<TileOrigin> FieldTiles(int32_t screenW, int32_t screenH);
void PaintField(Scene& s, Surface& target);
// Start-up's field, once: painted into the window's image, and its clean copy kept
// in BackgroundImage, from which every erase copies.
void StartField(Scene& s, Surface& image);

// The start of a scene on a screen of width x height logical pixels, as every host
// begins one: the sprite sizes and the screen size set, the surfaces made, what the
// host does before its field shows (beforeField), then the field painted into the
// host's BackingImage (StartField). Needs s.host.
struct SceneStart {
  // CreateSurfaces, or a test's stand-in.
  void (*createSurfaces)(Scene&) = &CreateSurfaces;
  std::function<void()> beforeField;
};
void StartScene(Scene& s, int32_t width, int32_t height, const SceneStart& how = {});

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
// One rolling-ball frame on from the current one: 1, 2, 3, 4, 1, ...
void NextBallFrame(Scene& s, int p);
// Redraws with the even frames swapped when the ball is seen rolling leftward.
void RedrawRolling(Scene& s, int p, bool leftward);

// Pieces of a turn, named so that they can be tested on their own.
// Sets StepX and StepY six pixels along (dx, dy), of length d; a zero length moves
// nothing instead of dividing by zero.
void AimSteps(Scene& s, double dx, double dy, float d);
// Where player j stands to address its ball: left of it or over it.
float StandingX(const Scene& s, int j);
// Sets StepX, StepY and ThroughShot for player j's shot at its next wicket and
// returns the step count (at most 60); the distance aimed over goes to *distance.
float AimShot(Scene& s, int j, float* distance);
// The first free spot around player j's ball, or the last candidate.
std::pair<float, float> StepAsideSpot(const Scene& s, int j);
// The wicket posts' rules for rolling ball p at its current position.
void BounceOffPosts(Scene& s, int p, bool& facingLeft);

// The saver's main loop: plays matches until the window is gone.
void PlayMatches(Scene& s);

// Observes the game for tools (the trace of quorla-render) through Scene::observer;
// all calls are optional.
class GameObserver {
 public:
  virtual ~GameObserver() = default;
  virtual void OnMatch(const Scene&) {}
  virtual void OnShot(const Scene&, int /*j*/, float /*d*/, float /*steps*/) {}
  virtual void OnScore(const Scene&, int /*j*/) {}
  virtual void OnFinished(const Scene&, int /*j*/) {}
  // A match given up because a ball could not get through its wicket.
  virtual void OnNewCourse(const Scene&) {}
};

}  // namespace quorla
