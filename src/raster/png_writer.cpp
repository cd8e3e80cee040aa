#include "raster/png_writer.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_UNUSED
#include "stb_image_write.h"

namespace quorla {

bool WritePng(const Surface& surface, const std::string& path) {
  if (!surface.Valid()) return false;
  const int w = surface.Width(), h = surface.Height();
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  unsigned char* out = rgb.data();
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = surface.Row(y);
    for (int x = 0; x < w; ++x) {
      *out++ = static_cast<unsigned char>(row[x] >> 16);
      *out++ = static_cast<unsigned char>(row[x] >> 8);
      *out++ = static_cast<unsigned char>(row[x]);
    }
  }
  return stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3) != 0;
}

}  // namespace quorla
