// Main's platform on Linux: captions found among the X11 top-level windows, the
// three windows on Qt, no password change.
#pragma once

#include <QApplication>
#include <memory>

#include "launcher/launcher.h"

namespace quorla {

class QtLauncherPlatform : public LauncherPlatform {
 public:
  QtLauncherPlatform(int& argc, char** argv) : argc_(argc), argv_(argv) {}

  uintptr_t FindWindowByCaption(std::string_view caption) override;
  void BringWindowToTop(uintptr_t window) override;
  void SetForegroundWindow(uintptr_t window) override;
  void RunConfigDialog() override;
  void RunPreview(std::optional<uint32_t> host) override;
  void ChangePassword(std::optional<uint32_t>) override {}
  void RunSaver() override;

 private:
  // The application, made when a mode first needs the toolkit.
  QApplication& App();

  int& argc_;
  char** argv_;
  std::unique_ptr<QApplication> app_;
};

}  // namespace quorla
