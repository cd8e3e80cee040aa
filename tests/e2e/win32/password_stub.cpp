// A stand-in "password.cpl" for the end-to-end suite: answers VerifyScreenSavePwd as
// the test says and records each call with what the saver looked like at that moment.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Dir() {
  const char* dir = std::getenv("QUORLA_STUB_DIR");
  return dir ? dir : ".";
}

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND owner) {
  const std::string dir = Dir();
  int answer = 0;
  if (FILE* f = std::fopen((dir + "\\answer.txt").c_str(), "r")) {
    if (std::fscanf(f, "%d", &answer) != 1) answer = 0;
    std::fclose(f);
  }
  // The pointer's display count as the saver left it for the dialog: one up and
  // back down again.
  const int count = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  BOOL running = FALSE;
  SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
  char caption[128] = {};
  GetWindowTextA(owner, caption, sizeof caption);
  if (FILE* f = std::fopen((dir + "\\calls.txt").c_str(), "a")) {
    std::fprintf(f, "call owner=\"%s\" cursor=%d running=%d answer=%d\n", caption, count,
                 running ? 1 : 0, answer);
    std::fclose(f);
  }
  return answer ? TRUE : FALSE;
}
