#include <windows.h>

#include <cstring>

#include "platform/win32/win32_platform.h"

namespace quorla::win32 {

std::vector<uint8_t> BitmapFile(HINSTANCE module, int id) {
  HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
  if (!info) return {};
  HGLOBAL handle = LoadResource(module, info);
  const auto* dib = static_cast<const uint8_t*>(handle ? LockResource(handle) : nullptr);
  const DWORD size = SizeofResource(module, info);
  if (!dib || size < sizeof(BITMAPINFOHEADER)) return {};
  // windres keeps the file minus its 14-byte header; put the header back so the
  // shared decoder reads the same bytes as on every other platform.
  BITMAPINFOHEADER h;
  std::memcpy(&h, dib, sizeof h);
  DWORD colours = h.biClrUsed;
  if (colours == 0 && h.biBitCount <= 8) colours = 1u << h.biBitCount;
  DWORD offset = 14 + h.biSize + colours * 4;
  if (h.biSize == sizeof(BITMAPINFOHEADER) && h.biCompression == BI_BITFIELDS) offset += 12;
  std::vector<uint8_t> file(14 + size);
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;  // "BM"
  fh.bfSize = static_cast<DWORD>(file.size());
  fh.bfOffBits = offset;
  std::memcpy(file.data(), &fh, 14);
  std::memcpy(file.data() + 14, dib, size);
  return file;
}

}  // namespace quorla::win32

#include "platform/win32/win32_host.h"

namespace quorla::win32 {

bool LoadResourceBitmap(HINSTANCE module, int id, Surface& out) {
  // GDI expands every stored depth (1, 4, 8 and 24 bits) to 32-bit pixels.
  HBITMAP bmp = static_cast<HBITMAP>(
      LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bmp) return false;
  BITMAP info{};
  GetObjectA(bmp, sizeof info, &info);
  const int w = info.bmWidth, h = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  bool ok = false;
  if (w > 0 && h > 0) {
    Surface s(w, h);
    BITMAPINFO bi = TopDownInfo(w, h);
    HDC dc = GetDC(nullptr);
    ok = GetDIBits(dc, bmp, 0, static_cast<UINT>(h), s.Data(), &bi, DIB_RGB_COLORS) == h;
    ReleaseDC(nullptr, dc);
    if (ok) {
      for (int i = 0; i < w * h; ++i) s.Data()[i] |= kOpaque;
      out = std::move(s);
    }
  }
  DeleteObject(bmp);
  return ok;
}

}  // namespace quorla::win32
