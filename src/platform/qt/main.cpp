// quorla: the screen saver on Linux. The command line is the arguments joined by
// blanks, as the switches arrive on the platform it was made for.
#include <string>

#include "launcher/launcher.h"
#include "platform/qt/qt_launcher.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  quorla::QtLauncherPlatform platform(argc, argv);
  quorla::Main(commandLine, platform);
  return 0;
}
