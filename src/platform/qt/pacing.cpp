#include "platform/qt/pacing.h"

#include <algorithm>
#include <thread>

namespace quorla {

uint32_t MillisecondTick() {
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void RefreshPacer::SetRate(double hz) {
  if (hz >= 1) period_ = std::chrono::nanoseconds(static_cast<long long>(1e9 / hz));
}

void RefreshPacer::Pace() {
  const auto now = std::chrono::steady_clock::now();
  if (now < next_) std::this_thread::sleep_until(next_);
  next_ = std::max(now, next_) + period_;
}

}  // namespace quorla
