#include "platform/headless/headless_host.h"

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
  scene_.host = this;
}

HeadlessHost::~HeadlessHost() {
  if (scene_.host == this) scene_.host = nullptr;
}

uint32_t HeadlessHost::Tick() {
  return options_.startTick + static_cast<uint32_t>(units_ / kUnitsPerMs);
}

void HeadlessHost::Pump() {
  ++pumps_;
  if (!alive_) return;
  if (pumps_ == closeAtPump_ || VirtualMs() >= closeAtMs_) Close();
}

void HeadlessHost::WaitUntil(uint32_t deadline) {
  ++waits_;
  const int32_t ahead = static_cast<int32_t>(deadline - Tick());
  if (ahead <= 0) return;
  uint64_t target = units_ + static_cast<uint64_t>(ahead) * kUnitsPerMs;
  target -= target % kUnitsPerMs;  // land on the deadline's millisecond
  if (target < units_) target = units_;
  // A scripted close is an event: the wait ends when it arrives.
  if (closeAtMs_ != UINT64_MAX && closeAtMs_ * kUnitsPerMs > units_ &&
      closeAtMs_ * kUnitsPerMs < target)
    target = closeAtMs_ * kUnitsPerMs;
  units_ = target;
}

void HeadlessHost::Present() {
  if (!alive_) {
    ++presentsAfterClose_;
    return;
  }
  ++presents_;
  if (options_.scale > 1)
    for (const Rect& r : backing_.Dirty().Rects()) ScaleRect(backing_, r, options_.scale, shown_);
  if (onPresent) onPresent(*this);
  backing_.Dirty().Clear();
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
  DrawLabelGlyph(backing_, i, x, y);
}

void HeadlessHost::StartUp() {
  Scene& s = scene_;
  s.SpriteSize = kSpriteSize;
  const LogicalSize logical = LogicalScreen(options_.width, options_.height, options_.scale);
  s.ScreenW = logical.w;
  s.ScreenH = logical.h;
  if (options_.scale > 1) shown_ = Surface(options_.width, options_.height, kSkyColour);
  backing_ = Surface(s.ScreenW, s.ScreenH, kSkyColour);
  CreateSurfaces(s);
  StartField(s, backing_);
  backing_.TrackDirty(true);
  backing_.MarkDirty(backing_.Bounds());
}

void HeadlessHost::Close() {
  if (!alive_) return;
  ReleaseSurfaces(scene_);
  alive_ = false;
  backing_.Dirty().Clear();
}

bool HeadlessHost::DrawnAfterClose() const {
  return presentsAfterClose_ > 0 || labelsAfterClose_ > 0 ||
         (!alive_ && !backing_.Dirty().Empty()) || scene_.DrawsWithoutSurfaces > 0;
}

}  // namespace quorla
