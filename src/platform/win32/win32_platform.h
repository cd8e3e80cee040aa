// The three windows and the password change of quorla.scr.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorla::win32 {

void RunSaver(HINSTANCE instance);
// The saver on a further monitor, started by the leading one; the text after the
// follower's switch. Returns the exit status.
int RunSaverAsFollower(HINSTANCE instance, std::string_view args);
void RunPreview(HINSTANCE instance, std::optional<uint32_t> host);
void RunConfigDialog(HINSTANCE instance);
void ChangePassword(uint32_t host);

// The screen's twips per pixel, 1440 over its logical dots per inch (96 where the
// screen says none), read once by each window that works in twips.
struct TwipsPerPixel {
  double x = 15, y = 15;
};
TwipsPerPixel ScreenTwipsPerPixel();

// The sky as GDI takes a colour, for the windows' background brushes.
COLORREF SkyColourRef();

}  // namespace quorla::win32
