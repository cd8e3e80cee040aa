// The game's frames allocate nothing: every operator new of the program is counted,
// and a few hundred frames of play in the middle of a match must add none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/engine.h"
#include "platform/headless/headless_host.h"
#include "settings/settings.h"

namespace {
long gNews = 0;
}

void* operator new(std::size_t n) {
  ++gNews;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace quorla {
namespace {

TEST(Frames, AFewHundredFramesOfPlayAllocateNothing) {
  for (int speed : {5, 9}) {
    PlayerSetting = 3, WicketSetting = 7, SpeedSetting = static_cast<int16_t>(speed);
    ActivitySetting = 6;
    Scene scene;
    HeadlessHost::Options o;
    o.seed = 5;
    HeadlessHost host(scene, o);
    host.StartUp();
    constexpr long kFrom = 100, kTo = 500;
    long before = 0, during = -1;
    host.onPresent = [&](HeadlessHost& h) {
      if (h.Presents() == kFrom) before = gNews;
      if (h.Presents() == kTo) {
        during = gNews - before;
        h.Close();
      }
    };
    PlayMatches(scene);
    EXPECT_EQ(during, 0) << "operator new calls in frames " << kFrom << ".." << kTo << " at speed "
                         << speed;
  }
}

}  // namespace
}  // namespace quorla
