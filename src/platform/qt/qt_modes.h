// The entry of the Qt modes' module: every mode but display mode, with the program's
// own arguments; the exit status.
#pragma once

extern "C" __attribute__((visibility("default"))) int QuorlaRunQtModes(int argc, char** argv);

// Its symbol and the module's file name, for the program that loads it.
#define QUORLA_QT_MODES_ENTRY "QuorlaRunQtModes"
#define QUORLA_QT_MODES_FILE "libquorla-qt.so"
