/*
 * Reads the monotonic clock as a 32-bit tick and supplies the waiting part of RefreshPacer's
 * turns.
 */
#include "platform/qt/pacing.h"

#include <poll.h>

#include <thread>

namespace quorla {

uint32_t MillisecondTick() {
  using namespace std::chrono;
  // Keeping the low 32 bits leaves unsigned differences between two ticks right across the wrap.
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void RefreshPacer::SetRate(double hz) {
  if (hz >= 1) period_ = std::chrono::nanoseconds(static_cast<long long>(1e9 / hz));
}

void RefreshPacer::Pace(int wakeFd) {
  using namespace std::chrono;
  PaceWith([wakeFd](steady_clock::time_point until) {
    if (wakeFd < 0) return std::this_thread::sleep_until(until);
    pollfd p{wakeFd, POLLIN, 0};
    // A signal can end ppoll early, so the time left is worked out again on each pass.
    for (auto t = steady_clock::now(); t < until; t = steady_clock::now()) {
      const long long ns = nanoseconds(until - t).count();
      const timespec left{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
      if (ppoll(&p, 1, &left, nullptr) > 0) break;
    }
  });
}

}  // namespace quorla
