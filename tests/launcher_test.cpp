/*
 * Tests the launcher in its two stages: parsing turns a command line into a mode with its
 * arguments, and Main turns that into calls on a platform. The platform here does nothing but
 * write each call into a list, so a test compares the whole sequence and also notices a call too
 * many. Its flags choose what the launcher finds, such as a window already open, before Main is
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/launcher.h"

namespace quorla {
namespace {

// An empty host stands both for a mode that takes no number and for a number that could not be
// read.
struct ParseCase {
  const char* text;
  Mode mode;
  std::optional<uint32_t> host;
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

// The letter counts in either case and what follows it does not change the mode, so "/saver" is
// still the saver. A bad number does not change the mode either: "/p 12ab" stays a preview, just
// without a host. The number must be decimal and fit 32 bits, so 4294967295 is kept and 4294967296
// is dropped.
TEST_P(ParseTable, FirstTwoCharactersDecide) {
  const ParseCase& c = GetParam();
  const CommandLine cl = ParseCommandLine(c.text);
  EXPECT_EQ(cl.mode, c.mode) << '"' << c.text << '"';
  EXPECT_EQ(cl.host, c.host) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ParseTable,
    ::testing::Values(
        ParseCase{"", Mode::Config, {}}, ParseCase{"/c", Mode::Config, {}},
        ParseCase{"/C", Mode::Config, {}}, ParseCase{"/c:1234", Mode::Config, {}},
        ParseCase{"/s", Mode::Saver, {}}, ParseCase{"/S", Mode::Saver, {}},
        ParseCase{"/saver", Mode::Saver, {}}, ParseCase{"-s", Mode::None, {}},
        ParseCase{"/x", Mode::None, {}}, ParseCase{"s", Mode::None, {}},
        ParseCase{"/", Mode::None, {}}, ParseCase{"/p 1234", Mode::Preview, 1234u},
        ParseCase{"/P 71303170", Mode::Preview, 71303170u}, ParseCase{"/p", Mode::Preview, {}},
        ParseCase{"/p ", Mode::Preview, {}}, ParseCase{"/p abc", Mode::Preview, {}},
        ParseCase{"/p 12ab", Mode::Preview, {}}, ParseCase{"/p -5", Mode::Preview, {}},
        ParseCase{"/p 99999999999", Mode::Preview, {}},
        ParseCase{"/p 4294967295", Mode::Preview, 4294967295u},
        ParseCase{"/p 4294967296", Mode::Preview, {}}, ParseCase{"/a 77", Mode::Password, 77u},
        ParseCase{"/a", Mode::Password, {}}));

class RecordingPlatform : public LauncherPlatform {
 public:
  std::vector<std::string> calls;
  bool configOpen = false, saverOpen = false, saverThrows = false, claimed = false;

  // The two windows have different handles, 11 and 22, so the list shows which of them was raised;
  // 0 means that none was found.
  uintptr_t FindWindowByCaption(std::string_view caption) override {
    calls.push_back("find " + std::string(caption));
    if (caption == kConfigCaption && configOpen) return 11;
    if (caption == kSaverCaption && saverOpen) return 22;
    return 0;
  }
  void BringWindowToTop(uintptr_t w) override { calls.push_back("top " + std::to_string(w)); }
  void SetForegroundWindow(uintptr_t w) override { calls.push_back("fore " + std::to_string(w)); }
  void RunConfigDialog() override { calls.push_back("dialog"); }
  // A missing number is written as "none", which keeps it apart from a real 0.
  void RunPreview(std::optional<uint32_t> h) override {
    calls.push_back("preview " + (h ? std::to_string(*h) : std::string("none")));
  }
  void ChangePassword(std::optional<uint32_t> h) override {
    calls.push_back("password " + (h ? std::to_string(*h) : std::string("none")));
  }
  // The call is listed before the answer, so a refused claim still shows up, as an entry with no
  // "saver" after it.
  bool ClaimSaver() override {
    calls.push_back("claim");
    return !claimed;
  }
  void RunSaver() override {
    // Listed before the throw, so a failed load still leaves its trace.
    calls.push_back("saver");
    if (saverThrows) throw std::runtime_error("load failed");
  }
  int RunFollower(std::string_view args) override {
    calls.push_back("follower " + std::string(args));
    // The 7 here and the 5 of the display mode differ from Main's own 0 and 2, so a test can see
    // that the platform's status is handed through.
    return 7;
  }
  int RunDisplayMode(DisplayOptions& o) override {
    // A missing window id is written as 0 and so looks the same as an id of 0.
    calls.push_back("display " + std::to_string(o.windowId.value_or(0)));
    return 5;
  }
};

using Calls = std::vector<std::string>;

TEST(Main, DispatchFollowsTheTableInOrder) {
  struct Case {
    const char* line;
    bool configOpen, saverOpen;
    Calls expected;
    bool claimed = false;  // by a saver still starting, whose window is not up yet
  };
  // An open configuration window goes before everything else: it is raised, and even "/s" starts
  // nothing. For the saver its own window is looked for next, and if it is there the launcher
  // quietly leaves. The claim comes last because it covers the gap before a starting saver has a
  // window. Preview and password look for no window at all.
  const Case cases[] = {
      {"", false, false, {"find Quorla Configure", "dialog"}},
      {"/c:99", true, false, {"find Quorla Configure", "top 11", "fore 11"}},
      {"/s", false, false, {"find Quorla Configure", "find Quorla Screen Saver", "claim", "saver"}},
      {"/s", false, false, {"find Quorla Configure", "find Quorla Screen Saver", "claim"}, true},
      {"/s", true, true, {"find Quorla Configure", "top 11", "fore 11"}},
      {"/s", false, true, {"find Quorla Configure", "find Quorla Screen Saver"}},
      {"/p 5", false, false, {"preview 5"}},
      {"/p x", false, false, {"preview none"}},
      {"/a 9", false, false, {"password 9"}},
      {"-s", false, false, {}},
      {"/q", true, true, {}},
  };
  for (const Case& c : cases) {
    RecordingPlatform p;
    p.configOpen = c.configOpen;
    p.saverOpen = c.saverOpen;
    p.claimed = c.claimed;
    // The status is 0 even where nothing was run, as for "-s" or a refused claim.
    EXPECT_EQ(Main(ParseCommandLine(c.line), p), 0);
    EXPECT_EQ(p.calls, c.expected) << '"' << c.line << '"';
  }
}

// Every mode from the one parse, whichever way the platform passes its arguments.
TEST(Main, OneParseDecidesEveryMode) {
  using Args = std::vector<std::string_view>;
  // These come as separate arguments, and now the status matters too: an unknown option gives 2
  // and help gives 0, both without touching the platform. The window id may be hexadecimal, so
  // "0x10" arrives as 16.
  const struct {
    Args args;
    Calls expected;
    int status;
  } cases[] = {
      {{kFollowerSwitch, "0,0,640,480,9"}, {"follower 0,0,640,480,9"}, 7},
      {{"--window-id", "0x10"}, {"display 16"}, 5},
      {{"-root", "-speed", "9"}, {"display 0"}, 5},
      {{"--bogus"}, {}, 2},
      {{"--help"}, {}, 0},
      {{"/p", "5"}, {"preview 5"}, 0},
      {{"/s", "-platform", "x"},
       {"find Quorla Configure", "find Quorla Screen Saver", "claim", "saver"},
       0},
      {{}, {"find Quorla Configure", "dialog"}, 0},
      {{kFollowerSwitch}, {}, 2},  // without its arguments: an unknown option
  };
  for (const auto& c : cases) {
    RecordingPlatform p;
    EXPECT_EQ(Main(ParseArguments(c.args), p), c.status) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(p.calls, c.expected) << (c.args.empty() ? "" : c.args[0]);
  }
  // The one text of Windows carries the follower's switch too.
  RecordingPlatform p;
  // The switch and its arguments share one string here; the follower must receive only what
  // follows the space.
  EXPECT_EQ(Main(ParseCommandLine(std::string(kFollowerSwitch) + " 1,2,3,4"), p), 7);
  EXPECT_EQ(p.calls, Calls{"follower 1,2,3,4"});
}

TEST(Main, AnErrorWhileTheSaverLoadsIsIgnored) {
  RecordingPlatform p;
  p.saverThrows = true;
  // RunSaver throws a runtime_error, which Main has to swallow. The last call is checked as well,
  // since a launcher that never reached the saver would not throw either.
  EXPECT_NO_THROW(Main(ParseCommandLine("/S"), p));
  EXPECT_EQ(p.calls.back(), "saver");
}

}  // namespace
}  // namespace quorla
