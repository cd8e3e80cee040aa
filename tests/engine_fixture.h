// A scene on the headless host with synthetic sprites whose every pixel is known,
// so drawing tests do not depend on the artwork.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "engine/engine.h"
#include "platform/headless/headless_host.h"
#include "settings/settings.h"

namespace quorla::testing {

constexpr uint32_t kGrassA = Rgb(0, 128, 0);
constexpr uint32_t kGrassB = Rgb(0, 100, 0);
constexpr uint32_t kBall = Rgb(128, 64, 0);
constexpr uint32_t kBody = Rgb(96, 32, 0);
constexpr uint32_t kSnout = Rgb(255, 200, 0);
constexpr uint32_t kFace = Rgb(250, 250, 250);
constexpr uint32_t kPink = Rgb(255, 0, 128);

// A host whose random values can be scripted; unscripted draws come from the seed.
class ScriptedHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  float Random() override {
    ++draws;
    if (!script.empty()) {
      const float r = script.front();
      script.pop_front();
      return r;
    }
    return HeadlessHost::Random();
  }
  std::deque<float> script;
  long draws = 0;
};

inline void FillSyntheticSprites(Scene& s) {
  auto& slot = s.surfaces.SpriteSlot;
  // Grass: a checker of two greens, so a wrong source offset shows.
  slot[0] = Surface(80, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) slot[0].At(x, y) = ((x / 4 + y / 4) % 2) ? kGrassA : kGrassB;
  // Wicket: all white but a black frame.
  slot[2] = Surface(40, 34, kWhite);
  for (int x = 0; x < 40; ++x) slot[2].At(x, 0) = kBlack;
  for (int y = 0; y < 34; ++y) slot[2].At(0, y) = slot[2].At(39, y) = kBlack;
  // Balls: fully opaque 33 x 33, a different colour per frame.
  for (int f = 1; f <= 4; ++f) {
    slot[2 * f + 1] = Surface(33, 33, Rgb(100 + f, 64, 0));
    slot[2 * f + 2] = Surface(33, 33, kBlack);
  }
  // Poses: image and mask of the pose's size, opaque in the right half only.
  for (int q = 0; q < 5; ++q) {
    const SpriteDim d = kSpriteSize[PoseSizeIndex(q)];
    slot[2 * q + 11] = Surface(d.w, d.h, kBlack);
    slot[2 * q + 12] = Surface(d.w, d.h, kWhite);
    for (int y = 0; y < d.h; ++y)
      for (int x = d.w - 20; x < d.w - 2; ++x) {
        slot[2 * q + 11].At(x, y) = kPink;
        slot[2 * q + 12].At(x, y) = kBlack;
      }
  }
  // Card mask with its rounded corners, faces in one colour each.
  slot[21] = Surface(71, 96, kBlack);
  for (int cx : {0, 70})
    for (int cy : {0, 95}) {
      const int dx = cx ? -1 : 1, dy = cy ? -1 : 1;
      slot[21].At(cx, cy) = slot[21].At(cx + dx, cy) = slot[21].At(cx, cy + dy) = kWhite;
    }
  for (int c = 22; c <= 37; ++c) {
    slot[c] = Surface(71, 96, Rgb(200, 200, static_cast<uint32_t>(c)));
    for (int cx : {0, 70})
      for (int cy : {0, 95}) {
        const int dx = cx ? -1 : 1, dy = cy ? -1 : 1;
        slot[c].At(cx, cy) = slot[c].At(cx + dx, cy) = slot[c].At(cx, cy + dy) = kBlack;
      }
  }
  // Uncurled: opaque everywhere, snout colour in the rightmost column.
  slot[38] = Surface(74, 28, kBody);
  for (int y = 0; y < 28; ++y) slot[38].At(73, y) = kSnout;
  slot[39] = Surface(74, 28, kBlack);
}

struct EngineTest : ::testing::Test {
  Scene scene;
  std::unique_ptr<ScriptedHost> host;

  void SetUp() override { SetSettings(2, 5, 5, 4); }

  static void SetSettings(int players, int wickets, int speed, int frisky) {
    PlayerSetting = static_cast<int16_t>(players);
    WicketSetting = static_cast<int16_t>(wickets);
    SpeedSetting = static_cast<int16_t>(speed);
    ActivitySetting = static_cast<int16_t>(frisky);
  }

  // Starts the scene as the saver does, then swaps in the synthetic sprites and
  // paints the field again from them.
  void Start(int w = 800, int h = 600, uint32_t seed = 1, bool pacing = false) {
    scene = Scene{};
    HeadlessHost::Options o;
    o.width = w, o.height = h, o.seed = seed, o.pacing = pacing;
    host = std::make_unique<ScriptedHost>(scene, o);
    host->StartUp();
    FillSyntheticSprites(scene);
    Surface& back = host->BackingImage();
    Fill(back, 0, 0, w, h, Rop::Whiteness);
    StartField(scene, back);
    back.Dirty().Clear();
  }

  Surface& Back() { return host->BackingImage(); }
  const RepeatingImage& Background() { return scene.surfaces.BackgroundImage; }
};

}  // namespace quorla::testing
