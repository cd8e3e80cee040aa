/*
 * Checks with GoogleTest how a display command line is parsed and what the parsed options then
 * decide. Argument lists go through ParseDisplayOptions, and the result is examined directly or
 * handed to DisplayTarget, DisplayScale or ApplyDisplaySettings. Environment values are passed in
 * as plain strings, so the process's own environment is not touched. The settings tests work on
 * variables shared through SettingKeys(), which each case overwrites before it parses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/display_options.h"

namespace quorla {
namespace {

using Args = std::vector<std::string_view>;
using Action = DisplayOptions::Action;

// One command line and its expected outcome. The root and windowId fields are compared only when
// action is Run; in the Help, Version and Error rows they are placeholders.
struct ParseCase {
  Args args;
  Action action;
  bool root;
  // Empty means the options must hold no window id, which differs from holding some number.
  std::optional<uint32_t> windowId;
  const char* errorNames;  // a word the error line must hold
};

class DisplayParseTable : public ::testing::TestWithParam<ParseCase> {};

// The arguments are joined into one string so that a failure shows which row broke, since all rows
// share this body.
TEST_P(DisplayParseTable, ParsesOrNamesTheFault) {
  const ParseCase& c = GetParam();
  const DisplayOptions o = ParseDisplayOptions(c.args);
  std::string line;
  for (auto a : c.args) line += std::string(a) + ' ';
  EXPECT_EQ(o.action, c.action) << line << o.error;
  if (c.action == Action::Run) {
    EXPECT_EQ(o.root, c.root) << line;
    EXPECT_EQ(o.windowId, c.windowId) << line;
  }
  // Rows with nullptr leave the error text unchecked. For the others even a trailing newline
  // fails, as the search covers the whole string.
  if (c.errorNames) {
    EXPECT_NE(o.error.find(c.errorNames), std::string::npos) << line << "-> " << o.error;
    EXPECT_EQ(o.error.find('\n'), std::string::npos) << "one line";
  }
}

// Ids are taken in hex with either prefix case or in decimal: 0x4a00007 and 77594631 are the same
// number. The largest accepted is 0xffffffff; 0x100000000 no longer fits 32 bits and is an error,
// as is 0. A flag that ends the line without its value is named in the error, and settings flags
// alone fail with a message that mentions --root.
INSTANTIATE_TEST_SUITE_P(
    DisplayMode, DisplayParseTable,
    ::testing::Values(
        ParseCase{{"--root"}, Action::Run, true, {}, nullptr},
        ParseCase{{"-root"}, Action::Run, true, {}, nullptr},
        ParseCase{{"--window-id", "0x4a00007"}, Action::Run, false, 0x4a00007u, nullptr},
        ParseCase{{"-window-id", "0X4A00007"}, Action::Run, false, 0x4a00007u, nullptr},
        ParseCase{{"--window-id", "77594631"}, Action::Run, false, 77594631u, nullptr},
        ParseCase{{"--window-id=0x10"}, Action::Run, false, 16u, nullptr},
        ParseCase{{"--root", "--window-id", "0xffffffff"}, Action::Run, true, 0xffffffffu, nullptr},
        ParseCase{{"--root", "--speed", "7", "-players", "3", "--wickets=4", "--frisky", "2"},
                  Action::Run,
                  true,
                  {},
                  nullptr},
        ParseCase{{"--help"}, Action::Help, false, {}, nullptr},
        ParseCase{{"--version"}, Action::Version, false, {}, nullptr},
        ParseCase{{"--root", "--bogus"}, Action::Error, false, {}, "'--bogus'"},
        ParseCase{{"-s"}, Action::Error, false, {}, "'-s'"},
        ParseCase{{"--root", "/s"}, Action::Error, false, {}, "'/s'"},
        ParseCase{{"--root", "--speed"}, Action::Error, false, {}, "'--speed'"},
        ParseCase{{"--root", "-scale"}, Action::Error, false, {}, "'-scale'"},
        ParseCase{{"--window-id"}, Action::Error, false, {}, "'--window-id'"},
        ParseCase{{"--window-id", "0x"}, Action::Error, false, {}, "'0x'"},
        ParseCase{{"--window-id", "0"}, Action::Error, false, {}, "'0'"},
        ParseCase{{"--window-id", "0x100000000"}, Action::Error, false, {}, "0x100000000"},
        ParseCase{{"--window-id", "12ab"}, Action::Error, false, {}, "12ab"},
        ParseCase{{"--root=1"}, Action::Error, false, {}, "'--root=1'"},
        ParseCase{{"--speed", "3"}, Action::Error, false, {}, "--root"}));

// Only the first argument decides, so "/p" followed by "--root" is still a switch line. A lone "-"
// and an empty list do not count as options.
TEST(DisplayMode, OptionsRatherThanSwitchesWhenTheFirstArgumentHasADash) {
  EXPECT_TRUE(IsOptionCommandLine({"--root"}));
  EXPECT_TRUE(IsOptionCommandLine({"-s"}));
  EXPECT_FALSE(IsOptionCommandLine({"/s"}));
  EXPECT_FALSE(IsOptionCommandLine({"/p", "--root"}));
  EXPECT_FALSE(IsOptionCommandLine({"-"}));
  EXPECT_FALSE(IsOptionCommandLine({}));
}

TEST(DisplayMode, TheWindowIdWinsOverTheEnvironmentAndTheRootComesLast) {
  struct Case {
    Args args;
    const char* env;
    // 0 stands for the root window, and nullopt for an environment value that was refused.
    std::optional<uint32_t> target;
  };
  const Case cases[] = {
      {{"--root"}, nullptr, 0},
      {{"--root"}, "0x2c00003", 0x2c00003u},
      {{"--root"}, "46137347", 46137347u},
      {{"--root"}, "", 0},
      // A value that names no window is an error, not the root window.
      {{"--root"}, "junk", std::nullopt},
      {{"--root"}, "0", std::nullopt},
      {{"--root"}, "0x2c00003 ", std::nullopt},
      {{"--root", "--window-id", "0x51"}, "0x2c00003", 0x51u},
      {{"--root", "--window-id", "0x51"}, "junk", 0x51u},
      {{"--window-id", "81"}, nullptr, 81u},
  };
  for (const Case& c : cases) {
    const DisplayOptions o = ParseDisplayOptions(c.args);
    // Stops the whole test at the first row that does not parse, because the target of a failed
    // parse means nothing.
    ASSERT_EQ(o.action, Action::Run);
    EXPECT_EQ(DisplayTarget(o, c.env), c.target) << (c.env ? c.env : "(no env)");
  }
}

// --scale, then QUORLA_SCALE, then the window's size; a bad --scale is as if not given.
TEST(DisplayMode, TheScaleComesFromTheFlagTheEnvironmentOrTheWindowSize) {
  struct Case {
    Args args;
    const char* env;
    int w, h, scale;
  };
  // Scales 1 to 8 appear as accepted values, while 0, 9 and "x" are passed over for the next
  // source. With "--scale 0" and "4" in the environment the result is 4; with "9" in the
  // environment a 3840x2160 window decides and gives 2.
  const Case cases[] = {
      {{"--root"}, nullptr, 1920, 1080, 1},
      {{"--root"}, nullptr, 3840, 2160, 2},
      {{"--root"}, nullptr, 7680, 4320, 4},
      {{"--root"}, "3", 3840, 2160, 3},
      {{"--root"}, "9", 3840, 2160, 2},
      {{"--root"}, "", 640, 480, 1},
      {{"--root", "--scale", "3"}, "2", 3840, 2160, 3},
      {{"--root", "-scale=5"}, nullptr, 640, 480, 5},
      {{"--root", "--scale", "8"}, nullptr, 100, 100, 8},
      {{"--root", "--scale", "0"}, "4", 3840, 2160, 4},
      {{"--root", "--scale", "9"}, nullptr, 3840, 2160, 2},
      {{"--root", "--scale", "x"}, nullptr, 640, 480, 1},
      {{"--root", "--scale", "1"}, "2", 3840, 2160, 1},
  };
  // The display's DPI, where it gives 2 or more, before the size; the flag and the
  // variable before both.
  EXPECT_EQ(DisplayScale(ParseDisplayOptions({"--root"}), nullptr, 192, 1920, 1080), 2);
  // 192 DPI alone gives 2, so a result of 3 shows that the variable was consulted first.
  EXPECT_EQ(DisplayScale(ParseDisplayOptions({"--root"}), "3", 192, 1920, 1080), 3);
  for (const Case& c : cases) {
    const DisplayOptions o = ParseDisplayOptions(c.args);
    ASSERT_EQ(o.action, Action::Run) << o.error;
    // A DPI of 0 gives no scale of 2 or more, so rows without a usable flag or variable fall
    // through to the window size.
    EXPECT_EQ(DisplayScale(o, c.env, 0, c.w, c.h), c.scale)
        << c.args.back() << " env " << (c.env ? c.env : "(none)") << " " << c.w << "x" << c.h;
  }
}

// The flags take the stored values' repair: a value the dialog could not store
// falls back to the default, the same as a bad value in the settings file.
struct FlagCase {
  // Used both as the argument and as the key by which Live finds the setting.
  const char* flag;
  const char* value;  // nullptr: the flag is not given
  int expected;
};

class DisplayFlagTable : public ::testing::TestWithParam<FlagCase> {};

// Reads a setting's current value by searching the key table for the flag's name. An unknown flag
// records a failure and returns -1, which no row expects.
int16_t Live(std::string_view flag) {
  for (int i = 0; i < kSettingKeyCount; ++i)
    if (SettingFlag(SettingKeys()[i]) == flag) return *SettingKeys()[i].variable;
  ADD_FAILURE() << "no setting for " << flag;
  return -1;
}

TEST_P(DisplayFlagTable, RepairedLikeAStoredValue) {
  const FlagCase& c = GetParam();
  // Start from values that are no setting's default, so a flag left unread shows.
  for (int i = 0; i < kSettingKeyCount; ++i) *SettingKeys()[i].variable = 99;
  Args args{"--root"};
  // An empty string is still passed as a value, unlike nullptr, which leaves the flag out. "-1"
  // must likewise be read as the value of --speed and not as another option.
  if (c.value) args.insert(args.end(), {c.flag, c.value});
  DisplayOptions o = ParseDisplayOptions(args);
  ASSERT_EQ(o.action, Action::Run) << o.error;
  // Has to replace the 99s even for flags that were not given: the nullptr rows expect the default
  // afterwards.
  ApplyDisplaySettings(o);
  EXPECT_EQ(Live(c.flag), c.expected) << c.flag << ' ' << (c.value ? c.value : "(absent)");
}

// The rows probe both sides of the limits: players 1 and 3 are kept while 0 and 4 become 2, and
// frisky 2 and 6 are kept while 1 and 7 become 4. A refused value goes to the default, not to the
// nearest limit, so speed 10 gives 5 and not 9.
INSTANTIATE_TEST_SUITE_P(
    DisplayMode, DisplayFlagTable,
    ::testing::Values(
        FlagCase{"--players", nullptr, 2}, FlagCase{"--players", "1", 1},
        FlagCase{"--players", "3", 3}, FlagCase{"--players", "0", 2}, FlagCase{"--players", "4", 2},
        FlagCase{"--wickets", nullptr, 5}, FlagCase{"--wickets", "3", 3},
        FlagCase{"--wickets", "7", 7}, FlagCase{"--wickets", "8", 5}, FlagCase{"--wickets", "x", 5},
        FlagCase{"--speed", nullptr, 5}, FlagCase{"--speed", "1", 1}, FlagCase{"--speed", "9", 9},
        FlagCase{"--speed", "10", 5}, FlagCase{"--speed", "", 5}, FlagCase{"--speed", "-1", 5},
        FlagCase{"--frisky", nullptr, 4}, FlagCase{"--frisky", "2", 2},
        FlagCase{"--frisky", "6", 6}, FlagCase{"--frisky", "1", 4}, FlagCase{"--frisky", "7", 4}));

}  // namespace
}  // namespace quorla
