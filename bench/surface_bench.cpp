// Masked sprite draws (copy in, AND, OR, copy out) beside memcpy of the same bytes,
// so the ratio to the memory limit can be read off one run.
#include <benchmark/benchmark.h>

#include <cstring>

#include "raster/surface.h"

namespace quorla {
namespace {

void MaskedDraw(benchmark::State& state, int w, int h) {
  Surface backing(1920, 1080, Rgb(0, 128, 0));
  Surface scratch(w, h), mask(w, h, kWhite), image(w, h, kBlack);
  for (int y = h / 4; y < 3 * h / 4; ++y)
    for (int x = w / 4; x < 3 * w / 4; ++x)
      mask.At(x, y) = kBlack, image.At(x, y) = Rgb(255, 0, 128);
  for (auto _ : state) {
    BitBlt(scratch, 0, 0, w, h, backing, 700, 400, Rop::SrcCopy);
    BitBlt(scratch, 0, 0, w, h, mask, 0, 0, Rop::SrcAnd);
    BitBlt(scratch, 0, 0, w, h, image, 0, 0, Rop::SrcPaint);
    BitBlt(backing, 700, 400, w, h, scratch, 0, 0, Rop::SrcCopy);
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

BENCHMARK_CAPTURE(MaskedDraw, player_145x141, 145, 141);
BENCHMARK_CAPTURE(Memcpy, player_145x141, 145, 141);
BENCHMARK_CAPTURE(MaskedDraw, hedgehog_74x33, 74, 33);
BENCHMARK_CAPTURE(Memcpy, hedgehog_74x33, 74, 33);

}  // namespace
}  // namespace quorla

BENCHMARK_MAIN();
