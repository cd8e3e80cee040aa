// quorla-artgen: draws every sprite bitmap of the catalogue from its sources.
//   quorla-artgen --out DIR       writes DIR/2.bmp, DIR/4.bmp .. DIR/41.bmp
//   quorla-artgen --sheet FILE    writes a contact sheet of all the art as a PNG
#include <cstdio>
#include <string>

#include "artgen/generate.h"

int main(int argc, char** argv) {
  std::string out, sheet;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--out" || a == "--sheet") && i + 1 < argc) {
      (a == "--out" ? out : sheet) = argv[++i];
    } else {
      std::fprintf(stderr, "usage: quorla-artgen [--out DIR] [--sheet FILE.png]\n");
      return 2;
    }
  }
  if (out.empty() && sheet.empty()) {
    std::fprintf(stderr, "usage: quorla-artgen [--out DIR] [--sheet FILE.png]\n");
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
