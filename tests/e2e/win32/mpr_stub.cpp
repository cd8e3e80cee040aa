// A stand-in "mpr.dll" for the password-change case: records how it was called.
// Built twice: with the export, and without it (QUORLA_NO_EXPORT) for the case where
// the provider is missing.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef QUORLA_NO_EXPORT
extern "C" __declspec(dllexport) DWORD WINAPI
    PwdChangePasswordA(LPCSTR provider, HWND parent, DWORD a, void* b) {
  const char* dir = std::getenv("QUORLA_STUB_DIR");
  const std::string path = std::string(dir ? dir : ".") + "\\mpr_calls.txt";
  if (FILE* f = std::fopen(path.c_str(), "a")) {
    std::fprintf(f, "PwdChangePasswordA provider=%s parent=%llu a=%lu b=%p\n", provider,
                 static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(parent)),
                 static_cast<unsigned long>(a), b);
    std::fclose(f);
  }
  return 0;
}
#endif

extern "C" __declspec(dllexport) DWORD WINAPI QuorlaStubPresent() {
  return 1;
}
