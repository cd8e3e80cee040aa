#include "artgen/art_icon.h"

#include <array>
#include <optional>

#include "artgen/bmp_writer.h"
#include "artgen/canvas.h"
#include "stb_image_write.h"

namespace artgen {
namespace {

// The picture on a 32 x 32 grid, front to back: the colour at a point, or nothing.
struct Picture {
  std::array<P, 40> star;  // the rolled-up spines: 20 spikes
  std::array<P, 18> tips;  // light spine tips in rings over the ball

  Picture() {
    const P centre{14.0, 16.0};
    for (size_t i = 0; i < star.size(); ++i) {
      const double a = -kPi / 2 + 2 * kPi * static_cast<double>(i) / star.size();
      const double r = i % 2 == 0 ? 11.4 : 8.8;
      star[i] = {centre.x + r * Cos(a), centre.y + r * Sin(a)};
    }
    for (size_t i = 0; i < tips.size(); ++i) {
      const double ring = i < 6 ? 3.0 : i < 12 ? 5.4 : 7.4;
      const double a = 2 * kPi * static_cast<double>(i % 6) / 6 + ring * 0.7;
      tips[i] = {centre.x + ring * Cos(a), centre.y + ring * Sin(a)};
    }
  }

  static bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  }
  // Even-odd crossings.
  template <size_t N>
  static bool InPolygon(double x, double y, const std::array<P, N>& pts) {
    bool in = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
      const P& a = pts[i];
      const P& b = pts[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  }

  std::optional<Color> At(double x, double y) const {
    // The face, poking out of the ball at the right, with its eye, nose and ear.
    if (InEllipse(x, y, 29.0, 20.2, 1.45, 1.3)) return Color{236, 72, 132};
    if (InEllipse(x, y, 25.3, 17.5, 0.35, 0.35)) return Color{255, 255, 255};
    if (InEllipse(x, y, 25.0, 17.8, 1.0, 1.0)) return Color{16, 8, 4};
    if (InEllipse(x, y, 21.6, 15.6, 1.4, 1.4)) return Color{176, 120, 72};
    if (InEllipse(x, y, 23.8, 19.6, 5.6, 4.1)) {
      // Lit from the top left.
      return y < 18.2 ? Color{236, 196, 146} : Color{214, 166, 112};
    }
    if (InPolygon(x, y, star)) {
      for (const P& t : tips)
        if (InEllipse(x, y, t.x, t.y, 0.9, 0.9)) return Color{196, 148, 92};
      return InEllipse(x, y, 14.0, 16.0, 8.2, 8.2) ? Color{112, 66, 28} : Color{64, 38, 16};
    }
    // Its shadow on the lawn, then the lawn with a lighter rim.
    if (InEllipse(x, y, 16.0, 26.4, 10.5, 2.3)) return Color{24, 84, 28};
    if (InEllipse(x, y, 16.0, 27.3, 15.6, 4.4))
      return InEllipse(x, y, 16.0, 27.9, 15.0, 3.7) ? Color{40, 128, 44} : Color{92, 176, 72};
    return std::nullopt;
  }
};

// A 32-bit icon image: the header, BGRA rows from the bottom, then the 1-bit mask
// (set where the picture is mostly clear) for systems that do not read the alpha.
std::vector<uint8_t> IconBitmap(int size) {
  const std::vector<uint8_t> rgba = IconPixels(size);
  const uint32_t maskStride = static_cast<uint32_t>((size + 31) / 32 * 4);
  const uint32_t colourBytes = static_cast<uint32_t>(size * size * 4);
  std::vector<uint8_t> out;
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(size));
  Put32(out, static_cast<uint32_t>(size * 2));  // colour and mask
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);  // BI_RGB
  Put32(out, colourBytes + maskStride * static_cast<uint32_t>(size));
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  for (int y = size - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskStride, 0);
    for (int x = 0; x < size; ++x)
      if (rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] < 128)
        row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> IconPixels(int size) {
  static const Picture picture;
  // n x n samples a pixel: its colour the mean of those that hit, its alpha how many.
  const int n = size >= 128 ? 4 : 8;
  const double unit = 32.0 / size;
  std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int hits = 0, r = 0, g = 0, b = 0;
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          const double px = (x + (sx + 0.5) / n) * unit, py = (y + (sy + 0.5) / n) * unit;
          if (const auto c = picture.At(px, py)) {
            ++hits;
            r += c->r;
            g += c->g;
            b += c->b;
          }
        }
      uint8_t* p = &out[(static_cast<size_t>(y) * size + x) * 4];
      if (hits == 0) continue;
      // Rounded to the nearest level.
      p[0] = static_cast<uint8_t>((2 * r + hits) / (2 * hits));
      p[1] = static_cast<uint8_t>((2 * g + hits) / (2 * hits));
      p[2] = static_cast<uint8_t>((2 * b + hits) / (2 * hits));
      p[3] = static_cast<uint8_t>((hits * 255 * 2 + n * n) / (2 * n * n));
    }
  return out;
}

std::vector<uint8_t> IconPng(int size) {
  const std::vector<uint8_t> rgba = IconPixels(size);
  std::vector<uint8_t> png;
  stbi_write_png_to_func(Append, &png, size, size, 4, rgba.data(), size * 4);
  return png;
}

std::vector<uint8_t> IconFile() {
  std::vector<std::vector<uint8_t>> images;
  for (int size : kIconSizes) images.push_back(size >= 256 ? IconPng(size) : IconBitmap(size));
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);  // an icon
  Put16(out, static_cast<uint32_t>(images.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int size = kIconSizes[i];
    out.push_back(static_cast<uint8_t>(size >= 256 ? 0 : size));  // 0 means 256
    out.push_back(static_cast<uint8_t>(size >= 256 ? 0 : size));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, static_cast<uint32_t>(images[i].size()));
    Put32(out, offset);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace artgen
