#include "platform/qt/qt_launcher.h"

#include "platform/qt/qt_config.h"
#include "platform/qt/qt_icon.h"
#include "platform/qt/qt_preview.h"
#include "platform/qt/qt_saver.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/x11_windows.h"

namespace quorla {

QApplication& QtLauncherPlatform::App() {
  if (!app_) {
    app_ = std::make_unique<QApplication>(argc_, argv_);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ProgramIcon());
  }
  return *app_;
}

uintptr_t QtLauncherPlatform::FindWindowByCaption(std::string_view caption) {
  App();
  return x11::FindWindowByCaption(x11::QtDisplay(), caption);
}

void QtLauncherPlatform::BringWindowToTop(uintptr_t window) {
  App();
  x11::RaiseWindow(x11::QtDisplay(), window);
}

void QtLauncherPlatform::SetForegroundWindow(uintptr_t window) {
  App();
  x11::ActivateWindow(x11::QtDisplay(), window);
}

void QtLauncherPlatform::RunConfigDialog() {
  App();
  QtSettingsStore store;
  QtConfigDialog dialog(store);
  dialog.Run();
}

void QtLauncherPlatform::RunPreview(std::optional<uint32_t> host) {
  RunX11Preview(host);
}

void QtLauncherPlatform::RunSaver() {
  App();
  QtSettingsStore store;
  QtSaver saver(store);
  saver.Run();
}

}  // namespace quorla
