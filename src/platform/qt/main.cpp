// quorla: the screen saver on Linux. The screen-saver switches are the arguments
// joined by blanks, as they arrive on the platform it was made for; arguments that
// start with a dash are the options of display mode instead.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "launcher/display_options.h"
#include "launcher/launcher.h"
#include "platform/qt/qt_launcher.h"
#include "platform/qt/qt_scale.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/x11_display_mode.h"
#include "saver/monitors.h"

#ifndef QUORLA_VERSION
#define QUORLA_VERSION "0"
#endif

namespace {

int RunMode(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  // Qt is handed the program's name alone: every argument is ours.
  char fallbackName[] = "quorla";
  char* programName = argc > 0 && argv[0] ? argv[0] : fallbackName;
  if (args.size() == 2 && args[0] == quorla::kFollowerSwitch) {
    quorla::UseDevicePixels();
    quorla::QtLauncherPlatform platform(programName);
    return platform.RunFollower(args[1]);
  }
  if (quorla::IsOptionCommandLine(args)) {
    quorla::DisplayOptions options = quorla::ParseDisplayOptions(args);
    switch (options.action) {
      case quorla::DisplayOptions::Action::Error:
        std::fprintf(stderr, "quorla: %s\n", options.error.c_str());
        return 2;
      case quorla::DisplayOptions::Action::Help:
        std::printf("%s\n", quorla::kDisplayUsage);
        return 0;
      case quorla::DisplayOptions::Action::Version:
        std::printf("quorla %s\n", QUORLA_VERSION);
        return 0;
      case quorla::DisplayOptions::Action::Run:
        return quorla::RunDisplayMode(options);
    }
  }
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  // The saver and the preview scale their pixels themselves; the dialog keeps Qt's
  // scaling.
  const quorla::Mode mode = quorla::ParseCommandLine(commandLine).mode;
  if (mode == quorla::Mode::Preview) {
    // An X11 window id, in decimal or in hex as xwininfo writes it; the launcher takes
    // decimal. Anything else is said: no host would ever see the picture.
    std::string_view id =
        std::string_view(commandLine).substr(std::min<size_t>(3, commandLine.size()));
    while (!id.empty() && (id.front() == ' ' || id.front() == '\t')) id.remove_prefix(1);
    while (!id.empty() && (id.back() == ' ' || id.back() == '\t')) id.remove_suffix(1);
    const std::optional<uint32_t> window = quorla::ParseWindowId(id);
    if (!window) {
      std::fprintf(stderr, "quorla: '%.*s' is no window id for /p\n", int(id.size()), id.data());
      return 2;
    }
    commandLine = commandLine.substr(0, 3) + std::to_string(*window);
  }
  if (mode == quorla::Mode::Saver || mode == quorla::Mode::Preview) quorla::UseDevicePixels();
  quorla::QtLauncherPlatform platform(programName);
  quorla::Main(commandLine, platform);
  return platform.ExitStatus();
}

}  // namespace

int main(int argc, char** argv) {
  const int status = RunMode(argc, argv);
  // Every mode has given back what it changed and let go of the display by now.
  quorla::EndByQuitSignal();
  return status;
}
