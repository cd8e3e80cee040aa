// Display mode: the game drawn into a window that someone else owns (xscreensaver's
// window for each monitor, its settings window's preview, or the root window), on an
// Xlib connection of its own. No window, no input, no single-instance guard, no
// screen-saver or DPMS calls: the owner of the window does all of that.
#pragma once

#include "launcher/display_options.h"

namespace quorla {

// Runs until the window goes or a SIGTERM, SIGINT or SIGHUP arrives; the exit status.
int RunDisplayMode(DisplayOptions& options);

}  // namespace quorla
