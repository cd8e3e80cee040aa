// The saver's steps that belong to the system on Win32: its screen-saver flags, its
// user's password, the pointer's display count and the window on top, each made
// with exactly the call (and the arguments) that the step stands for. The calls go
// through a table, so that a test can record them.
#pragma once

#include <windows.h>

#include <cstdint>

namespace quorla::win32 {

struct SaverCalls {
  BOOL(WINAPI* SystemParametersInfoA)(UINT, UINT, PVOID, UINT) = ::SystemParametersInfoA;
  BOOL(WINAPI* GetVersionExA)(LPOSVERSIONINFOA) = ::GetVersionExA;
  LONG(WINAPI* RegOpenKeyA)(HKEY, LPCSTR, PHKEY) = ::RegOpenKeyA;
  LONG(WINAPI* RegQueryValueExA)
  (HKEY, LPCSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD) = ::RegQueryValueExA;
  LONG(WINAPI* RegCloseKey)(HKEY) = ::RegCloseKey;
  int(WINAPI* ShowCursor)(BOOL) = ::ShowCursor;
  BOOL(WINAPI* SetWindowPos)(HWND, HWND, int, int, int, int, UINT) = ::SetWindowPos;
  // VerifyScreenSavePwd of password.cpl; where the library or the export is missing
  // there is no check, and the close goes ahead (1).
  BOOL(WINAPI* VerifyScreenSavePwd)(HWND) = VerifyWithPasswordCpl;

  static BOOL WINAPI VerifyWithPasswordCpl(HWND window);
};

class SaverSystem {
 public:
  explicit SaverSystem(HWND window, const SaverCalls& calls = SaverCalls())
      : window_(window), calls_(calls) {}

  // SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0); on where it fails.
  bool ScreenSaverActive();
  // SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, on, NULL, 0).
  void SetScreenSaverActive(bool on);
  // GetVersionExA of a zeroed 148-byte OSVERSIONINFOA; then RegOpenKeyA(HKCU,
  // "Control Panel\Desktop"), RegQueryValueExA("ScreenSaveUsePassword", 0, &type,
  // 4-byte buffer of zeros, size 4) and RegCloseKey: the password is wanted when the
  // query succeeds, its four bytes read little-endian are 1, and the platform is not
  // NT (a failed GetVersionExA counts as not NT).
  bool WantsPassword();
  // SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, running, NULL, 0).
  void SetScreenSaverRunning(bool running);
  // ShowCursor(FALSE) and ShowCursor(TRUE): the new display count.
  int32_t HidePointer();
  int32_t ShowPointer();
  // SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE).
  void StayOnTop();
  // VerifyScreenSavePwd(window), its result read as 16 bits: nonzero is right.
  bool CheckPassword();

 private:
  HWND window_;
  SaverCalls calls_;
};

}  // namespace quorla::win32
