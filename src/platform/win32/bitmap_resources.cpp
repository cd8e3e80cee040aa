#include <windows.h>

#include "platform/win32/win32_host.h"
#include "raster/bmp_decode.h"

namespace quorla::win32 {

std::span<const uint8_t> ResourceBitmapBytes(HINSTANCE module, int id) {
  HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
  if (!info) return {};
  HGLOBAL handle = LoadResource(module, info);
  const void* bytes = handle ? LockResource(handle) : nullptr;
  if (!bytes) return {};
  return {static_cast<const uint8_t*>(bytes), static_cast<size_t>(SizeofResource(module, info))};
}

bool LoadResourceBitmap(HINSTANCE module, int id, Surface& out) {
  // The resource section keeps a packed DIB (the file minus its header), which the
  // shared decoder reads as it reads the built-in files.
  return DecodeBitmap(ResourceBitmapBytes(module, id), out);
}

}  // namespace quorla::win32
