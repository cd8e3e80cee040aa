// Every mode of quorla but display mode, on Qt: loaded by the program only for them,
// so that display mode starts without Qt's libraries.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "launcher/display_options.h"
#include "launcher/launcher.h"
#include "platform/qt/qt_launcher.h"
#include "platform/qt/qt_modes.h"
#include "platform/qt/qt_scale.h"
#include "platform/qt/quit_signals.h"

namespace {

// The preview's window id as X11 tools write it, decimal or hex (xwininfo's 0x...),
// where the launcher reads decimal alone; the text after the switch and its
// separator. Empty when it is no window id.
std::optional<uint32_t> PreviewWindowId(const std::vector<std::string_view>& args) {
  std::string joined;
  for (const std::string_view a : args) joined += (joined.empty() ? "" : " ") + std::string(a);
  std::string_view id = std::string_view(joined).substr(std::min<size_t>(3, joined.size()));
  while (!id.empty() && (id.front() == ' ' || id.front() == '\t')) id.remove_prefix(1);
  while (!id.empty() && (id.back() == ' ' || id.back() == '\t')) id.remove_suffix(1);
  const std::optional<uint32_t> window = quorla::ParseWindowId(id);
  if (!window)
    std::fprintf(stderr, "quorla: '%.*s' is no window id for /p\n", int(id.size()), id.data());
  return window;
}

// Whether libdbus finds a session bus without starting one: named in the
// environment, or the user's bus in the runtime directory.
bool SessionBusKnown() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  struct stat bus {};
  return run && *run && stat((std::string(run) + "/bus").c_str(), &bus) == 0 &&
         S_ISSOCK(bus.st_mode);
}

int RunMode(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  quorla::CommandLine commandLine = quorla::ParseArguments(args);
  // The saver, its followers and the preview scale their pixels themselves; the
  // dialog keeps Qt's scaling. Both before the toolkit starts.
  const quorla::Mode mode = commandLine.mode;
  if (mode == quorla::Mode::Preview) {
    // No host would ever see a picture drawn for an id that is none: said, status 2.
    commandLine.host = PreviewWindowId(args);
    if (!commandLine.host) return 2;
  }
  if (InSaverModule(mode)) {
    quorla::UseDevicePixels();
    // Qt's accessibility bridge asks the session bus whether a screen reader runs;
    // where no bus is known, libdbus would fork and start one (dbus-launch) while the
    // window is made. A picture with nothing to read has no need of one.
    if (!SessionBusKnown()) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  }
  // Qt is handed the program's name alone: every argument is ours.
  char fallbackName[] = "quorla";
  char* programName = argc > 0 && argv[0] ? argv[0] : fallbackName;
  quorla::QtLauncherPlatform platform(programName);
  const int status = quorla::Main(commandLine, platform);
  return status ? status : platform.ExitStatus();
}

}  // namespace

extern "C" int QuorlaRunQtModes(int argc, char** argv) {
  const int status = RunMode(argc, argv);
  // Every mode has given back what it changed and let go of the display by now.
  quorla::EndByQuitSignal();
  return status;
}
