// quorla-render: plays the game on a virtual clock with no window and writes what
// the screen would show (PNG) and what the game did (a JSON Lines trace).
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/headless/headless_host.h"
#include "platform/headless/trace.h"
#include "raster/numeric.h"
#include "raster/pixel_scale.h"
#include "raster/png_writer.h"
#include "settings/settings.h"

namespace quorla {
namespace {

constexpr const char* kUsage =
    "usage: quorla-render [--size WxH] [--seed N] [--players P] [--wickets W] [--speed S] "
    "[--frisky F] [--scale N] [--seconds T | --matches M] [--frames DIR --fps N] [--no-pacing] "
    "[--trace FILE] [--png FILE]";

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "quorla-render: %s\n", message.c_str());
  std::exit(2);
}

// Whole numbers are plain decimal digits: no blanks, no sign, no base prefix, no
// exponent. from_chars takes no leading blank or '+', and the range check rejects
// what overflows.
bool ParseWhole(std::string_view text, long long lo, long long hi, long long& out) {
  if (text.empty() || text.front() == '-') return false;
  const std::optional<long long> v = ParseNumber(text, lo, hi);
  if (v) out = *v;
  return v.has_value();
}

long long ParseInt(std::string_view name, const char* text, long long lo, long long hi) {
  long long v = 0;
  if (!ParseWhole(text, lo, hi, v))
    Fail(std::string(name) + " wants a whole number from " + std::to_string(lo) + " to " +
         std::to_string(hi) + ", not '" + text + "'");
  return v;
}

// Seconds: decimal digits with an optional fraction, at most ten million, at least
// a millisecond, since the clock counts milliseconds.
double ParseSeconds(const char* text) {
  const std::string_view t = text;
  const bool plain = !t.empty() && t.find_first_not_of("0123456789.") == std::string_view::npos;
  const std::optional<double> v = plain ? ParseNumber(t, 0.001, 1e7) : std::nullopt;
  if (!v)
    Fail(std::string("--seconds wants a number of seconds from 0.001 to 10000000, not '") + text +
         "'");
  return *v;
}

void ParseSize(const char* text, int& w, int& h) {
  const std::string_view t = text;
  const size_t x = t.find('x');
  long long pw = 0, ph = 0;
  if (x == std::string_view::npos || !ParseWhole(t.substr(0, x), 1, 16384, pw) ||
      !ParseWhole(t.substr(x + 1), 1, 16384, ph))
    Fail(std::string("--size wants WxH between 1x1 and 16384x16384, not '") + text + "'");
  w = static_cast<int>(pw), h = static_cast<int>(ph);
}

// Refuses an output before a long run rather than after it: an existing file must
// open for writing, a new one must be creatable (and is removed again).
void CheckWritable(const std::string& path) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  std::FILE* f = std::fopen(path.c_str(), existed ? "r+b" : "wb");
  if (!f) Fail("cannot write '" + path + "'");
  std::fclose(f);
  if (!existed) std::filesystem::remove(path, ec);
}

struct Args {
  int w = 1920, h = 1080;
  uint32_t seed = 1;
  // By the settings table's order; its defaults unless a flag says otherwise.
  std::array<int16_t, kSettingKeyCount> settings = [] {
    std::array<int16_t, kSettingKeyCount> v{};
    for (size_t i = 0; i < v.size(); ++i) v[i] = kSettingKeys[i].def;
    return v;
  }();
  double seconds = 0;
  long matches = 0;
  std::string frames, trace, png;
  int fps = 0;
  bool pacing = true;
  int scale = 1;
};

Args Parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string_view opt = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Fail(std::string(opt) + " needs a value");
      return argv[++i];
    };
    if (opt == "--size") {
      ParseSize(value(), a.w, a.h);
    } else if (opt == "--seed") {
      a.seed = static_cast<uint32_t>(ParseInt(opt, value(), 0, 4294967295LL));
    } else if (const SettingKey* key = SettingOfFlag(opt)) {
      a.settings[static_cast<size_t>(key - kSettingKeys.data())] =
          static_cast<int16_t>(ParseInt(opt, value(), key->low, key->high));
    } else if (opt == "--seconds") {
      a.seconds = ParseSeconds(value());
    } else if (opt == "--matches") {
      a.matches = ParseInt(opt, value(), 1, 1000000);
    } else if (opt == "--frames") {
      a.frames = value();
    } else if (opt == "--fps") {
      a.fps = static_cast<int>(ParseInt(opt, value(), 1, 240));
    } else if (opt == "--scale") {
      a.scale = static_cast<int>(ParseInt(opt, value(), 1, kMaxScale));
    } else if (opt == "--no-pacing") {
      a.pacing = false;
    } else if (opt == "--trace") {
      a.trace = value();
    } else if (opt == "--png") {
      a.png = value();
    } else if (opt == "--help" || opt == "-h") {
      std::printf("%s\n", kUsage);
      std::exit(0);
    } else {
      Fail("unknown option '" + std::string(opt) + "'; " + kUsage);
    }
  }
  if (a.seconds > 0 && a.matches > 0) Fail("give --seconds or --matches, not both");
  if (!a.frames.empty() && a.fps == 0) Fail("--frames needs --fps");
  if (a.fps && a.frames.empty()) Fail("--fps needs --frames");
  const bool plays = a.seconds > 0 || a.matches > 0;
  if (!plays && !a.frames.empty()) Fail("--frames needs --seconds or --matches");
  if (!plays && a.png.empty() && a.trace.empty()) Fail("nothing to write: give --png or --trace");
  return a;
}

