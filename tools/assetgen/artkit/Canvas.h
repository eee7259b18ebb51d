// Drawing surface and vector helpers shared by the asset generator and the
// level compiler: a cairo image surface, outlined cartoon shapes, PNG output.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace artkit {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
  static Color hex(uint32_t rgb, double alpha = 1.0);
  Color lighter(double amount) const;  // towards white
  Color darker(double amount) const;   // towards black
  Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
  Color grey() const;  // desaturated copy
};

inline const Color OUTLINE = Color::hex(0x22160f);

void setColor(cairo_t* cr, const Color& c);

// An ARGB image with its own cairo context.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }

  // Straight (not premultiplied) RGBA rows, top to bottom.
  std::vector<uint8_t> rgba() const;
  // Smallest box holding pixels with alpha above zero; false when empty.
  bool opaqueBounds(int& x, int& y, int& w, int& h) const;
  // A copy of a sub-rectangle.
  Canvas crop(int x, int y, int w, int h) const;

 private:
  int width_ = 0, height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// Writes straight RGBA to a PNG file; returns false on a write failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
bool writePng(const std::string& path, const Canvas& canvas);

// Paths (they only build the path; fill or stroke afterwards).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& points);

// Fills the current path, then strokes it with the outline colour.
void fillOutlined(cairo_t* cr, const Color& fill, double lineWidth, const Color& outline = OUTLINE);
// Fills the current path with a vertical gradient, then outlines it.
void fillGradientOutlined(cairo_t* cr, double y0, const Color& top, double y1, const Color& bottom, double lineWidth,
                          const Color& outline = OUTLINE);
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Color& c);

// Small deterministic random source for art (fixed seeds give fixed pictures).
class ArtRandom {
 public:
  explicit ArtRandom(uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ULL) {}
  uint64_t next();
  double uniform(double lo, double hi);  // [lo, hi)
  int integer(int lo, int hi);           // [lo, hi]

 private:
  uint64_t state_;
};

}  // namespace artkit
