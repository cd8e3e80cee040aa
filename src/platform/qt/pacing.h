// The one clock of the Linux windows and the one pacing of their presents.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace quorla {

// The millisecond tick the engine and the dialog count in, from the monotonic clock;
// it wraps at 2^32.
uint32_t MillisecondTick();

// Presents no closer together than one refresh of the screen, so that a fast game
// does not draw frames the screen never shows.
class RefreshPacer {
 public:
  // The screen's refresh rate in Hz; 60 until told, and where it says less than 1.
  void SetRate(double hz);
  // Sleeps until a refresh period has passed since the last present's turn; given a
  // descriptor, returns early once it has something to read (a quit signal's pipe),
  // so that an end request does not wait for the frame.
  void Pace(int wakeFd = -1);
  // The same turn, the wait left to sleepUntil(deadline), which may return early
  // (an end request) or wait in an event loop meanwhile.
  template <class SleepUntil>
  void PaceWith(SleepUntil&& sleepUntil) {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) sleepUntil(next_);
    next_ = std::max(now, next_) + period_;
  }

 private:
  std::chrono::steady_clock::time_point next_{};
  std::chrono::nanoseconds period_{16666667};
};

}  // namespace quorla
