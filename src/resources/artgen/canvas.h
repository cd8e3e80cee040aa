// The few drawing primitives every picture is made of. Coordinates are pixel
// centres: pixel (x, y) is covered by a shape when the point (x, y) lies inside it.
// Only +, -, *, / and sqrt are used, so a picture comes out the same everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace artgen {

struct Color {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

struct P {
  double x = 0, y = 0;
};

// A set of pixels: what a part of a picture covers.
class Shape {
 public:
  Shape() = default;
  Shape(int w, int h) : w_(w), h_(h), bits_(static_cast<std::size_t>(w) * h, 0) {}
  int W() const { return w_; }
  int H() const { return h_; }
  bool Get(int x, int y) const {
    return x >= 0 && y >= 0 && x < w_ && y < h_ && bits_[static_cast<std::size_t>(y) * w_ + x];
  }
  void Set(int x, int y, bool on = true) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) bits_[static_cast<std::size_t>(y) * w_ + x] = on;
  }
  bool Empty() const;
  int Count() const;

  Shape& Rect(int x, int y, int w, int h);
  Shape& Ellipse(double cx, double cy, double rx, double ry);
  Shape& Disc(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }
  Shape& Polygon(const std::vector<P>& pts);
  // A round brush of radius r0 at the path's start to r1 at its end.
  Shape& Stroke(const std::vector<P>& path, double r0, double r1);
  Shape& Line(P a, P b, double r) { return Stroke({a, b}, r, r); }
  // Rows of characters; every character in `on` sets its pixel.
  Shape& Grid(int x, int y, std::initializer_list<const char*> rows, char on = '#');

  Shape& operator|=(const Shape& o);
  Shape& operator&=(const Shape& o);
  Shape& operator-=(const Shape& o);
  friend Shape operator|(Shape a, const Shape& b) { return a |= b; }
  friend Shape operator&(Shape a, const Shape& b) { return a &= b; }
  friend Shape operator-(Shape a, const Shape& b) { return a -= b; }

  Shape Shifted(int dx, int dy) const;
  // The pixels of the shape with a 4-neighbour outside it.
  Shape Border() const;
  // Grown by one pixel into its 4-neighbours (or 8 with diagonal).
  Shape Grown(bool diagonal = false) const;
  Shape Inverted() const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint8_t> bits_;
};

// A picture: colours plus which pixels are opaque.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h), on_(w, h) {}
  int W() const { return w_; }
  int H() const { return h_; }
  Shape Blank() const { return Shape(w_, h_); }

  void Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<std::size_t>(y) * w_ + x] = c;
    on_.Set(x, y);
  }
  Color Get(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }
  bool Opaque(int x, int y) const { return on_.Get(x, y); }
  const Shape& Coverage() const { return on_; }
  void Clear(int x, int y) {
    Set(x, y, {});
    on_.Set(x, y, false);
  }

  void Paint(const Shape& s, Color c);
  // Pixel art: each character found in `keys` paints values[index]; others skip.
  void Grid(int x, int y, std::initializer_list<const char*> rows, const char* keys,
            std::initializer_list<Color> values);
  // Copies the w x h box at (sx, sy) of src to (0, 0) of a new canvas.
  Canvas Cut(int sx, int sy, int w, int h) const;
  // Turned half a turn.
  Canvas Rotated180() const;
  // Draws src over this canvas at (x, y), where src is opaque.
  void Draw(const Canvas& src, int x, int y);

 private:
  int w_ = 0, h_ = 0;
  std::vector<Color> px_;
  Shape on_;
};

// A cubic Bezier curve sampled into a path of n + 1 points.
std::vector<P> Bezier(P a, P b, P c, P d, int n = 48);
// Joins paths end to end.
std::vector<P> Join(std::initializer_list<std::vector<P>> parts);

// A fixed-seed generator for speckles, the same sequence on every build.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 1u) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  // An integer below n.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  // A value in [0, 1).
  double Unit() { return (Next() >> 8) / 16777216.0; }

 private:
  uint32_t s_;
};

// sin and cos from their series, so that no library's last bit decides a pixel.
double Sin(double a);
double Cos(double a);
constexpr double kPi = 3.14159265358979323846;

}  // namespace artgen
