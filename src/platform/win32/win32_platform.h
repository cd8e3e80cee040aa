// The three windows and the password change of quorla.scr.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace quorla::win32 {

void RunSaver(HINSTANCE instance);
void RunPreview(HINSTANCE instance, std::optional<uint32_t> host);
void RunConfigDialog(HINSTANCE instance);
void ChangePassword(uint32_t host);

// Bitmap resource id as a whole .bmp file (the resource section holds a packed DIB);
// empty when there is none.
std::vector<uint8_t> BitmapFile(HINSTANCE module, int id);

}  // namespace quorla::win32
