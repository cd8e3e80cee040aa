// The engine's host in a browser: the clock is performance.now(), a wait sleeps on a
// timer (ASYNCIFY hands the thread back to the page), a present puts the dirty
// rectangles into the canvas and then waits for the next animation frame, and a
// hidden page stops the game until it is shown again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"

namespace quorla {

class WebHost : public Host {
 public:
  WebHost(Scene& scene, int width, int height, uint32_t seed);
  ~WebHost() override;

  uint32_t Tick() override;
  void Pump() override;
  void WaitUntil(uint32_t deadline) override;
  bool Alive() override { return alive_; }
  void Present() override;
  float Random() override { return rng_.Next(); }
  TextSize MeasureLabel(int i) override;
  void PrintLabel(int i, int x, int y) override;
  Surface& BackingImage() override { return backing_; }

  // The scene's start on this host's screen (StartScene), its whole screen then to
  // be shown.
  void StartUp();
  // Teardown: surfaces released, nothing drawn after. Runs once.
  void Close();

 private:
  Scene& scene_;
  Surface backing_;
  Rng rng_;
  bool alive_ = true;
  std::vector<uint32_t> staging_;  // one dirty rectangle in the canvas's byte order
};

// 0x00RRGGBB as the canvas's R, G, B, A bytes, opaque.
constexpr uint32_t CanvasPixel(uint32_t p) {
  return 0xFF000000u | (p & 0x00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

}  // namespace quorla
