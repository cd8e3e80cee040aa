// Masked sprite draws (copy in, AND, OR, copy out) beside memcpy of the same bytes,
// so the ratio to the memory limit can be read off one run.
#include <benchmark/benchmark.h>

#include <cstring>

#include "raster/surface.h"
#include "raster/text_mask.h"

namespace quorla {
namespace {

// tracking: the backing image tracks what changes, as the one on screen does; the
// sprite then moves a pixel each time so that there is a change to find.
// onePass: MaskedBlt, as the engine draws; else the four blits through a scratch
// image it stands for. Either way the job is counted as the four passes' bytes.
void MaskedDraw(benchmark::State& state, int w, int h, bool tracking, bool onePass) {
  Surface backing(1920, 1080, Rgb(0, 128, 0));
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1920; ++x) backing.At(x, y) = Rgb(0, 100 + (x * 7 + y * 3) % 50, 0);
  backing.TrackDirty(tracking);
  Surface scratch(w, h), mask(w, h, kWhite), image(w, h, kBlack);
  for (int y = h / 4; y < 3 * h / 4; ++y)
    for (int x = w / 4; x < 3 * w / 4; ++x)
      mask.At(x, y) = kBlack, image.At(x, y) = Rgb(255, 0, 128);
  int x = 700;
  for (auto _ : state) {
    if (onePass) {
      MaskedBlt(backing, x, 400, w, h, mask, image, false);
    } else {
      BitBlt(scratch, 0, 0, w, h, backing, x, 400, Rop::SrcCopy);
      BitBlt(scratch, 0, 0, w, h, mask, 0, 0, Rop::SrcAnd);
      BitBlt(scratch, 0, 0, w, h, image, 0, 0, Rop::SrcPaint);
      BitBlt(backing, x, 400, w, h, scratch, 0, 0, Rop::SrcCopy);
    }
    backing.Dirty().Clear();
    if (tracking) x = x == 700 ? 701 : 700;
    benchmark::DoNotOptimize(backing.Data());
  }
  // Bytes moved: four passes, each reading and writing w*h pixels (the rops read two).
  state.SetBytesProcessed(state.iterations() * int64_t(w) * h * 4 * 4);
}

void Memcpy(benchmark::State& state, int w, int h) {
  const size_t bytes = size_t(w) * h * 4 * 4;
  std::vector<char> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}

// A wicket number stamped where it already is, as every frame does: a 16 x 19 cell
// of solid, clear and anti-aliased pixels.
void StampLabel(benchmark::State& state) {
  Surface white(48, 51, kWhite);
  for (int y = 16; y < 35; ++y)
    for (int x = 16; x < 32; ++x) {
      const uint32_t d = static_cast<uint32_t>((x - 24) * (x - 24) + (y - 25) * (y - 25));
      white.At(x, y) = d < 30 ? kBlack : d < 60 ? Rgb(128, 128, 128) : kWhite;
    }
  const TextMask mask = MaskFromWhite(white, 16, 16, 16, 19, KeepRounding::Nearest);
  Surface backing(1920, 1080, Rgb(0, 128, 0));
  backing.TrackDirty(true);
  for (auto _ : state) {
    StampText(backing, mask, 700, 400);
    backing.Dirty().Clear();
    benchmark::DoNotOptimize(backing.Data());
  }
}
BENCHMARK(StampLabel);

BENCHMARK_CAPTURE(MaskedDraw, player_145x141, 145, 141, false, false);
BENCHMARK_CAPTURE(MaskedDraw, player_145x141_tracked, 145, 141, true, false);
BENCHMARK_CAPTURE(MaskedDraw, player_145x141_tracked_one_pass, 145, 141, true, true);
BENCHMARK_CAPTURE(Memcpy, player_145x141, 145, 141);
BENCHMARK_CAPTURE(MaskedDraw, hedgehog_74x33, 74, 33, false, false);
BENCHMARK_CAPTURE(MaskedDraw, hedgehog_74x33_tracked, 74, 33, true, false);
BENCHMARK_CAPTURE(MaskedDraw, hedgehog_74x33_tracked_one_pass, 74, 33, true, true);
BENCHMARK_CAPTURE(Memcpy, hedgehog_74x33, 74, 33);

}  // namespace
}  // namespace quorla

BENCHMARK_MAIN();
