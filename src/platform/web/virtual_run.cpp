/*
 * Plays one game on the headless host and boils it down to two counts and a hash. The host's
 * present callback, set before start-up, feeds the backing image's dirty rectangles to the hash;
 * the caller may look at the image once the host is closed.
 */
#include "platform/web/virtual_run.h"

#include <charconv>

#include "engine/engine.h"
#include "platform/headless/headless_host.h"

namespace quorla {

// Takes the bytes lowest first by shifting, so the machine's byte order does not matter:
// 0x01020304 goes in as 04, 03, 02, 01.
void FrameHash::Mix(uint32_t v) {
  for (int i = 0; i < 4; ++i, v >>= 8) {
    h_ ^= v & 0xFF;
    h_ *= 1099511628211ull;
  }
}

void FrameHash::Add(const Surface& image, std::span<const Rect> rects) {
  Mix(static_cast<uint32_t>(rects.size()));
  for (const Rect& dirty : rects) {
    const Rect r = Intersect(dirty, image.Bounds());
    Mix(static_cast<uint32_t>(r.x)), Mix(static_cast<uint32_t>(r.y));
    Mix(static_cast<uint32_t>(r.w)), Mix(static_cast<uint32_t>(r.h));
    for (int y = r.y; y < r.Bottom(); ++y) {
      const uint32_t* row = image.Row(y);
      // Only the colour counts: the top byte means nothing.
      for (int x = r.x; x < r.Right(); ++x) Mix(row[x] & 0xFFFFFFu);
    }
  }
}

VirtualResult PlayVirtual(const VirtualRun& run, const std::function<void(const Surface&)>& last) {
  Scene scene;
  HeadlessHost::Options o;
  o.width = run.width, o.height = run.height, o.scale = run.scale, o.seed = run.seed;
  HeadlessHost host(scene, o);
  FrameHash hash;
  host.onPresent = [&](HeadlessHost& h) {
    hash.Add(h.BackingImage(), h.BackingImage().Dirty().Rects());
  };
  host.CloseAtMs(run.ms);
  host.StartUp();
  PlayMatches(scene);
  host.Close();
  if (last) last(host.BackingImage());
  return {host.Pumps(), host.Presents(), hash.Value()};
}

std::string Summary(const VirtualResult& r) {
  // to_chars rather than printf: the page then carries no printf at all.
  const auto whole = [](auto v, int base) {
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, base).ptr);
  };
  const std::string hash = whole(r.hash, 16);
  // to_chars writes no leading zeros: a hash of 0xAB gets fourteen of them to keep its 16 digits.
  return "frames pumps=" + whole(r.pumps, 10) + " presents=" + whole(r.presents, 10) +
         " hash=" + std::string(16 - hash.size(), '0') + hash;
}

}  // namespace quorla
