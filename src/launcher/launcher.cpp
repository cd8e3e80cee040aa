#include "launcher/launcher.h"

#include <cctype>

#include "raster/numeric.h"

namespace quorla {

namespace {

char Upper(char c) {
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
  if (text.empty()) text = "/c";
  CommandLine result;
  if (text.size() < 2) return result;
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
  if (result.mode == Mode::Preview || result.mode == Mode::Password)
    result.host = ParseHandle(text.size() > 3 ? text.substr(3) : std::string_view());
  return result;
}

void Main(std::string_view commandLine, LauncherPlatform& platform) {
  const CommandLine cl = ParseCommandLine(commandLine);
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
      return;
    case Mode::Preview:
      platform.RunPreview(cl.host);
      return;
    case Mode::Password:
      platform.ChangePassword(cl.host);
      return;
    case Mode::Saver:
      if (uintptr_t w = platform.FindWindowByCaption(kConfigCaption)) {
        raise(w);
        return;
      }
      // The caption is found only once a saver's window is up; the claim also covers
      // a saver still starting.
      if (platform.FindWindowByCaption(kSaverCaption) || !platform.ClaimSaver()) return;
      try {
        platform.RunSaver();
      } catch (...) {
        // A failure while the saver loads ends the run quietly.
      }
      return;
    case Mode::None:
      return;
  }
}

}  // namespace quorla
