// The cost of a redraw and of a game step must not grow with the screen: both are
// measured at 1920 x 1080 and 3840 x 2160 in one run, beside memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/engine.h"
#include "platform/headless/headless_host.h"
#include "settings/settings.h"

namespace quorla {
namespace {

// Places three players, three hogs and seven wickets by hand and marks everything as shown. The
// loop bounds must match the player and wicket settings in RedrawFullScene. Positions are fixed in
// pixels and do not depend on the screen size, so both sizes draw the same objects and their pixel
// counts can be compared.
void FullScene(Scene& s) {
  for (int k = 0; k < 3; ++k) {
    s.PlayerCard[k] = static_cast<int16_t>(22 + 5 * k);
    s.PlayerPose[k] = static_cast<int16_t>(k);
    ComposePlayer(s, static_cast<int16_t>(k));
    s.PlayerX[k] = 300.0f + 400 * k, s.PlayerY[k] = 500.0f + 20 * k;
    s.HogX[k] = 420.0f + 400 * k, s.HogY[k] = 640.0f;
    // The third hog differs from the others: a fractional frame, 18.5, and the opposite direction.
    // The first two take frames 1 and 2.
    s.HogFrame[k] = k == 2 ? 18.5f : 1.0f + k;
    s.HogDir[k] = k == 2 ? -1 : 1;
  }
  for (int i = 0; i < 7; ++i) {
    s.WicketX[i] = static_cast<int16_t>(150 + 220 * i);
    s.WicketY[i] = static_cast<int16_t>(300 + 40 * (i % 3));
  }
  s.Shown.fill(kTrue);
}

void RedrawFullScene(benchmark::State& state) {
  PlayerSetting = 3, WicketSetting = 7, SpeedSetting = 5, ActivitySetting = 4;
  Scene scene;
  HeadlessHost::Options o;
  o.width = static_cast<int>(state.range(0));
  o.height = static_cast<int>(state.range(1));
  HeadlessHost host(scene, o);
  host.StartUp();
  FullScene(scene);
  // Read after start-up, so that the pixels start-up draws stay out of the average.
  const uint64_t before = PixelsBlitted();
  for (auto _ : state) {
    RedrawScene(scene);
    // The loop itself asks for no present, so the dirty record is emptied by hand and does not
    // carry over from one iteration to the next.
    host.BackingImage().Dirty().Clear();
    benchmark::DoNotOptimize(host.BackingImage().Data());
  }
  state.counters["px_per_call"] =
      static_cast<double>(PixelsBlitted() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(RedrawFullScene)->Args({1920, 1080})->Args({3840, 2160});

// Game steps (presents) per second with no pacing and no waits.
void PlaySteps(benchmark::State& state) {
  PlayerSetting = 3, WicketSetting = 7, SpeedSetting = 9, ActivitySetting = 4;
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  long presents = 0;
  uint64_t pixels = 0;
  for (auto _ : state) {
    // Building and starting the host is kept out of the timing.
    state.PauseTiming();
    Scene scene;
    HeadlessHost::Options o;
    o.width = w, o.height = h, o.seed = 7, o.pacing = false;
    HeadlessHost host(scene, o);
    host.StartUp();
    long count = 0;
    uint64_t start = 0;
    host.onPresent = [&](HeadlessHost& hh) {
      // The first layout's full wipe is start-up, not a step.
      if (++count == 1) start = PixelsBlitted();
      // The 3001st present asks for the end; with the first not counted, that makes 3000 steps if
      // no present follows.
      if (count > 3000) hh.Close();
    };
    state.ResumeTiming();
    PlayMatches(scene);
    state.PauseTiming();
    presents += count - 1;
    pixels += PixelsBlitted() - start;
    state.ResumeTiming();
  }
  // kIsRate divides by the measured time, which leaves out the paused parts.
  state.counters["steps_per_s"] =
      benchmark::Counter(static_cast<double>(presents), benchmark::Counter::kIsRate);
  state.counters["bytes_per_step"] =
      4.0 * static_cast<double>(pixels) / static_cast<double>(presents);
}
BENCHMARK(PlaySteps)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void MemcpyBandwidth(benchmark::State& state) {
  // 64 MiB, or 67,108,864 bytes; each copy counts them once, not as a read plus a write.
  const size_t bytes = 64u << 20;
  std::vector<char> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(MemcpyBandwidth)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorla
