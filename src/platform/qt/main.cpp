// quorla: the screen saver on Linux. The launcher decides the mode from the
// arguments: the screen-saver switches joined by blanks, as they arrive on the
// platform it was made for, or display mode's options when they start with a dash.
#include <string_view>
#include <vector>

#include "launcher/launcher.h"
#include "platform/qt/qt_launcher.h"
#include "platform/qt/qt_scale.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const quorla::CommandLine commandLine = quorla::ParseArguments(args);
  // The saver, its followers and the preview scale their pixels themselves; the
  // dialog keeps Qt's scaling. Both before the toolkit starts.
  const quorla::Mode mode = commandLine.mode;
  if (mode == quorla::Mode::Saver || mode == quorla::Mode::Preview ||
      mode == quorla::Mode::Follower)
    quorla::UseDevicePixels();
  // Qt is handed the program's name alone: every argument is ours.
  char fallbackName[] = "quorla";
  char* programName = argc > 0 && argv[0] ? argv[0] : fallbackName;
  quorla::QtLauncherPlatform platform(programName);
  return quorla::Main(commandLine, platform);
}
