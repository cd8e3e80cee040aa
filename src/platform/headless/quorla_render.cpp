// quorla-render: plays the game on a virtual clock with no window and writes what
// the screen would show (PNG) and what the game did (a JSON Lines trace).
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// A command line refused before anything is written: status 2.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "quorla-render: %s\n", message.c_str());
  std::exit(2);
}

// A write that failed during the run: one line naming the file, what was written of
// it removed, status 1. The file is closed first (Windows removes no open file).
[[noreturn]] void WriteFailed(const std::string& path, const std::string& why,
                              std::FILE* open = nullptr) {
  if (open) std::fclose(open);
  RemovePartialFile(path);
  std::fprintf(stderr, "quorla-render: cannot write '%s': %s\n", path.c_str(), why.c_str());
  std::exit(1);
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

namespace fs = std::filesystem;

// Whether a file can take an output, leaving nothing behind: an existing one must
// open for writing (not truncated here), a new one must be creatable (and is removed
// again). Empty when it can.
std::string OutputFault(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (fs::is_directory(st)) return "it is a folder";
  const bool existed = fs::exists(st);
  std::FILE* f = std::fopen(path.c_str(), existed ? "r+b" : "wb");
  if (!f) return std::strerror(errno);
  std::fclose(f);
  if (!existed) fs::remove(path, ec);
  return {};
}

// Makes the frames' folder and tries a frame in it; the folders it had to make are
// added to made, deepest first, for a refusal to remove again.
std::string MakeFramesFolder(const std::string& dir, std::vector<fs::path>& made) {
  std::error_code ec;
  const fs::path full = fs::absolute(dir, ec).lexically_normal();
  for (fs::path p = full; !ec && !p.empty(); p = p.parent_path()) {
    std::error_code missing;  // set for a path that is not there
    if (fs::exists(fs::symlink_status(p, missing))) break;
    made.push_back(p);
    if (p == p.parent_path()) break;
  }
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return "it is no folder";
  if (fs::create_directories(dir, ec); ec) return ec.message();
  return OutputFault(dir + "/frame-00000.png");
}

// Two spellings of one file, the second perhaps not there yet.
bool SamePlace(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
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

// Every argument is looked at: --help prints the usage only when nothing else on
// the line is wrong, wherever it stands.
Args Parse(int argc, char** argv) {
  Args a;
  bool help = false;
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
      help = true;
    } else {
      Fail("unknown option '" + std::string(opt) + "'; " + kUsage);
    }
  }
  if (help) {
    std::printf("%s\n", kUsage);
    std::exit(0);
  }
  if (a.seconds > 0 && a.matches > 0) Fail("give --seconds or --matches, not both");
  if (!a.frames.empty() && a.fps == 0) Fail("--frames needs --fps");
  if (a.fps && a.frames.empty()) Fail("--fps needs --frames");
  const bool plays = a.seconds > 0 || a.matches > 0;
  if (!plays && !a.frames.empty()) Fail("--frames needs --seconds or --matches");
  if (!plays && a.png.empty() && a.trace.empty()) Fail("nothing to write: give --png or --trace");
  return a;
}

// Every output is checked before any is opened: a refused run leaves every file as
// it was and no folder behind. The frames' folder is made first, since the other
// outputs may lie in it.
void CheckOutputs(const Args& a) {
  struct Named {
    const char* flag;
    const std::string& path;
  };
  const Named outputs[] = {{"--trace", a.trace}, {"--png", a.png}, {"--frames", a.frames}};
  for (size_t i = 0; i < std::size(outputs); ++i)
    for (size_t j = i + 1; j < std::size(outputs); ++j)
      if (!outputs[i].path.empty() && !outputs[j].path.empty() &&
          SamePlace(outputs[i].path, outputs[j].path))
        Fail("'" + outputs[i].path + "' is given for both " + outputs[i].flag + " and " +
             outputs[j].flag);
  std::vector<fs::path> made;
  auto refuse = [&](const std::string& path, const std::string& fault) {
    std::error_code ec;
    for (const fs::path& p : made) fs::remove(p, ec);
    Fail("cannot write '" + path + "': " + fault);
  };
  if (!a.frames.empty())
    if (const std::string fault = MakeFramesFolder(a.frames, made); !fault.empty())
      refuse(a.frames, fault);
  for (const std::string* path : {&a.trace, &a.png})
    if (!path->empty())
      if (const std::string fault = OutputFault(*path); !fault.empty()) refuse(*path, fault);
}

