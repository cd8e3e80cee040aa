// The entry of the Qt modes' module: every mode but display mode, with the program's
// own arguments; the exit status.
#pragma once

extern "C" __attribute__((visibility("default"))) int QuorlaRunQtModes(int argc, char** argv);

// Its symbol and the modules' file names, for the program that loads them: the
// saver's (the saver, its followers, the preview) and the settings module (the rest).
#define QUORLA_QT_MODES_ENTRY "QuorlaRunQtModes"
#define QUORLA_QT_MODES_FILE "libquorla-qt.so"
#define QUORLA_QT_SETTINGS_FILE "libquorla-qt-settings.so"
