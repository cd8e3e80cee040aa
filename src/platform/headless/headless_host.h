// A host with no window: a virtual millisecond clock that moves only when the
// engine waits or presents, scripted closes, and a hook on every present. The test
// bed of the engine and the core of quorla-render.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/engine.h"
#include "engine/random.h"
#include "raster/pixel_scale.h"
#include "resources/label_glyphs.h"

namespace quorla {

class HeadlessHost : public Host {
 public:
  struct Options {
    int width = 1920;
    int height = 1080;
    uint32_t seed = 1;
    // Each present waits for the next refresh of a 60 Hz display.
    bool pacing = true;
    uint32_t startTick = 0;
    // Integer pixel scale: width x height are then the physical screen, the game
    // plays on floor(width / scale) x floor(height / scale) and every present
    // scales what changed into ShownImage().
    int scale = 1;
  };

  HeadlessHost(Scene& scene, const Options& options);
  ~HeadlessHost() override;

  // Host.
  uint32_t Tick() override;
  void Pump() override;
  void WaitUntil(uint32_t deadline) override;
  bool Alive() override { return alive_; }
  void Present() override;
  float Random() override { return rng_.Next(); }
  TextSize MeasureLabel(int i) override;
  void PrintLabel(int i, int x, int y) override;
  Rect LabelBounds(int i) override { return LabelGlyphBounds(i); }
  Surface& BackingImage() override { return screen_.Logical(); }
  // What the screen shows: BackingImage() itself at scale 1, its scaled copy above.
  const Surface& ShownImage() const { return screen_.Physical(); }

  // Does what the saver window's start-up does for the engine: sizes, surfaces,
  // the painted field and its clean copy.
  void StartUp();
  // Teardown: surfaces released, the window gone. Runs once.
  void Close();

  // Scripted closes: at the k-th pump (1-based), or at the first pump at or after a
  // virtual time.
  void CloseAtPump(long k) { closeAtPump_ = k; }
  void CloseAtMs(uint64_t ms) { closeAtMs_ = ms; }
  // Called at every present, before the dirty region is cleared.
  std::function<void(HeadlessHost&)> onPresent;

  uint64_t VirtualMs() const { return units_ / 3; }
  long Pumps() const { return pumps_; }
  long Presents() const { return presents_; }
  long Waits() const { return waits_; }
  // Anything shown or painted after teardown; must stay false.
  bool DrawnAfterClose() const;
  Scene& GetScene() { return scene_; }
  const Options& GetOptions() const { return options_; }

 private:
  Scene& scene_;
  Options options_;
  Rng rng_;
  ScaledScreen screen_;
  // The clock counts thirds of a millisecond, so a 60 Hz refresh is exactly 50.
  uint64_t units_ = 0;
  bool alive_ = true;
  long pumps_ = 0, presents_ = 0, waits_ = 0;
  long closeAtPump_ = -1;
  uint64_t closeAtMs_ = UINT64_MAX;
  long presentsAfterClose_ = 0, labelsAfterClose_ = 0;
};

}  // namespace quorla
