/*
 * Wraps a cairo image surface and its context, and turns what is drawn there into straight RGBA
 * bytes, bounds, crops or a PNG. Drawing takes two steps: a shape helper adds a path to the
 * context, then a fill helper paints that path and uses it up, so a path left unpainted joins the
 * next one. Reading pixels back starts with a flush, because cairo may still hold pending drawing.
 * The random source is separate and depends on nothing but its own state.
 */
#include "Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace artkit {

// Reads 0xRRGGBB and ignores the top byte: 0x22160f gives r = 34 / 255, about 0.133.
Color Color::hex(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Moves each channel the fraction t of its way to 1, so 0.5 with t = 0.2 becomes 0.6; alpha is
// kept.
Color Color::lighter(double t) const { return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a}; }
Color Color::darker(double t) const { return {r * (1 - t), g * (1 - t), b * (1 - t), a}; }
Color Color::grey() const {
  double l = 0.3 * r + 0.59 * g + 0.11 * b;
  // Squeezes the brightness into 0.45 to 0.80: black becomes 0.45 and white 0.80, so dark and
  // light colours end up close together.
  l = 0.45 + l * 0.35;
  return {l, l, l, a};
}

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Sizes below 1 are raised to 1, so width() and height() can differ from what was asked for.
Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  cr_ = cairo_create(surface_);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

// The source keeps its size but loses both handles, so afterwards it can just be destroyed or
// assigned to. The null checks in the destructor rely on this.
Canvas::Canvas(Canvas&& o) noexcept
    : width_(o.width_),
      height_(o.height_),
      surface_(std::exchange(o.surface_, nullptr)),
      cr_(std::exchange(o.cr_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
  // Without this test a self-move would destroy the handles it is about to keep.
  if (this != &o) {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    width_ = o.width_;
    height_ = o.height_;
    surface_ = std::exchange(o.surface_, nullptr);
    cr_ = std::exchange(o.cr_, nullptr);
  }
  return *this;
}

std::vector<uint8_t> Canvas::rgba() const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  // The stride is in bytes and may exceed width * 4, so rows are found through it; the output has
  // no padding.
  int stride = cairo_image_surface_get_stride(surface_);
  std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width_; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      uint8_t* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
      // Alpha 0 has no colour to recover, and the division below would be by zero.
      if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Cairo stores colour multiplied by alpha; this divides it out again, with a / 2 added to
      // round. For c = 64 and a = 128 it is (16320 + 64) / 128 = 128.
      auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
      o[0] = un((p >> 16) & 0xff);
      o[1] = un((p >> 8) & 0xff);
      o[2] = un(p & 0xff);
      o[3] = static_cast<uint8_t>(a);
    }
  }
  return out;
}

bool Canvas::opaqueBounds(int& bx, int& by, int& bw, int& bh) const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  // The box starts inside out, so the first visible pixel sets all four edges. If x1 is still -1
  // at the end, no pixel was found and the outputs stay untouched.
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width_; ++x) {
      if ((row[x] >> 24) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return false;
  bx = x0;
  by = y0;
  // Both edges are inclusive: columns 3 to 5 are 5 - 3 + 1 = 3 wide.
  bw = x1 - x0 + 1;
  bh = y1 - y0 + 1;
  return true;
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  // The negative offset brings (x, y) to the new origin. Parts of the rectangle outside this
  // canvas come out transparent.
  cairo_set_source_surface(out.cr(), surface_, -x, -y);
  cairo_set_operator(out.cr(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(out.cr());
  // Back to normal blending, since the caller may go on drawing on the copy.
  cairo_set_operator(out.cr(), CAIRO_OPERATOR_OVER);
  return out;
}

// Expects tightly packed rows, so rgba must hold width * height * 4 bytes.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

bool writePng(const std::string& path, const Canvas& canvas) {
  return writePng(path, canvas.width(), canvas.height(), canvas.rgba());
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The corners may not overlap: w = 10, h = 2.4 and r = 3 give r = 1.2.
  r = std::min({r, w / 2, h / 2});
  // Without a fresh sub-path cairo_arc would draw a line from the current point to the first
  // corner.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would put the context into an error state, so a flat ellipse adds no path.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // The path survives the restore but the scale does not, so a later outline has the same width
  // all round.
  cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // With rotation 0 the first tip points straight up, as y grows downwards. Five points give ten
    // corners, 36 degrees apart, outer and inner in turn.
    double a = rotation - M_PI / 2 + i * M_PI / points;
    double r = (i % 2 == 0) ? outer : inner;
    double px = cx + std::cos(a) * r, py = cy + std::sin(a) * r;
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& points) {
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < points.size(); ++i) {
    if (i == 0)
      cairo_move_to(cr, points[i].first, points[i].second);
    else
      cairo_line_to(cr, points[i].first, points[i].second);
  }
  cairo_close_path(cr);
}

namespace {
// Fills the current path with the current source, then strokes the outline.
void fillThenOutline(cairo_t* cr, double lineWidth, const Color& outline) {
  // The stroke is centred on the edge, so half its width covers the fill. A width of 0 or less
  // leaves the outline out; both branches clear the path.
  if (lineWidth > 0) {
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}
}  // namespace

void fillOutlined(cairo_t* cr, const Color& fill, double lineWidth, const Color& outline) {
  setColor(cr, fill);
  fillThenOutline(cr, lineWidth, outline);
}

void fillGradientOutlined(cairo_t* cr, double y0, const Color& top, double y1, const Color& bottom, double lineWidth,
                          const Color& outline) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  fillThenOutline(cr, lineWidth, outline);
  // The context holds its own reference to the pattern, so this releases just the local one.
  cairo_pattern_destroy(p);
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Color& c) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

uint64_t ArtRandom::next() {
  // splitmix64: tiny, fast and identical on every machine
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

double ArtRandom::uniform(double lo, double hi) {
  // The top 53 bits fit a double exactly, so the fraction is at least 0 and below 1.
  return lo + (hi - lo) * static_cast<double>(next() >> 11) / static_cast<double>(1ULL << 53);
}

// Needs hi >= lo. For 2 to 5 the remainder of 4 is 0 to 3, which gives 2 to 5.
int ArtRandom::integer(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }

}  // namespace artkit
