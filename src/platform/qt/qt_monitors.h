// Several monitors on Linux: the leader starts one follower process per further
// monitor, reads the followers' input from their standard output and ends them by
// closing their standard input (so they also end if the leader dies).
#pragma once

#include <QProcess>
#include <memory>
#include <string>
#include <vector>

#include "saver/monitors.h"
#include "settings/settings.h"

namespace quorla {

// The monitors of this display, the primary first, in device pixels: the X server's
// Xinerama heads where it has them (a server may show several heads to RandR as one
// monitor, and Qt reads RandR), otherwise Qt's screens.
std::vector<Rect> DisplayMonitors();

class Followers {
 public:
  // Starts a follower for each of monitors[1..] (monitors[0] is the leader's) and one
  // for each further X screen of the display.
  Followers(SaverWindow& leader, const std::vector<Rect>& monitors);
  ~Followers() { EndAll(); }
  // The monitors anew (the screen changed): where the others are not the ones covered,
  // the followers are ended and one is started for each of them.
  void Cover(const std::vector<Rect>& monitors);
  // Ends every follower: asked all at once, waited for until one shared deadline, and
  // what is left then is killed.
  void EndAll();

 private:
  struct Follower {
    Rect monitor;
    std::unique_ptr<QProcess> process;
    bool restarted = false;
    std::string display;  // another X screen's, or empty for this one's
  };
  void Start(const std::vector<Rect>& monitors);
  void Launch(size_t i);
  void Ended(size_t i);

  SaverWindow& leader_;
  std::vector<Follower> followers_;
};

// A follower's whole run, on the monitor of its switch; returns the exit status.
int RunSaverAsFollower(SettingsStore& store, const Rect& monitor);

}  // namespace quorla
