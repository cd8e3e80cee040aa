/*
 * The scene draws into the backing surface, and a present copies its dirty rectangles to the
 * canvas. Pump turns the page's wish for a restart into Close, after which presents and labels do
 * nothing.
 */
#include "platform/web/web_host.h"

#include "platform/web/page_bridge.h"
#include "resources/label_glyphs.h"

namespace quorla {

WebHost::WebHost(Scene& scene, int width, int height, uint32_t seed)
    : scene_(scene), backing_(width, height, kSkyColour), rng_(seed) {
  scene_.host = this;
}

// A later host may have taken the scene over; its pointer must stay.
WebHost::~WebHost() {
  if (scene_.host == this) scene_.host = nullptr;
}

uint32_t WebHost::Tick() {
  // Wraps as GetTickCount does, after 49.7 days.
  return static_cast<uint32_t>(static_cast<uint64_t>(quorla_now()));
}

void WebHost::Pump() {
  if (!alive_) return;
  // A hidden page costs nothing: the game stands still until it is shown.
  while (quorla_hidden()) quorla_wait_visible();
  if (quorla_take_restart()) Close();
}

void WebHost::WaitUntil(uint32_t deadline) {
  // The signed difference survives the clock's wrap: deadline 5 at tick 0xFFFFFFFB is 10 ms ahead,
  // and a deadline already past comes out negative.
  const int32_t ahead = static_cast<int32_t>(deadline - Tick());
  if (ahead > 0) quorla_wait(ahead);
}

void WebHost::Present() {
  if (!alive_) return;
  while (quorla_hidden()) quorla_wait_visible();
  for (const Rect& dirty : backing_.Dirty().Rects()) {
    const Rect r = Intersect(dirty, backing_.Bounds());
    if (r.Empty()) continue;
    staging_.resize(static_cast<size_t>(r.w) * r.h);
    uint32_t* out = staging_.data();
    for (int y = r.y; y < r.Bottom(); ++y) {
      const uint32_t* row = backing_.Row(y);
      for (int x = r.x; x < r.Right(); ++x) *out++ = CanvasPixel(row[x]);
    }
    quorla_show(staging_.data(), r.x, r.y, r.w, r.h);
  }
  backing_.Dirty().Clear();
  quorla_next_frame();
}

TextSize WebHost::MeasureLabel(int i) {
  return LabelGlyphSize(i);
}

void WebHost::PrintLabel(int i, int x, int y) {
  if (alive_) DrawLabelGlyph(backing_, i, x, y);
}

void WebHost::StartUp() {
  StartScene(scene_, backing_.Width(), backing_.Height());
  // Tracking begins only after StartScene, so the whole screen is marked by hand for the first
  // present.
  backing_.TrackDirty(true);
  backing_.MarkDirty(backing_.Bounds());
}

void WebHost::Close() {
  if (!alive_) return;
  ReleaseSurfaces(scene_);
  alive_ = false;
  backing_.Dirty().Clear();
}

}  // namespace quorla
