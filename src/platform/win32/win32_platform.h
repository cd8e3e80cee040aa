// The three windows and the password change of quorla.scr.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace quorla::win32 {

void RunSaver(HINSTANCE instance);
void RunPreview(HINSTANCE instance, std::optional<uint32_t> host);
void RunConfigDialog(HINSTANCE instance);
void ChangePassword(uint32_t host);

}  // namespace quorla::win32
