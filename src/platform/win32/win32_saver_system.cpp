/*
 * Reads and sets the system's screen-saver state for one window. SaverSystem's methods make their
 * system calls through its own copy of the call table, so replacing an entry redirects them;
 * VerifyWithPasswordCpl is the table's default password check and loads its library itself.
 * Settings that cannot be read fall back to fixed answers: the saver counts as active and no
 * password is wanted.
 */
#include "platform/win32/win32_saver_system.h"

namespace quorla::win32 {

BOOL WINAPI SaverCalls::VerifyWithPasswordCpl(HWND window) {
  using Verify = BOOL(WINAPI*)(HWND);
  HMODULE cpl = LoadLibraryA("password.cpl");
  if (!cpl) return 1;
  auto verify =
      reinterpret_cast<Verify>(reinterpret_cast<void*>(GetProcAddress(cpl, "VerifyScreenSavePwd")));
  // The check has to return before FreeLibrary, because its code lives in the library.
  const BOOL r = verify ? verify(window) : 1;
  FreeLibrary(cpl);
  return r;
}

bool SaverSystem::ScreenSaverActive() {
  BOOL active = TRUE;
  return !calls_.SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0) || active != 0;
}

void SaverSystem::SetScreenSaverActive(bool on) {
  calls_.SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, on ? 1 : 0, nullptr, 0);
}

bool SaverSystem::WantsPassword() {
  static_assert(sizeof(OSVERSIONINFOA) == 148);
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  const DWORD platformId = calls_.GetVersionExA(&version) ? version.dwPlatformId : 0;

  bool usePassword = false;
  HKEY key = nullptr;
  calls_.RegOpenKeyA(HKEY_CURRENT_USER, "Control Panel\\Desktop", &key);
  BYTE data[4] = {};
  DWORD type = 0, size = sizeof data;
  // The type is not examined, only the bytes: a string "1" reads as 49 and does not count. A value
  // longer than four bytes fails the query.
  if (calls_.RegQueryValueExA(key, "ScreenSaveUsePassword", nullptr, &type, data, &size) == 0) {
    const uint32_t v = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                       uint32_t(data[3]) << 24;
    usePassword = v == 1;
  }
  calls_.RegCloseKey(key);
  return usePassword && platformId != VER_PLATFORM_WIN32_NT;
}

void SaverSystem::SetScreenSaverRunning(bool running) {
  calls_.SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, running ? 1 : 0, nullptr, 0);
}

int32_t SaverSystem::HidePointer() {
  // The pointer disappears only when the count falls below zero, so one call may not be enough.
  return calls_.ShowCursor(FALSE);
}

int32_t SaverSystem::ShowPointer() {
  return calls_.ShowCursor(TRUE);
}

void SaverSystem::StayOnTop() {
  calls_.SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool SaverSystem::CheckPassword() {
  // Only the low 16 bits count: 0x10000 would read as a wrong password.
  return static_cast<int16_t>(calls_.VerifyScreenSavePwd(window_)) != 0;
}

}  // namespace quorla::win32
