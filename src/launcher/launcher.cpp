/*
 * Reduces a command line to a CommandLine record, which Main turns into calls on the platform and
 * an exit status. ParseArguments settles the follower and option forms itself, then joins
 * everything else into one text for ParseCommandLine, so the slash switches are interpreted in one
 * place.
 */
#include "launcher/launcher.h"

#include <cctype>
#include <cstdio>

#include "raster/numeric.h"

namespace quorla {

namespace {

char Upper(char c) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a signed char can hold.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Decimal digits, blanks around them allowed; 0 names no window.
std::optional<uint32_t> ParseHandle(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return ParseNumber<uint32_t>(text, 1, UINT32_MAX);
}

}  // namespace

CommandLine ParseCommandLine(std::string_view text) {
  CommandLine result;
  // The blank after the switch is required, so a longer word that merely begins with it is not
  // taken for a follower. The length test also keeps the index in range.
  if (text.size() > kFollowerSwitch.size() && text.starts_with(kFollowerSwitch) &&
      text[kFollowerSwitch.size()] == ' ') {
    result.mode = Mode::Follower;
    result.followerArgs = text.substr(kFollowerSwitch.size() + 1);
    return result;
  }
  // With no arguments a Windows saver shows its configuration.
  if (text.empty()) text = "/c";
  if (text.size() < 2) return result;
  // Only these two characters choose the mode, in either case: "/S" and "/screen" both start the
  // saver.
  const char a = Upper(text[0]), b = Upper(text[1]);
  if (a != '/') return result;
  switch (b) {
    case 'C':
      result.mode = Mode::Config;
      break;
    case 'P':
      result.mode = Mode::Preview;
      break;
    case 'A':
      result.mode = Mode::Password;
      break;
    case 'S':
      result.mode = Mode::Saver;
      break;
    default:
      return result;
  }
  // The character after the switch is skipped, so "/p 1234" gives host 1234. With no number the
  // mode still stands and host is empty.
  if (result.mode == Mode::Preview || result.mode == Mode::Password)
    result.host = ParseHandle(text.size() > 3 ? text.substr(3) : std::string_view());
  return result;
}

CommandLine ParseArguments(const std::vector<std::string_view>& args) {
  // Tested before the options, so the follower's switch wins whatever character it begins with.
  if (args.size() == 2 && args[0] == kFollowerSwitch) {
    CommandLine result;
    result.mode = Mode::Follower;
    result.followerArgs = args[1];
    return result;
  }
  if (IsOptionCommandLine(args)) {
    CommandLine result;
    result.mode = Mode::Display;
    result.display = ParseDisplayOptions(args);
    return result;
  }
  // "/p" and "1234" become "/p 1234"; no arguments at all become an empty text, which means
  // Config.
  std::string text;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += ' ';
    text += args[i];
  }
  return ParseCommandLine(text);
}

int Main(const CommandLine& cl, LauncherPlatform& platform) {
  auto raise = [&](uintptr_t w) {
    platform.BringWindowToTop(w);
    platform.SetForegroundWindow(w);
  };
  switch (cl.mode) {
    case Mode::Config:
      if (uintptr_t w = platform.FindWindowByCaption(kConfigCaption)) {
        raise(w);
      } else {
        platform.RunConfigDialog();
      }
      return 0;
    case Mode::Preview:
      platform.RunPreview(cl.host);
      return 0;
    case Mode::Password:
      platform.ChangePassword(cl.host);
      return 0;
    case Mode::Saver:
      // An open configuration dialog takes precedence: it is raised and no saver starts. The claim
      // below is tried only when no saver's caption is found.
      if (uintptr_t w = platform.FindWindowByCaption(kConfigCaption)) {
        raise(w);
        return 0;
      }
      // The caption is found only once a saver's window is up; the claim also covers
      // a saver still starting.
      if (platform.FindWindowByCaption(kSaverCaption) || !platform.ClaimSaver()) return 0;
      try {
        platform.RunSaver();
      } catch (...) {
        // A failure while the saver loads ends the run quietly.
      }
      return 0;
    case Mode::Follower:
      return platform.RunFollower(cl.followerArgs);
    case Mode::Display:
      // Error, Help and Version finish here without calling the platform.
      switch (cl.display.action) {
        case DisplayOptions::Action::Error:
          std::fprintf(stderr, "quorla: %s\n", cl.display.error.c_str());
          return 2;
        case DisplayOptions::Action::Help:
          std::printf("%s\n", kDisplayUsage);
          return 0;
        case DisplayOptions::Action::Version:
          std::printf("quorla %s\n", QUORLA_VERSION);
          return 0;
        case DisplayOptions::Action::Run: {
          // RunDisplayMode takes a reference it may change, while cl is const, so it gets a copy.
          DisplayOptions options = cl.display;
          return platform.RunDisplayMode(options);
        }
      }
      return 2;
    case Mode::None:
      return 0;
  }
  return 0;
}

}  // namespace quorla
