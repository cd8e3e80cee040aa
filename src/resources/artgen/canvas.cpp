#include "artgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

bool Shape::Empty() const {
  return std::find(bits_.begin(), bits_.end(), 1) == bits_.end();
}
int Shape::Count() const {
  return static_cast<int>(std::count(bits_.begin(), bits_.end(), 1));
}

Shape& Shape::Rect(int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j);
  return *this;
}

Shape& Shape::Ellipse(double cx, double cy, double rx, double ry) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const double u = (x - cx) / rx, v = (y - cy) / ry;
      if (u * u + v * v <= 1.0) Set(x, y);
    }
  return *this;
}

Shape& Shape::Polygon(const std::vector<P>& pts) {
  const size_t n = pts.size();
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      bool in = false;
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const P a = pts[i], b = pts[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
      }
      if (in) Set(x, y);
    }
  return *this;
}

Shape& Shape::Stroke(const std::vector<P>& path, double r0, double r1) {
  if (path.empty()) return *this;
  // Length along the path, so that the radius changes evenly.
  std::vector<double> at(path.size(), 0.0);
  for (size_t i = 1; i < path.size(); ++i) {
    const double dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
    at[i] = at[i - 1] + std::sqrt(dx * dx + dy * dy);
  }
  const double total = at.back() > 0 ? at.back() : 1.0;
  for (size_t i = 0; i < path.size(); ++i) {
    const P a = path[i];
    const P b = i + 1 < path.size() ? path[i + 1] : a;
    const double len = i + 1 < path.size() ? at[i + 1] - at[i] : 0.0;
    const int steps = std::max(1, static_cast<int>(len * 4));
    for (int k = 0; k < steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      const double px = a.x + (b.x - a.x) * t, py = a.y + (b.y - a.y) * t;
      const double r = r0 + (r1 - r0) * ((at[i] + len * t) / total);
      const int x0 = static_cast<int>(std::floor(px - r)), x1 = static_cast<int>(std::ceil(px + r));
      const int y0 = static_cast<int>(std::floor(py - r)), y1 = static_cast<int>(std::ceil(py + r));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
          if ((x - px) * (x - px) + (y - py) * (y - py) <= r * r) Set(x, y);
    }
  }
  return *this;
}

Shape& Shape::Grid(int x, int y, std::initializer_list<const char*> rows, char on) {
  int j = 0;
  for (const char* row : rows) {
    for (int i = 0; row[i]; ++i)
      if (row[i] == on) Set(x + i, y + j);
    ++j;
  }
  return *this;
}

Shape& Shape::operator|=(const Shape& o) {
  for (size_t i = 0; i < bits_.size(); ++i) bits_[i] |= o.bits_[i];
  return *this;
}
Shape& Shape::operator&=(const Shape& o) {
  for (size_t i = 0; i < bits_.size(); ++i) bits_[i] &= o.bits_[i];
  return *this;
}
Shape& Shape::operator-=(const Shape& o) {
  for (size_t i = 0; i < bits_.size(); ++i) bits_[i] &= static_cast<uint8_t>(!o.bits_[i]);
  return *this;
}

Shape Shape::Shifted(int dx, int dy) const {
  Shape s(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Get(x, y)) s.Set(x + dx, y + dy);
  return s;
}

Shape Shape::Border() const {
  Shape s(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Get(x, y) && (!Get(x - 1, y) || !Get(x + 1, y) || !Get(x, y - 1) || !Get(x, y + 1)))
        s.Set(x, y);
  return s;
}

Shape Shape::Grown(bool diagonal) const {
  Shape s = *this;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (!Get(x, y)) continue;
      s.Set(x - 1, y), s.Set(x + 1, y), s.Set(x, y - 1), s.Set(x, y + 1);
      if (diagonal)
        s.Set(x - 1, y - 1), s.Set(x + 1, y - 1), s.Set(x - 1, y + 1), s.Set(x + 1, y + 1);
    }
  return s;
}

Shape Shape::Inverted() const {
  Shape s(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) s.Set(x, y, !Get(x, y));
  return s;
}

void Canvas::Paint(const Shape& s, Color c) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (s.Get(x, y)) Set(x, y, c);
}

void Canvas::Grid(int x, int y, std::initializer_list<const char*> rows, const char* keys,
                  std::initializer_list<Color> values) {
  int j = 0;
  for (const char* row : rows) {
    for (int i = 0; row[i]; ++i)
      for (int k = 0; keys[k]; ++k)
        if (row[i] == keys[k]) Set(x + i, y + j, values.begin()[k]);
    ++j;
  }
}

Canvas Canvas::Cut(int sx, int sy, int w, int h) const {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Opaque(sx + x, sy + y)) c.Set(x, y, Get(sx + x, sy + y));
  return c;
}

Canvas Canvas::Rotated180() const {
  Canvas c(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Opaque(x, y)) c.Set(w_ - 1 - x, h_ - 1 - y, Get(x, y));
  return c;
}

void Canvas::Draw(const Canvas& src, int x, int y) {
  for (int j = 0; j < src.H(); ++j)
    for (int i = 0; i < src.W(); ++i)
      if (src.Opaque(i, j)) Set(x + i, y + j, src.Get(i, j));
}

std::vector<P> Bezier(P a, P b, P c, P d, int n) {
  std::vector<P> out;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
    out.push_back(
        {k0 * a.x + k1 * b.x + k2 * c.x + k3 * d.x, k0 * a.y + k1 * b.y + k2 * c.y + k3 * d.y});
  }
  return out;
}

std::vector<P> Join(std::initializer_list<std::vector<P>> parts) {
  std::vector<P> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

double Sin(double a) {
  // Reduce to [-pi, pi], then the series to the 19th power.
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  double term = a, sum = a;
  for (int n = 1; n < 10; ++n) {
    term *= -a * a / ((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}
double Cos(double a) {
  return Sin(a + kPi / 2);
}

}  // namespace artgen
