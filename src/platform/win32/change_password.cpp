#include <windows.h>

#include "platform/win32/win32_platform.h"

namespace quorla::win32 {

void ChangePassword(uint32_t host) {
  // The provider's own dialog; where the library or its export is missing there is
  // nothing to change.
  using PwdChangePassword = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, void*);
  HMODULE mpr = LoadLibraryA("mpr");
  if (!mpr) return;
  auto change = reinterpret_cast<PwdChangePassword>(
      reinterpret_cast<void*>(GetProcAddress(mpr, "PwdChangePasswordA")));
  if (change) change("SCRSAVE", reinterpret_cast<HWND>(static_cast<uintptr_t>(host)), 0, nullptr);
  FreeLibrary(mpr);
}

}  // namespace quorla::win32
