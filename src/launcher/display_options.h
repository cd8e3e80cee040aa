// The options of display mode, the way xscreensaver and other X11 savers start a
// program: "--root" or "--window-id ID" names the window to draw into, and the four
// settings come as flags. Either one dash or two.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace quorla {

struct DisplayOptions {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  // --root: $XSCREENSAVER_WINDOW, else the root window.
  bool root = false;
  // --window-id, decimal or 0x hex; it wins over the environment.
  std::optional<uint32_t> windowId;
  // The settings' flags as given; an absent one stays at its default, a bad one is
  // repaired to it as a stored value would be.
  MemorySettingsStore settings;
  // --scale 1..8; a bad value is left out, as if not given.
  std::optional<int> scale;
  // For Error: the one line to print.
  std::string error;
};

// A window id as X11 tools write it: decimal, or hex with 0x; 0 and anything else
// that is not a 32-bit number is none.
std::optional<uint32_t> ParseWindowId(std::string_view text);

// True when the arguments are options rather than the screen-saver switches.
bool IsOptionCommandLine(const std::vector<std::string_view>& args);

DisplayOptions ParseDisplayOptions(const std::vector<std::string_view>& args);

// The window display mode draws into: the id given, else the one the environment
// names (decimal or hex), else 0 for the root window. Empty when the environment's
// value, set and not empty, names no window: drawing on the root instead would cover
// the desktop of a daemon that meant a window of its own.
std::optional<uint32_t> DisplayTarget(const DisplayOptions& options,
                                      const char* xscreensaverWindow);

// The integer scale for a w x h window on a display of dpi: --scale, else QUORLA_SCALE
// (the variable's text, or null), else ScaleFor(dpi, w, h), as the saver's.
int DisplayScale(const DisplayOptions& options, const char* quorlaScale, double dpi, int w, int h);

// Applies the flags to the live settings with the stored values' repair.
void ApplyDisplaySettings(DisplayOptions& options);

extern const char* const kDisplayUsage;

}  // namespace quorla
