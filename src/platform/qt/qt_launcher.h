// Main's platform on Linux: captions found among the X11 top-level windows, the
// three windows on Qt, no password change.
#pragma once

#include <QGuiApplication>
#include <memory>

#include "launcher/launcher.h"

namespace quorla {

class QtLauncherPlatform : public LauncherPlatform {
 public:
  // Qt is handed the program's name only: every other argument is ours, so that
  // "/s -platform x" or "/s -display :1" never reaches Qt as its own option.
  explicit QtLauncherPlatform(char* programName) : qtArgv_{programName, nullptr} {}

  uintptr_t FindWindowByCaption(std::string_view caption) override;
  void BringWindowToTop(uintptr_t window) override;
  void SetForegroundWindow(uintptr_t window) override;
  // No Linux settings program names a host: the caption finds one. Only in the
  // settings module (qt_launcher_settings.cpp), the one with Qt's widgets.
  void RunConfigDialog(std::optional<uint32_t>) override;
  void RunPreview(std::optional<uint32_t> host) override;
  void ChangePassword(std::optional<uint32_t>) override {}
  bool ClaimSaver() override;
  void RunSaver() override;
  int RunFollower(std::string_view args) override;
  // Display mode is the program's own, without Qt (main.cpp).
  // The exit status of the mode that ran (0 unless it failed in a way a caller can act on).
  int ExitStatus() const { return status_; }

 private:
  // The application, made when a mode first needs the toolkit.
  QGuiApplication& App();
  // A QApplication in the settings module, a QGuiApplication in the saver's, which
  // then starts without loading the widgets.
  static std::unique_ptr<QGuiApplication> NewApplication(int& argc, char** argv);

  int qtArgc_ = 1;
  char* qtArgv_[2];
  std::unique_ptr<QGuiApplication> app_;
  int status_ = 0;
};

}  // namespace quorla
