// A game played on the headless host's virtual clock with every present's picture
// folded into one hash: the page (?virtual=1) and a native build each print the
// same summary line for the same game, so the two can be compared.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "raster/surface.h"

namespace quorla {

// FNV-1a over the rectangles of each present and the colours inside them.
class FrameHash {
 public:
  void Add(const Surface& image, std::span<const Rect> rects);
  uint64_t Value() const { return h_; }

 private:
  void Mix(uint32_t v);
  uint64_t h_ = 14695981039346656037ull;
};

struct VirtualRun {
  // The physical screen and its scale, as a window of that size would have them.
  int width = 1920, height = 1080, scale = 1;
  uint32_t seed = 1;
  uint64_t ms = 60000;
};

struct VirtualResult {
  long pumps = 0, presents = 0;
  uint64_t hash = 0;
};

// Plays with the four setting variables as they are; last, when given, sees the
// final picture.
VirtualResult PlayVirtual(const VirtualRun& run,
                          const std::function<void(const Surface&)>& last = nullptr);

// "frames pumps=P presents=N hash=H" with H in 16 hex digits.
std::string Summary(const VirtualResult& r);

}  // namespace quorla