// The trace file, open once every output has passed; null when none is asked for.
std::FILE* OpenTrace(const Args& a) {
  if (a.trace.empty()) return nullptr;
  std::FILE* trace = std::fopen(a.trace.c_str(), "wb");
  if (!trace) WriteFailed(a.trace, std::strerror(errno));
  return trace;
}

// Stops the run at the trace's first failed write.
void CheckTrace(const Args& a, const TraceWriter& writer, std::FILE* trace) {
  if (writer.Failed()) WriteFailed(a.trace, std::strerror(writer.Error()), trace);
}

// Passes the game's events to the trace and ends the run after the asked matches.
struct Observer : GameObserver {
  TraceWriter* w = nullptr;
  HeadlessHost* host = nullptr;
  long matches = 0;
  long limit = 0;
  void OnMatch(const Scene& s) override {
    if (limit && ++matches > limit) return host->Close();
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
};

// Plays for the time or the matches asked, or lays out one course, tracing every
// frame and sampling the frames at the asked rate.
void Play(const Args& a, Scene& scene, HeadlessHost& host, std::FILE* trace) {
  std::unique_ptr<TraceWriter> writer;
  if (trace) writer = std::make_unique<TraceWriter>(host, trace);
  Observer observer;
  observer.w = writer.get();
  observer.host = &host;
  observer.limit = a.matches;
  scene.observer = &observer;

  long frameIndex = 0;
  double nextSample = 0;
  host.onPresent = [&](HeadlessHost& h) {
    if (writer) {
      writer->OnFrame(h.GetScene());
      CheckTrace(a, *writer, trace);
    }
    if (a.fps) {
      while (nextSample <= static_cast<double>(h.VirtualMs())) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05ld.png", frameIndex++);
        const std::string path = a.frames + name;
        if (std::string why; !WritePng(h.ShownImage(), path, &why)) WriteFailed(path, why);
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
  host.onPresent = nullptr;
  if (writer) CheckTrace(a, *writer, trace);
}

// The close writes what was buffered: a full disk may show only here.
void CloseTrace(const Args& a, std::FILE* trace) {
  if (!trace) return;
  errno = 0;
  if (std::fflush(trace) != 0 || std::ferror(trace))
    WriteFailed(a.trace, std::strerror(errno ? errno : EIO), trace);
  if (std::fclose(trace) != 0) WriteFailed(a.trace, std::strerror(errno ? errno : EIO));
}

// The last picture whole, as the screen would show it.
void WriteLastPicture(const Args& a, HeadlessHost& host) {
  if (a.png.empty()) return;
  Surface scaled;
  if (a.scale > 1) {
    scaled = Surface(a.w, a.h);
    ScaleRect(host.BackingImage(), host.BackingImage().Bounds(), a.scale, scaled);
  }
  if (std::string why; !WritePng(a.scale > 1 ? scaled : host.BackingImage(), a.png, &why))
    WriteFailed(a.png, why);
}

int Run(int argc, char** argv) {
  const Args a = Parse(argc, argv);
  CheckOutputs(a);
  for (size_t i = 0; i < kSettingKeys.size(); ++i) *kSettingKeys[i].variable = a.settings[i];
  std::FILE* trace = OpenTrace(a);

  Scene scene;
  HeadlessHost::Options o;
  o.width = a.w, o.height = a.h, o.seed = a.seed, o.pacing = a.pacing;
  o.scale = a.scale;
  HeadlessHost host(scene, o);
  Play(a, scene, host, trace);
  CloseTrace(a, trace);
  WriteLastPicture(a, host);
  return 0;
}

}  // namespace
}  // namespace quorla

int main(int argc, char** argv) {
  return quorla::Run(argc, argv);
}
