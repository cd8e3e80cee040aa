// The launcher's part in the settings module: the dialog and the QApplication it needs.
#include <QApplication>

#include "platform/qt/qt_config.h"
#include "platform/qt/qt_launcher.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/quit_signals.h"

namespace quorla {

std::unique_ptr<QGuiApplication> QtLauncherPlatform::NewApplication(int& argc, char** argv) {
  return std::make_unique<QApplication>(argc, argv);
}

void QtLauncherPlatform::RunConfigDialog(std::optional<uint32_t>) {
  InstallQuitHandlers();  // no signal lost while the toolkit starts
  App();
  QtSettingsStore store;
  QtConfigDialog dialog(store);
  QuitSignals quit([&dialog] { dialog.close(); });  // as the close box: nothing stored
  dialog.Run();
}

}  // namespace quorla
