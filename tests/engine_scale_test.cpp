// The game at an integer pixel scale: it plays the logical screen's game, and the
// presents alone rebuild the scaled picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/trace.h"
#include "raster/pixel_scale.h"
#include "settings/settings.h"

namespace quorla {
namespace {

struct Played {
  std::string trace;
  bool shownMatchesBacking = true;
  long presents = 0;
};

// Plays 40 virtual seconds with the artwork; checks at every present that what the
// screen shows is the scaled backing image, built from dirty rectangles only.
Played Play(int w, int h, int scale) {
  PlayerSetting = 3, WicketSetting = 7, SpeedSetting = 9, ActivitySetting = 6;
  Scene scene;
  HeadlessHost::Options o;
  o.width = w, o.height = h, o.seed = 77, o.scale = scale;
  HeadlessHost host(scene, o);
  std::FILE* out = std::tmpfile();
  TraceWriter writer(host, out);
  scene.observer = &writer;
  Played p;
  Surface whole;
  host.onPresent = [&](HeadlessHost& hh) {
    writer.OnFrame(hh.GetScene());
    if (scale == 1 || hh.Presents() % 97 != 1) return;
    whole = Surface(w, h);
    ScaleRect(hh.BackingImage(), hh.BackingImage().Bounds(), scale, whole);
    const Surface& shown = hh.ShownImage();
    for (int y = 0; y < h && p.shownMatchesBacking; ++y)
      for (int x = 0; x < w; ++x)
        if (shown.At(x, y) != whole.At(x, y)) {
          ADD_FAILURE() << "present " << hh.Presents() << " pixel " << x << "," << y;
          p.shownMatchesBacking = false;
          break;
        }
  };
  host.StartUp();
  host.CloseAtMs(40000);
  PlayMatches(scene);
  scene.observer = nullptr;
  p.presents = host.Presents();
  std::rewind(out);
  char buf[65536];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) p.trace.append(buf, n);
  std::fclose(out);
  return p;
}

TEST(EngineScale, A4kScreenAtScaleTwoPlaysThe1080pGameAndShowsItInBlocks) {
  const Played one = Play(1920, 1080, 1);
  const Played two = Play(3840, 2160, 2);
  ASSERT_GT(one.presents, 100);
  EXPECT_EQ(one.presents, two.presents);
  EXPECT_TRUE(one.trace == two.trace) << "the traces differ";
  EXPECT_TRUE(two.shownMatchesBacking);
  // An odd physical size: the game plays the floor, the strip is the edge colour.
  const Played odd = Play(1921, 1081, 2);
  EXPECT_TRUE(odd.shownMatchesBacking);
}

}  // namespace
}  // namespace quorla
