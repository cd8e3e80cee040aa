// The entry of the Qt modes' module: every mode but display mode, with the program's
// own arguments; the exit status.
#pragma once

#include "launcher/launcher.h"

extern "C" __attribute__((visibility("default"))) int QuorlaRunQtModes(int argc, char** argv);

// Its symbol and the modules' file names, for the program that loads them: the
// saver's (the saver, its followers, the preview) and the settings module (the rest).
#define QUORLA_QT_MODES_ENTRY "QuorlaRunQtModes"
#define QUORLA_QT_MODES_FILE "libquorla-qt.so"
#define QUORLA_QT_SETTINGS_FILE "libquorla-qt-settings.so"

// The modes the saver's module runs; the settings module runs every other one.
inline bool InSaverModule(quorla::Mode mode) {
  return mode == quorla::Mode::Saver || mode == quorla::Mode::Follower ||
         mode == quorla::Mode::Preview;
}