int Run(int argc, char** argv) {
  const Args a = Parse(argc, argv);
  for (size_t i = 0; i < kSettingKeys.size(); ++i) *kSettingKeys[i].variable = a.settings[i];

  std::FILE* trace = nullptr;
  if (!a.trace.empty()) {
    trace = std::fopen(a.trace.c_str(), "wb");
    if (!trace) Fail("cannot write '" + a.trace + "'");
  }
  if (!a.frames.empty()) {
    std::error_code ignored;  // a failure shows in the check below
    std::filesystem::create_directories(a.frames, ignored);
    CheckWritable(a.frames + "/frame-00000.png");
  }
  if (!a.png.empty()) CheckWritable(a.png);

  Scene scene;
  HeadlessHost::Options o;
  o.width = a.w, o.height = a.h, o.seed = a.seed, o.pacing = a.pacing;
  o.scale = a.scale;
  HeadlessHost host(scene, o);
  std::unique_ptr<TraceWriter> writer;
  if (trace) writer = std::make_unique<TraceWriter>(host, trace);

  long matches = 0;
  struct Observer : GameObserver {
    TraceWriter* w = nullptr;
    HeadlessHost* host = nullptr;
    long* matches = nullptr;
    long limit = 0;
    void OnMatch(const Scene& s) override {
      if (limit && ++*matches > limit) return host->Close();
      if (w) w->OnMatch(s);
    }
    void OnShot(const Scene& s, int j, float d, float st) override {
      if (w) w->OnShot(s, j, d, st);
    }
    void OnScore(const Scene& s, int j) override {
      if (w) w->OnScore(s, j);
    }
    void OnFinished(const Scene& s, int j) override {
      if (w) w->OnFinished(s, j);
    }
    void OnNewCourse(const Scene& s) override {
      if (w) w->OnNewCourse(s);
    }
  } observer;
  observer.w = writer.get();
  observer.host = &host;
  observer.matches = &matches;
  observer.limit = a.matches;
  scene.observer = &observer;

  long frameIndex = 0;
  double nextSample = 0;
  bool writeFailed = false;
  host.onPresent = [&](HeadlessHost& h) {
    if (writer) writer->OnFrame(h.GetScene());
    if (a.fps) {
      while (nextSample <= static_cast<double>(h.VirtualMs())) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05ld.png", frameIndex++);
        if (!WritePng(h.ShownImage(), a.frames + name)) writeFailed = true;
        nextSample += 1000.0 / a.fps;
      }
    }
  };

  host.StartUp();
  if (a.seconds > 0 || a.matches > 0) {
    if (a.seconds > 0) host.CloseAtMs(static_cast<uint64_t>(a.seconds * 1000));
    PlayMatches(scene);
  } else {
    std::array<int16_t, kMaxPlayers> finished{};
    LayOutCourse(scene, finished);
    observer.OnMatch(scene);
  }
  scene.observer = nullptr;
  if (trace) std::fclose(trace);
  Surface scaled;
  if (a.scale > 1) {
    // The last picture whole, as the screen would show it.
    scaled = Surface(a.w, a.h);
    ScaleRect(host.BackingImage(), host.BackingImage().Bounds(), a.scale, scaled);
  }
  if (!a.png.empty() && !WritePng(a.scale > 1 ? scaled : host.BackingImage(), a.png))
    Fail("cannot write '" + a.png + "'");
  if (writeFailed) Fail("cannot write frames into '" + a.frames + "'");
  return 0;
}

}  // namespace
}  // namespace quorla

int main(int argc, char** argv) {
  return quorla::Run(argc, argv);
}
