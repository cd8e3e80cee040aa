// Checks a screenshot (binary PPM) for the multi-monitor and scaling cases:
//   e2e_check_picture blocks N SHOT.ppm
//       every N x N block is one colour (the last column and row of blocks take the
//       strip of fewer than N pixels beside them)
//   e2e_check_picture field SHOT.ppm X,Y,W,H[,N] ...
//       each monitor shows its own field: sky down to its own sky line at
//       round(H / N * 0.125) * N, grass below it, and the black of wickets on the grass
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  unsigned At(int x, int y) const {
    const unsigned char* p = &rgb[(size_t(y) * w + x) * 3];
    return unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
  }
};

bool ReadPpm(const char* path, Picture& pic) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  int max = 0;
  const bool ok = std::fscanf(f, "P6 %d %d %d", &pic.w, &pic.h, &max) == 3 && max == 255 &&
                  std::fgetc(f) != EOF && pic.w > 0 && pic.h > 0;
  if (ok) {
    pic.rgb.resize(size_t(pic.w) * pic.h * 3);
    const bool full = std::fread(pic.rgb.data(), 1, pic.rgb.size(), f) == pic.rgb.size();
    std::fclose(f);
    return full;
  }
  std::fclose(f);
  return false;
}

constexpr unsigned kSky = 0xC0FFFF;

int Blocks(int n, const Picture& pic) {
  const int bw = pic.w / n, bh = pic.h / n;
  long bad = 0;
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx) {
      const int x1 = bx + 1 == bw ? pic.w : (bx + 1) * n, y1 = by + 1 == bh ? pic.h : (by + 1) * n;
      const unsigned c = pic.At(bx * n, by * n);
      bool same = true;
      for (int y = by * n; y < y1 && same; ++y)
        for (int x = bx * n; x < x1 && same; ++x) same = pic.At(x, y) == c;
      if (!same && bad++ < 5) std::fprintf(stderr, "block %d,%d is not one colour\n", bx, by);
    }
  std::printf("%ld of %d blocks of %dx%d not one colour\n", bad, bw * bh, n, n);
  return bad ? 1 : 0;
}

int Field(const Picture& pic, int count, char** rects) {
  int failures = 0;
  for (int i = 0; i < count; ++i) {
    int x = 0, y = 0, w = 0, h = 0, n = 1;
    if (std::sscanf(rects[i], "%d,%d,%d,%d,%d", &x, &y, &w, &h, &n) < 4 || x < 0 || y < 0 ||
        x + w > pic.w || y + h > pic.h || n < 1) {
      std::fprintf(stderr, "bad monitor %s\n", rects[i]);
      return 2;
    }
    const int sky = static_cast<int>(std::nearbyint(h / n * 0.125)) * n;
    long skyWrong = 0, grassSky = 0, black = 0;
    for (int cx = x; cx < x + w; ++cx) {
      for (int cy = y; cy < y + sky; ++cy) skyWrong += pic.At(cx, cy) != kSky;
      for (int cy = y + sky; cy < y + h; ++cy) {
        grassSky += pic.At(cx, cy) == kSky;
        black += pic.At(cx, cy) == 0;
      }
    }
    std::printf(
        "monitor %s: sky line %d, %ld sky pixels not sky, %ld grass pixels sky, %ld black\n",
        rects[i], sky, skyWrong, grassSky, black);
    // Sprites may cross the sky line a little; the strip is otherwise sky, the field
    // below it is not, and the wickets' outlines are there.
    if (skyWrong > long(w) * sky / 20 || grassSky > 0 || black < 200) ++failures;
  }
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Picture pic;
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "blocks" && argc == 4 && ReadPpm(argv[3], pic))
    return Blocks(std::atoi(argv[2]), pic);
  if (what == "field" && argc >= 4 && ReadPpm(argv[2], pic)) return Field(pic, argc - 3, argv + 3);
  std::fprintf(stderr,
               "usage: e2e_check_picture blocks N SHOT.ppm | field SHOT.ppm X,Y,W,H[,N]...\n");
  return 2;
}
