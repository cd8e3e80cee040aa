// The contact sheet: every sprite at 1x and 3x, on grass and on white, each mask
// beside its image, the five pose composites with cards, the wicket numbers and a
// 3 x 3 patch of lawn. Drawn with the saver's own raster operations, so it shows
// what the saver shows.
#include <cstdio>
#include <utility>

#include "artgen/generate.h"
#include "raster/bmp_decode.h"
#include "raster/png_writer.h"
#include "raster/surface.h"
#include "resources/catalogue.h"
#include "resources/label_glyphs.h"

namespace artgen {

namespace {

using quorla::BitBlt;
using quorla::Rop;
using quorla::Surface;

constexpr uint32_t kPaper = quorla::Rgb(208, 208, 200);
constexpr uint32_t kRule = quorla::Rgb(96, 96, 96);

// Three-by-five digits for the bitmap numbers under each item.
constexpr const char* kDigits[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001010010", "111101111101111", "111101111001111"};

class Sheet {
 public:
  explicit Sheet(int width) : width_(width), s_(width, 9000, kPaper) {}

  // Places an item at the cursor, wrapping to a new row when it does not fit.
  void Put(const Surface& item, const std::string& label = "") {
    if (x_ + item.Width() > width_ - kPad) NewRow();
    BitBlt(s_, x_, y_, item.Width(), item.Height(), item, 0, 0, Rop::SrcCopy);
    int lx = x_;
    for (char ch : label) {
      if (ch >= '0' && ch <= '9') {
        const char* g = kDigits[ch - '0'];
        for (int j = 0; j < 5; ++j)
          for (int i = 0; i < 3; ++i)
            if (g[j * 3 + i] == '1') s_.At(lx + i, y_ + item.Height() + 2 + j) = quorla::kBlack;
      }
      lx += 4;
    }
    x_ += item.Width() + kGap;
    rowH_ = std::max(rowH_, item.Height() + (label.empty() ? 0 : 8));
  }
  void Space(int w) { x_ += w; }
  void NewRow() {
    if (rowH_ == 0) return;
    x_ = kPad;
    y_ += rowH_ + kGap;
    rowH_ = 0;
  }
  // A rule across the sheet between sections.
  void Section() {
    NewRow();
    for (int x = kPad; x < width_ - kPad; ++x) s_.At(x, y_) = kRule;
    y_ += 6;
  }
  Surface Finish() {
    NewRow();
    Surface out(width_, y_ + kPad, kPaper);
    BitBlt(out, 0, 0, width_, y_ + kPad, s_, 0, 0, Rop::SrcCopy);
    return out;
  }

 private:
  static constexpr int kPad = 8, kGap = 6;
  int width_;
  Surface s_;
  int x_ = kPad, y_ = kPad, rowH_ = 0;
};

Surface Scaled(const Surface& src, int k) {
  Surface out(src.Width() * k, src.Height() * k);
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) out.At(x, y) = src.At(x / k, y / k);
  return out;
}

Surface Tiled(const Surface& tile, int w, int h, int ox = 0, int oy = 0) {
  Surface out(w, h);
  for (int y = -oy; y < h; y += tile.Height())
    for (int x = -ox; x < w; x += tile.Width())
      BitBlt(out, x, y, tile.Width(), tile.Height(), tile, 0, 0, Rop::SrcCopy);
  return out;
}

// Masked draw onto a background, as the saver draws a sprite.
Surface Masked(Surface back, const Surface& image, const Surface& mask) {
  BitBlt(back, 0, 0, back.Width(), back.Height(), mask, 0, 0, Rop::SrcAnd);
  BitBlt(back, 0, 0, back.Width(), back.Height(), image, 0, 0, Rop::SrcPaint);
  return back;
}

}  // namespace

bool WriteSheet(const std::map<int, std::vector<uint8_t>>& bitmaps, const std::string& path,
                std::string& error) {
  std::map<int, Surface> bmp;
  for (const auto& [id, bytes] : bitmaps) {
    Surface s;
    if (!quorla::DecodeBitmap(bytes, s)) {
      error = "bitmap " + std::to_string(id) + " does not decode";
      return false;
    }
    bmp[id] = std::move(s);
  }
  auto slot = [&](int k) -> const Surface& { return bmp[quorla::BitmapForSlot(k)]; };
  const Surface& grass = slot(quorla::kGrassSlot);
  const Surface white(1, 1, quorla::kWhite);
  auto back = [&](bool onGrass, int w, int h) {
    return onGrass ? Tiled(grass, w, h, 13, 7) : Tiled(white, w, h);
  };

  // A sprite group: on grass, on white, the image, the mask.
  struct Group {
    int image, mask;  // slots; mask -1 for the tile, -2 for the AND-only wicket
  };
  std::vector<Group> groups = {{3, 4}, {5, 6}, {7, 8}, {9, 10}, {38, 39}, {2, -2}, {0, -1}};
  for (int q = 0; q < quorla::kPoseCount; ++q)
    groups.push_back({quorla::PoseImageSlot(q), quorla::PoseMaskSlot(q)});
  for (int s = quorla::kFirstCardSlot; s <= quorla::kLastCardSlot; ++s)
    groups.push_back({s, quorla::kCardMaskSlot});

  Sheet sheet(1900);
  for (int k : {1, 3}) {
    sheet.Section();
    for (const Group& g : groups) {
      const Surface& im = slot(g.image);
      const std::string label = std::to_string(quorla::BitmapForSlot(g.image));
      for (bool onGrass : {true, false}) {
        Surface b = back(onGrass, im.Width(), im.Height());
        if (g.mask == -1)
          b = im;
        else if (g.mask == -2)
          BitBlt(b, 0, 0, im.Width(), im.Height(), im, 0, 0, Rop::SrcAnd);
        else
          b = Masked(b, im, slot(g.mask));
        sheet.Put(Scaled(b, k), onGrass ? label : "");
      }
      if (g.mask >= 0) {
        sheet.Put(Scaled(im, k));
        sheet.Put(Scaled(slot(g.mask), k), std::to_string(quorla::BitmapForSlot(g.mask)));
      }
      sheet.Space(10 * k);
    }
  }

  // A pose composed with a card, as ComposePlayer builds it.
  auto compose = [&](int q, int card) {
    const quorla::SpriteDim box = quorla::kSpriteSize[quorla::kPlayerBoxSize];
    Surface image(box.w, box.h, quorla::kBlack), mask(box.w, box.h, quorla::kWhite);
    const quorla::Offset c = quorla::kCardOffset;
    const quorla::SpriteDim size = quorla::kSpriteSize[quorla::kCardSize];
    const Surface& cm = slot(quorla::kCardMaskSlot);
    BitBlt(image, c.x, c.y, size.w, size.h, cm, 0, 0, Rop::SrcAnd);
    BitBlt(image, c.x, c.y, size.w, size.h, slot(card), 0, 0, Rop::SrcPaint);
    BitBlt(mask, c.x, c.y, size.w, size.h, cm, 0, 0, Rop::SrcAnd);
    const quorla::Offset o = quorla::kPoseOffset[static_cast<size_t>(q)];
    const Surface& pm = slot(quorla::PoseMaskSlot(q));
    const Surface& pi = slot(quorla::PoseImageSlot(q));
    BitBlt(image, o.x, o.y, pi.Width(), pi.Height(), pm, 0, 0, Rop::SrcAnd);
    BitBlt(image, o.x, o.y, pi.Width(), pi.Height(), pi, 0, 0, Rop::SrcPaint);
    BitBlt(mask, o.x, o.y, pi.Width(), pi.Height(), pm, 0, 0, Rop::SrcAnd);
    return std::pair{std::move(image), std::move(mask)};
  };
  // The five poses, each with a card.
  const int cards[quorla::kPoseCount] = {33, 24, 28, 35, 37};
  std::vector<std::pair<Surface, Surface>> composites;
  for (int q = 0; q < quorla::kPoseCount; ++q) composites.push_back(compose(q, cards[q]));
  for (int k : {1, 3}) {
    sheet.Section();
    for (const auto& [image, mask] : composites) {
      sheet.Put(Scaled(Masked(back(true, 145, 141), image, mask), k));
      if (k == 1) sheet.Put(Scaled(Masked(back(false, 145, 141), image, mask), k));
    }
  }
  // Every card face under the bird, the poses taken in turn: what play shows of each.
  sheet.Section();
  for (int s = quorla::kFirstCardSlot; s <= quorla::kLastCardSlot; ++s) {
    const auto [image, mask] = compose(s % quorla::kPoseCount, s);
    sheet.Put(Masked(back(true, 145, 141), image, mask), std::to_string(quorla::BitmapForSlot(s)));
  }

  // The wicket numbers, alone and over their hoops.
  for (int k : {1, 3}) {
    sheet.Section();
    for (int i = 0; i < 7; ++i) {
      Surface cell = back(false, quorla::kLabelCellW, quorla::kLabelCellH);
      quorla::DrawLabelGlyph(cell, i, 0, 0);
      sheet.Put(Scaled(cell, k));
    }
    for (int i = 0; i < 7; ++i) {
      Surface b = back(true, 48, 56);
      const Surface& w = slot(quorla::kWicketSlot);
      BitBlt(b, 4, 20, 40, 34, w, 0, 0, Rop::SrcAnd);
      const quorla::TextSize t = quorla::LabelGlyphSize(i);
      quorla::DrawLabelGlyph(b, i, 4 + (40 - t.width) / 2, 20 - t.height + 3);
      sheet.Put(Scaled(b, k));
    }
  }

  // A 3 x 3 patch of lawn, to show that the tile has no seams; and a small scene.
  sheet.Section();
  sheet.Put(Tiled(grass, 240, 180));
  sheet.Put(Scaled(Tiled(grass, 240, 180), 2));
  {
    Surface scene = Tiled(grass, 520, 230);
    BitBlt(scene, 60, 110, 40, 34, slot(2), 0, 0, Rop::SrcAnd);
    quorla::DrawLabelGlyph(scene, 2, 72, 94);
    BitBlt(scene, 330, 40, 40, 34, slot(2), 0, 0, Rop::SrcAnd);
    quorla::DrawLabelGlyph(scene, 3, 342, 24);
    auto put = [&](const Surface& im, const Surface& m, int x, int y) {
      BitBlt(scene, x, y, im.Width(), im.Height(), m, 0, 0, Rop::SrcAnd);
      BitBlt(scene, x, y, im.Width(), im.Height(), im, 0, 0, Rop::SrcPaint);
    };
    put(composites[0].first, composites[0].second, 150, 60);
    put(composites[2].first, composites[2].second, 360, 80);
    put(slot(3), slot(4), 120, 190);
    put(slot(7), slot(8), 460, 195);
    put(slot(38), slot(39), 20, 40);
    sheet.Put(scene);
  }
  if (quorla::WritePng(sheet.Finish(), path)) return true;
  error = "cannot write " + path;
  return false;
}

}  // namespace artgen
