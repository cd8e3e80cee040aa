// quorla: the screen saver on Linux. The launcher decides the mode from the
// arguments: the screen-saver switches joined by blanks, as they arrive on the
// platform it was made for, or display mode's options when they start with a dash.
// Display mode needs no toolkit, and an xscreensaver daemon starts it for every
// monitor at each blanking: it runs here, on Xlib and XCB alone; every other mode
// is in a module on Qt that is loaded for it.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/launcher.h"
#include "platform/qt/qt_modes.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/x11_display_mode.h"

namespace {

// The folder of the program's own file, links resolved: the modules lie beside it in
// a build tree, and at QUORLA_QT_MODULE_DIR from it once installed.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  const std::string_view file(path, static_cast<size_t>(n));
  return std::string(file.substr(0, file.rfind('/')));
}

// The saver, its followers and the preview start (and end) quicker without Qt's
// widgets, which only the settings module loads.
int RunQtModes(quorla::Mode mode, int argc, char** argv) {
  const std::string file = InSaverModule(mode) ? QUORLA_QT_MODES_FILE : QUORLA_QT_SETTINGS_FILE;
  const std::string folder = ProgramFolder();
  void* module = nullptr;
  std::string error;
  for (const std::string& path :
       {folder + "/" + file, folder + "/" QUORLA_QT_MODULE_DIR "/" + file}) {
    if ((module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
    if (error.empty() || access(path.c_str(), F_OK) == 0) error = dlerror();
  }
  void* entry = module ? dlsym(module, QUORLA_QT_MODES_ENTRY) : nullptr;
  if (!entry) {
    std::fprintf(stderr, "quorla: cannot load the Qt modes: %s\n",
                 module ? dlerror() : error.c_str());
    return 1;
  }
  return reinterpret_cast<decltype(&QuorlaRunQtModes)>(entry)(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const quorla::CommandLine commandLine = quorla::ParseArguments(args);
  if (commandLine.mode != quorla::Mode::Display) return RunQtModes(commandLine.mode, argc, argv);
  quorla::DisplayLauncherPlatform platform;
  const int status = quorla::Main(commandLine, platform);
  // Display mode has let go of the display by now.
  quorla::EndByQuitSignal();
  return status;
}
