// quorla-artgen: draws every sprite bitmap of the catalogue from its sources.
//   quorla-artgen --out DIR       writes DIR/2.bmp, DIR/4.bmp .. DIR/41.bmp
//   quorla-artgen --sheet FILE    writes a contact sheet of all the art as a PNG
//   quorla-artgen --icon FILE     writes the Windows icon file (quorla.ico)
//   quorla-artgen --icon-png DIR  writes the desktop's icons, DIR/NxN/apps/quorla.png
#include <cstdio>
#include <string>
#include <vector>

#include "artgen/art_icon.h"
#include "artgen/generate.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f) std::fclose(f);
  if (!ok) std::fprintf(stderr, "quorla-artgen: cannot write %s\n", path.c_str());
  return ok;
}

// The icon alone: the Windows file and the hicolor theme's sizes (their folders exist).
int WriteIcons(const std::string& ico, const std::string& pngDir) {
  if (!ico.empty() && !WriteFile(ico, artgen::IconFile())) return 1;
  if (!pngDir.empty())
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      const std::string n = std::to_string(size);
      if (!WriteFile(pngDir + "/" + n + "x" + n + "/apps/quorla.png", artgen::IconPng(size)))
        return 1;
    }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, sheet, ico, pngDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--out" || a == "--sheet") && i + 1 < argc) {
      (a == "--out" ? out : sheet) = argv[++i];
    } else if ((a == "--icon" || a == "--icon-png") && i + 1 < argc) {
      (a == "--icon" ? ico : pngDir) = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: quorla-artgen [--out DIR] [--sheet FILE.png] [--icon FILE.ico] "
                   "[--icon-png DIR]\n");
      return 2;
    }
  }
  if (!ico.empty() || !pngDir.empty()) {
    if (const int status = WriteIcons(ico, pngDir); status || (out.empty() && sheet.empty()))
      return status;
  }
  if (out.empty() && sheet.empty()) {
    std::fprintf(
        stderr,
        "usage: quorla-artgen [--out DIR] [--sheet FILE.png] [--icon FILE.ico] [--icon-png DIR]\n");
    return 2;
  }
  const auto bitmaps = artgen::GenerateAll();
  if (!out.empty()) {
    for (const auto& [id, bytes] : bitmaps) {
      const std::string path = out + "/" + std::to_string(id) + ".bmp";
      std::FILE* f = std::fopen(path.c_str(), "wb");
      if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::fprintf(stderr, "quorla-artgen: cannot write %s\n", path.c_str());
        if (f) std::fclose(f);
        return 1;
      }
      std::fclose(f);
    }
  }
  if (!sheet.empty()) {
    std::string error;
    if (!artgen::WriteSheet(bitmaps, sheet, error)) {
      std::fprintf(stderr, "quorla-artgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
