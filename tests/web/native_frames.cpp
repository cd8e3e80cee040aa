// quorla-native-frames WxH SCALE SEED SECONDS [--players N] ...: plays the game on
// the virtual clock as the page's ?virtual=1 does and prints the same summary line.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/web/virtual_run.h"
#include "raster/pixel_scale.h"
#include "settings/settings.h"

namespace {

// from_chars accepts no leading blank or plus sign and reports overflow as an error, and the end
// check refuses trailing text, so "12x" fails. out may already be written when the range test
// fails, so use it only after true.
bool Whole(std::string_view t, long long lo, long long hi, long long& out) {
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && end == t.data() + t.size() && out >= lo && out <= hi;
}

int Usage() {
  std::fprintf(stderr,
               "usage: quorla-native-frames WxH SCALE SEED SECONDS [--players N] "
               "[--wickets N] [--speed N] [--frisky N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorla;
  if (argc < 5) return Usage();
  const std::string_view size = argv[1];
  const size_t x = size.find('x');
  long long w = 0, h = 0, scale = 0, seed = 0, seconds = 0;
  // The size splits at its first x, so "640x480" gives 640 and 480. A second x stays in the
  // height's text, where Whole refuses it.
  if (x == std::string_view::npos || !Whole(size.substr(0, x), 1, 16384, w) ||
      !Whole(size.substr(x + 1), 1, 16384, h) || !Whole(argv[2], 1, kMaxScale, scale) ||
      !Whole(argv[3], 0, UINT32_MAX, seed) || !Whole(argv[4], 1, 100000, seconds))
    return Usage();
  // The defaults go in first because the flags below overwrite only the settings they name.
  for (const SettingKey& k : kSettingKeys) *k.variable = k.def;
  for (int i = 5; i < argc; i += 2) {
    const SettingKey* key = SettingOfFlag(argv[i]);
    long long v = 0;
    // The test for a missing value must precede Whole, which would otherwise read past the last
    // argument.
    if (!key || i + 1 >= argc || !Whole(argv[i + 1], key->low, key->high, v)) return Usage();
    *key->variable = static_cast<int16_t>(v);
  }
  VirtualRun run;
  run.width = static_cast<int>(w), run.height = static_cast<int>(h);
  run.scale = static_cast<int>(scale), run.seed = static_cast<uint32_t>(seed);
  run.ms = static_cast<uint64_t>(seconds) * 1000;
  std::printf("%s\n", Summary(PlayVirtual(run)).c_str());
  return 0;
}
