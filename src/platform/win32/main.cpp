// quorla.scr: the display settings start it with a switch (a saver its followers
// with theirs); Main decides the mode.
#include <string>

#include <windows.h>

#include "launcher/launcher.h"
#include "platform/win32/win32_platform.h"

namespace quorla::win32 {
namespace {

class Win32Launcher : public LauncherPlatform {
 public:
  explicit Win32Launcher(HINSTANCE instance) : instance_(instance) {}

  uintptr_t FindWindowByCaption(std::string_view caption) override {
    const std::string text(caption);
    return reinterpret_cast<uintptr_t>(FindWindowA(nullptr, text.c_str()));
  }
  void BringWindowToTop(uintptr_t window) override {
    ::BringWindowToTop(reinterpret_cast<HWND>(window));
  }
  void SetForegroundWindow(uintptr_t window) override {
    ::SetForegroundWindow(reinterpret_cast<HWND>(window));
  }
  void RunConfigDialog() override { win32::RunConfigDialog(instance_); }
  void RunPreview(std::optional<uint32_t> host) override { win32::RunPreview(instance_, host); }
  void ChangePassword(std::optional<uint32_t> host) override {
    win32::ChangePassword(host.value_or(0));
  }
  // A named mutex: creating it is atomic, and it goes with the process.
  bool ClaimSaver() override {
    HANDLE claim = CreateMutexA(nullptr, FALSE, "QuorlaSvrInstance");
    if (!claim) return true;  // no claim to be had: the caption check stands alone
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
      CloseHandle(claim);
      return false;
    }
    return true;
  }
  void RunSaver() override { win32::RunSaver(instance_); }
  int RunFollower(std::string_view args) override {
    return win32::RunSaverAsFollower(instance_, args);
  }

 private:
  HINSTANCE instance_;
};

}  // namespace

}  // namespace quorla::win32

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  quorla::win32::Win32Launcher platform(instance);
  return quorla::Main(quorla::ParseCommandLine(commandLine ? commandLine : ""), platform);
}
