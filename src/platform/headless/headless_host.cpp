/*
 * Runs the engine's host interface on a simulated clock. WaitUntil and Present move the time
 * forward, and Pump compares it with the scripted closes. Close releases the surfaces, after which
 * Present and PrintLabel only count their calls, and DrawnAfterClose reports on those counts.
 */
#include "platform/headless/headless_host.h"

#include <algorithm>
#include <utility>

#include "raster/pixel_scale.h"
#include "resources/label_glyphs.h"
#include "settings/settings.h"

namespace quorla {

namespace {

constexpr uint64_t kUnitsPerMs = 3;
constexpr uint64_t kUnitsPerRefresh = 50;  // 1000 / 60 ms

}  // namespace

HeadlessHost::HeadlessHost(Scene& scene, const Options& options)
    : scene_(scene), options_(options), rng_(options.seed) {
  // The scene keeps a pointer to this host and the destructor reads the scene, so the scene must
  // outlive the host.
  scene_.host = this;
}

HeadlessHost::~HeadlessHost() {
  if (scene_.host == this) scene_.host = nullptr;
}

uint32_t HeadlessHost::Tick() {
  // Division drops the fraction: after one, two and three refreshes from zero, the tick is 16, 33
  // and 50.
  return options_.startTick + static_cast<uint32_t>(units_ / kUnitsPerMs);
}

void HeadlessHost::Pump() {
  ++pumps_;
  if (!alive_) return;
  // pumps_ is already incremented, so the first pump is 1 and the default of -1 never matches.
  if (pumps_ == closeAtPump_ || VirtualMs() >= closeAtMs_) Close();
}

void HeadlessHost::WaitUntil(uint32_t deadline) {
  ++waits_;
  // The signed difference survives the tick's wraparound: deadline 5 at tick 4294967291 is 10 ms
  // ahead.
  const int32_t ahead = static_cast<int32_t>(deadline - Tick());
  if (ahead <= 0) return;
  uint64_t target = units_ + static_cast<uint64_t>(ahead) * kUnitsPerMs;
  // From 50 units (tick 16) to deadline 20, the target 62 is cut to 60, exactly 20 ms.
  target -= target % kUnitsPerMs;  // land on the deadline's millisecond
  if (target < units_) target = units_;
  // A scripted close is an event: the wait ends when it arrives.
  if (closeAtMs_ != UINT64_MAX && closeAtMs_ * kUnitsPerMs > units_ &&
      closeAtMs_ * kUnitsPerMs < target)
    target = closeAtMs_ * kUnitsPerMs;
  // Only the time moves here; a scripted close takes effect at the next Pump.
  units_ = target;
}

void HeadlessHost::Present() {
  if (!alive_) {
    ++presentsAfterClose_;
    return;
  }
  ++presents_;
  // Scaling comes first so that the callback sees the finished picture; the dirty region is
  // cleared only after the callback, and the clock moves last.
  screen_.ScaleDirty();
  if (onPresent) onPresent(*this);
  screen_.Logical().Dirty().Clear();
  if (options_.pacing) units_ += kUnitsPerRefresh;
}

TextSize HeadlessHost::MeasureLabel(int i) {
  return LabelGlyphSize(i);
}

void HeadlessHost::PrintLabel(int i, int x, int y) {
  if (!alive_) {
    ++labelsAfterClose_;
    return;
  }
  DrawLabelGlyph(screen_.Logical(), i, x, y);
}

void HeadlessHost::StartUp() {
  Scene& s = scene_;
  // A screen of at least 1 x 1, however small the size asked for.
  Surface physical(std::max(options_.width, 1), std::max(options_.height, 1), kSkyColour);
  screen_ = ScaledScreen(std::move(physical), options_.scale, kSkyColour);
  Surface& backing = screen_.Logical();
  // The scene gets the logical size: 1920 x 1080 at scale 2 plays on 960 x 540.
  StartScene(s, backing.Width(), backing.Height());
  backing.TrackDirty(true);
  backing.MarkDirty(backing.Bounds());
}

void HeadlessHost::Close() {
  if (!alive_) return;
  ReleaseSurfaces(scene_);
  alive_ = false;
  // Cleared so that anything dirty from now on must have been drawn after the close.
  screen_.Logical().Dirty().Clear();
}

bool HeadlessHost::DrawnAfterClose() const {
  return presentsAfterClose_ > 0 || labelsAfterClose_ > 0 ||
         (!alive_ && !screen_.Logical().Dirty().Empty()) || scene_.DrawsWithoutSurfaces > 0;
}

}  // namespace quorla
