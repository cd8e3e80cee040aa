// Mode dispatch: one parse of the command line decides every mode (the screen-saver
// switches, a saver's follower, display mode's options); captions guard against a
// second dialog or saver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/display_options.h"
#include "settings/names.h"

namespace quorla {

enum class Mode { Config, Preview, Password, Saver, Follower, Display, None };

struct CommandLine {
  Mode mode = Mode::None;
  // The host window of "/p" and "/a"; empty when missing, not a decimal number,
  // zero or beyond 32 bits.
  std::optional<uint32_t> host;
  // Follower: the text after the follower's switch (see saver/monitors.h).
  std::string followerArgs;
  // Display: the options as parsed.
  DisplayOptions display;
};

// The command line as one text, the way Windows passes it: the screen-saver switches,
// or the follower's switch, a blank and its arguments.
CommandLine ParseCommandLine(std::string_view text);
// The arguments one by one, the way Linux passes them: the follower's switch and its
// arguments; display mode's options when the first starts with a dash; else the
// switches, the arguments joined by blanks.
CommandLine ParseArguments(const std::vector<std::string_view>& args);

// What Main needs of the platform. A window reference of 0 means none.
class LauncherPlatform {
 public:
  virtual ~LauncherPlatform() = default;
  virtual uintptr_t FindWindowByCaption(std::string_view caption) = 0;
  virtual void BringWindowToTop(uintptr_t window) = 0;
  virtual void SetForegroundWindow(uintptr_t window) = 0;
  virtual void RunConfigDialog() = 0;
  virtual void RunPreview(std::optional<uint32_t> host) = 0;
  virtual void ChangePassword(std::optional<uint32_t> host) = 0;
  // Claims the one saver of this session, atomically, before anything of the saver
  // is loaded: false when another saver holds the claim, however close their starts
  // were. The claim lasts as long as the process.
  virtual bool ClaimSaver() = 0;
  // Loads the saver window; returns when it is gone.
  virtual void RunSaver() = 0;
  // A saver on a further monitor, started by the leading one, with the text after
  // the follower's switch; returns the exit status.
  virtual int RunFollower(std::string_view args) = 0;
  // Display mode with these options; returns the exit status. Where the platform has
  // none, an error.
  virtual int RunDisplayMode(DisplayOptions& /*options*/) { return 2; }
};

// Runs the mode; returns the program's exit status.
int Main(const CommandLine& commandLine, LauncherPlatform& platform);

}  // namespace quorla
