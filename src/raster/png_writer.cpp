/*
 * Packs a surface's pixels into RGB bytes, has stb_image_write encode them, and sends the result
 * through a callback to a stdio file. The callback returns nothing, so a failure travels in the
 * Sink, which WritePng inspects after closing. The first error recorded is the one reported.
 */
#include "raster/png_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include "stb_image_write.h"

namespace quorla {

namespace {

struct Sink {
  std::FILE* file;
  bool failed = false;
  int error = 0;
};

void WriteToSink(void* context, void* data, int size) {
  auto* sink = static_cast<Sink*>(context);
  if (sink->failed) return;
  if (std::fwrite(data, 1, static_cast<size_t>(size), sink->file) != static_cast<size_t>(size)) {
    sink->failed = true;
    sink->error = errno;
  }
}

}  // namespace

void RemovePartialFile(const std::string& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a symbolic link stays even when it leads to a
  // plain file.
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)))
    std::filesystem::remove(path, ec);
}

bool WritePng(const Surface& surface, const std::string& path, std::string* why) {
  auto fail = [&](int error) {
    if (why) *why = std::strerror(error);
    return false;
  };
  if (!surface.Valid()) return fail(EINVAL);
  const int w = surface.Width(), h = surface.Height();
  // The cast comes first so the whole product is size_t; pixel 0x00112233 becomes bytes 11 22 33.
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
  Sink sink{std::fopen(path.c_str(), "wb")};
  // Returns before the removal below, so a file that would not open is left alone.
  if (!sink.file) return fail(errno);
  const bool encoded = stbi_write_png_to_func(WriteToSink, &sink, w, h, 3, rgb.data(), w * 3) != 0;
  // The close flushes what the library's writes only buffered: a full disk fails here.
  if (std::fflush(sink.file) != 0 && !sink.failed) sink.failed = true, sink.error = errno;
  if (std::fclose(sink.file) != 0 && !sink.failed) sink.failed = true, sink.error = errno;
  // The encoder gives no reason for a zero result, so without a write error it counts as out of
  // memory.
  if (!encoded && !sink.failed) sink.failed = true, sink.error = ENOMEM;
  if (sink.failed) {
    RemovePartialFile(path);
    return fail(sink.error);
  }
  return true;
}

}  // namespace quorla
