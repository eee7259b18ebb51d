// A contact sheet of an application folder: every region of every atlas page
// with its name, then every sequence with its frames placed at their draw
// offsets over a cell marker, so the art and the motion can be checked by eye.
#include "Parts.h"

#include "artkit/Canvas.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// A rectangle in page pixels. The page pointer is borrowed from Sheet::surfaces, so a Region is
// usable only while its Sheet lives.
struct Region {
  cairo_surface_t* page;
  int x, y, w, h;
};

// Owns the page surfaces and frees them when it goes out of scope, also when an exception ends the
// loading or drawing. Pass it by reference, since a copy would destroy the same surfaces a second
// time.
struct Sheet {
  std::vector<std::string> pageFiles;
  std::map<std::string, std::map<std::string, Region>> regions;                       // atlas -> name -> region
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> sequences;  // atlas -> (name, info)
  std::vector<cairo_surface_t*> surfaces;
  ~Sheet() {
    for (auto* s : surfaces) cairo_surface_destroy(s);
  }
};

// The y given is the text's baseline, not its top, which is why callers add to the row's y first.
void label(cairo_t* cr, double x, double y, const std::string& text, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
  cairo_show_text(cr, text.c_str());
}

// Adds to what the sheet already holds, so several folders can be gathered in one. A folder that
// does not exist adds nothing.
void loadFolder(Sheet& sheet, const std::string& dir) {
  if (!fs::exists(dir)) return;
  std::vector<fs::path> xmls;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".xml") xmls.push_back(e.path());
  // Directory order is unspecified; sorting keeps the order of pages and sequences the same from
  // run to run.
  std::sort(xmls.begin(), xmls.end());
  for (const auto& xml : xmls) {
    fs::path png = xml;
    png.replace_extension(".png");
    cairo_surface_t* page = cairo_image_surface_create_from_png(png.string().c_str());
    if (cairo_surface_status(page) != CAIRO_STATUS_SUCCESS) {
      // The surface is not in the sheet yet, so it has to be released here. Once it is pushed
      // below, the Sheet's destructor takes care of it, even if parsing the XML throws.
      cairo_surface_destroy(page);
      throw std::runtime_error("cannot read " + png.string());
    }
    sheet.surfaces.push_back(page);
    pugi::xml_document doc;
    if (!doc.load_file(xml.string().c_str())) throw std::runtime_error("cannot parse " + xml.string());
    std::string stem = xml.stem().string();
    // Drops the page suffix so that the pages of one atlas share a key: stems "a_0" and "a_1" both
    // become "a". A stem without an underscore is kept whole.
    std::string atlas = stem.substr(0, stem.rfind('_'));
    for (pugi::xml_node st : doc.child("TextureAtlas").children("SubTexture")) {
      sheet.regions[atlas][st.attribute("name").value()] = {page, st.attribute("x").as_int(),
                                                            st.attribute("y").as_int(), st.attribute("width").as_int(),
                                                            st.attribute("height").as_int()};
    }
    for (pugi::xml_node sq : doc.child("TextureAtlas").children("sequence"))
      sheet.sequences[atlas].push_back({sq.attribute("name").value(), sq.attribute("info").value()});
  }
}

