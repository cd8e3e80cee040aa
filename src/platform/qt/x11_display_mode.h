// Display mode: the game drawn into a window that someone else owns (xscreensaver's
// window for each monitor, its settings window's preview, or the root window), on an
// Xlib connection of its own. No window, no input, no single-instance guard, no
// screen-saver or DPMS calls: the owner of the window does all of that.
#pragma once

#include "launcher/display_options.h"
#include "launcher/launcher.h"

namespace quorla {

// Runs until the window goes or a SIGTERM, SIGINT or SIGHUP arrives; the exit status.
int RunDisplayMode(DisplayOptions& options);

// The launcher's platform for display mode alone: the program hands every other mode
// to its Qt module before the launcher sees it.
class DisplayLauncherPlatform : public LauncherPlatform {
 public:
  uintptr_t FindWindowByCaption(std::string_view) override { return 0; }
  void BringWindowToTop(uintptr_t) override {}
  void SetForegroundWindow(uintptr_t) override {}
  void RunConfigDialog(std::optional<uint32_t>) override {}
  void RunPreview(std::optional<uint32_t>) override {}
  void ChangePassword(std::optional<uint32_t>) override {}
  bool ClaimSaver() override { return false; }
  void RunSaver() override {}
  int RunFollower(std::string_view) override { return 2; }
  int RunDisplayMode(DisplayOptions& options) override { return quorla::RunDisplayMode(options); }
};

}  // namespace quorla
