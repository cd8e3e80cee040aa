// Several monitors: one saver process per monitor, each with its own game sized to
// its monitor. The first (on the primary monitor) leads: the others are started by
// it with a switch of our own, pass every input to it, and end when it ends, so
// there is one close, one password check and one teardown of the system's state.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "raster/surface.h"
#include "saver/saver_window.h"
#include "settings/names.h"

namespace quorla {

// The follower's command line: kFollowerSwitch (settings/names.h) X,Y,W,H[,LEADER],
// the monitor in virtual-screen pixels (negative where it lies left of or above the
// primary) and, where the platform needs it, the leader's window.

struct FollowerArgs {
  Rect monitor;
  uintptr_t leader = 0;
};
std::string FollowerCommandLine(const FollowerArgs& args);
// The text after the switch; empty when it is not a monitor of at least 1 x 1.
std::optional<FollowerArgs> ParseFollowerArgs(std::string_view text);

// The monitors to cover, the primary first: heads that begin at the same point are
// one monitor shown twice (mirrored) and count once, the largest of them; heads of
// no area are left out. With no heads at all, the primary alone.
std::vector<Rect> MonitorsToCover(const std::vector<Rect>& heads, const Rect& primary);

// The leader's side: the input as if it had come to the leader's own window. Other
// characters are ignored.
void DeliverFollowerInput(SaverWindow& leader, char input);

}  // namespace quorla