// The clip, set in the region's own pixels after scaling, keeps its neighbours on the page out of
// view. Shifting the page by -x, -y brings the region's corner to the drawing origin, and the save
// and restore pair keeps the clip from leaking into later drawing.
void blit(cairo_t* cr, const Region& r, double x, double y, double scale) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_rectangle(cr, 0, 0, r.w, r.h);
  cairo_clip(cr);
  cairo_set_source_surface(cr, r.page, -r.x, -r.y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

// Runs one layout twice, first to find the height and then to draw at that height. Whatever moves
// x or y must therefore run in both passes, with only the drawing behind the test for pass 1.
// Folders without any region throw before the layout starts.
void renderContactSheet(const std::string& outPng, const std::string& appDir, const std::vector<int>& crop) {
  Sheet sheet;
  loadFolder(sheet, appDir + "/interface");
  loadFolder(sheet, appDir + "/entities");
  if (sheet.regions.empty()) throw std::runtime_error(appDir + " holds no atlas pages");
  const int width = 2400;
  // first pass measures, second draws
  for (int pass = 0; pass < 2; ++pass) {
    static int totalHeight = 0;
    artkit::Canvas canvas(width, pass == 0 ? 16 : totalHeight);
    cairo_t* cr = canvas.cr();
    if (pass == 1) {
      cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
      cairo_paint(cr);
    }
    double y = 10;
    for (const auto& [atlas, regions] : sheet.regions) {
      if (sheet.sequences.count(atlas)) continue;  // animation atlases are shown by sequence
      if (pass == 1) label(cr, 10, y + 22, "atlas " + atlas, 24);
      y += 34;
      double x = 10, rowH = 0;
      for (const auto& [name, r] : regions) {
        // A "c" followed by a digit, as in "c65", marks a glyph, which is left for the strip
        // below. The test there is the exact opposite, so a region lands in one place or the
        // other.
        if (name.size() > 1 && name[0] == 'c' && std::isdigit(static_cast<unsigned char>(name[1]))) continue;
        // Shrinks the longer side to 220 but does not enlarge: 440 x 110 becomes 220 x 55. The
        // slot is at least 110 wide and 18 taller than the picture to leave room for the name.
        double scale = std::min(1.0, 220.0 / std::max(r.w, r.h));
        double w = std::max(r.w * scale, 110.0), h = r.h * scale + 18;
        if (x + w > width - 10) {
          x = 10;
          y += rowH + 8;
          rowH = 0;
        }
        if (pass == 1) {
          cairo_rectangle(cr, x, y, r.w * scale, r.h * scale);
          cairo_set_source_rgb(cr, 0.24, 0.25, 0.3);
          cairo_fill(cr);
          blit(cr, r, x, y, scale);
          label(cr, x, y + h - 4, name, 11);
        }
        x += w + 10;
        rowH = std::max(rowH, h);
      }
      y += rowH + 14;
      // glyphs of the bitmap font on one strip
      double gx = 10, gh = 0;
      bool any = false;
      for (const auto& [name, r] : regions) {
        if (!(name.size() > 1 && name[0] == 'c' && std::isdigit(static_cast<unsigned char>(name[1])))) continue;
        any = true;
        // Brings each glyph to a height of 40, so a region 20 pixels high is doubled.
        double s = 40.0 / r.h;
        if (gx + r.w * s > width - 10) {
          gx = 10;
          y += gh + 4;
        }
        if (pass == 1) blit(cr, r, gx, y, s);
        gx += r.w * s + 2;
        gh = 40;
      }
      if (any) y += gh + 20;
    }
    for (const auto& [atlas, seqs] : sheet.sequences) {
      if (pass == 1) label(cr, 10, y + 22, "sequences of " + atlas, 24);
      y += 34;
      const auto& regions = sheet.regions[atlas];
      const double scale = 2.0;
      double x = 10, rowH = 0;
      for (const auto& [name, info] : seqs) {
        auto frames = nlohmann::json::parse(info);
        // bounds of all frames around the cell
        double minX = 0, minY = 0, maxX = 20, maxY = 20;
        for (const auto& f : frames) {
          auto it = regions.find(f["name"].get<std::string>());
          // A frame whose region is missing does not widen the bounds; further down it shows as an
          // empty cell marker.
          if (it == regions.end()) continue;
          minX = std::min(minX, f["x"].get<double>());
          minY = std::min(minY, f["y"].get<double>());
          maxX = std::max(maxX, f["x"].get<double>() + it->second.w);
          maxY = std::max(maxY, f["y"].get<double>() + it->second.h);
        }
        double fw = (maxX - minX) * scale, fh = (maxY - minY) * scale;
        // With four frames and bounds of 30 x 25, fw is 60 and fh 50, so the slot is 4 * 64 = 256
        // wide and 70 high.
        double w = std::max(frames.size() * (fw + 4), 160.0), h = fh + 20;
        if (x + w > width - 10) {
          x = 10;
          y += rowH + 8;
          rowH = 0;
        }
        if (pass == 1) {
          double fx = x;
          for (const auto& f : frames) {
            auto it = regions.find(f["name"].get<std::string>());
            // Puts the cell marker where the leftmost and topmost frame still fits the slot: a
            // minX of -30 moves the marker 60 pixels right. One shared shift for the whole
            // sequence keeps the motion between frames visible.
            double ox = fx - minX * scale, oy = y - minY * scale;
            cairo_rectangle(cr, ox, oy, 20 * scale, 20 * scale);
            cairo_set_source_rgba(cr, 0.5, 0.8, 1.0, 0.35);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            if (it != regions.end())
              blit(cr, it->second, ox + f["x"].get<double>() * scale, oy + f["y"].get<double>() * scale, scale);
            fx += fw + 4;
          }
          label(cr, x, y + h - 4, name + " (" + std::to_string(frames.size()) + ")", 11);
        }
        x += w + 12;
        rowH = std::max(rowH, h);
      }
      y += rowH + 20;
    }
    totalHeight = static_cast<int>(y) + 10;
    if (pass == 1) {
      // The crop applies only when it has exactly four numbers, passed on in order to
      // Canvas::crop; with any other count the whole sheet is written.
      bool ok = crop.size() == 4 ? artkit::writePng(outPng, canvas.crop(crop[0], crop[1], crop[2], crop[3]))
                                 : artkit::writePng(outPng, canvas);
      if (!ok) throw std::runtime_error("cannot write " + outPng);
    }
  }
}

}  // namespace assetgen
