// The launcher's part in the saver's module (the saver, its followers, the preview):
// Qt's GUI alone. The program loads the settings module for every other mode.
#include <cstdio>

#include "platform/qt/qt_launcher.h"

namespace quorla {

std::unique_ptr<QGuiApplication> QtLauncherPlatform::NewApplication(int& argc, char** argv) {
  return std::make_unique<QGuiApplication>(argc, argv);
}

void QtLauncherPlatform::RunConfigDialog(std::optional<uint32_t>) {
  std::fprintf(stderr, "quorla: the settings are shown by the settings module\n");
  status_ = 1;
}

}  // namespace quorla
