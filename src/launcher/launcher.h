// Mode dispatch: the command line decides the mode; captions guard against a second
// dialog or saver.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "settings/names.h"

namespace quorla {

enum class Mode { Config, Preview, Password, Saver, None };

struct CommandLine {
  Mode mode = Mode::None;
  // The host window of "/p" and "/a", and of "/c:" where the settings pass one; empty
  // when missing, not a decimal number, zero or beyond 32 bits.
  std::optional<uint32_t> host;
};

CommandLine ParseCommandLine(std::string_view text);

// What Main needs of the platform. A window reference of 0 means none.
class LauncherPlatform {
 public:
  virtual ~LauncherPlatform() = default;
  virtual uintptr_t FindWindowByCaption(std::string_view caption) = 0;
  virtual void BringWindowToTop(uintptr_t window) = 0;
  virtual void SetForegroundWindow(uintptr_t window) = 0;
  // host: the window the settings named with "/c:", if any.
  virtual void RunConfigDialog(std::optional<uint32_t> host) = 0;
  virtual void RunPreview(std::optional<uint32_t> host) = 0;
  virtual void ChangePassword(std::optional<uint32_t> host) = 0;
  // Claims the one saver of this session, atomically, before anything of the saver
  // is loaded: false when another saver holds the claim, however close their starts
  // were. The claim lasts as long as the process.
  virtual bool ClaimSaver() = 0;
  // Loads the saver window; returns when it is gone.
  virtual void RunSaver() = 0;
};

void Main(std::string_view commandLine, LauncherPlatform& platform);

}  // namespace quorla
