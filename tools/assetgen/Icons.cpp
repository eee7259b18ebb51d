// The desktop icon: Yelba, the second pack's jumper, on a dusk sky over a hill,
// drawn at every size the desktop asks for rather than scaled from one picture.
#include <stdexcept>
#include <string>

#include "Parts.h"
#include "artkit/Canvas.h"
#include "artkit/Creatures.h"

namespace assetgen {

namespace {

using artkit::Color;

// Drawn on a 100 x 100 board.
void drawIcon(cairo_t* cr) {
  artkit::roundedRect(cr, 4, 4, 92, 92, 20);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  artkit::fillGradientOutlined(cr, 4, Color::hex(0x2b2f6e), 96, Color::hex(0xf0a860), 0);
  artkit::ellipse(cr, 50, 104, 70, 30);
  artkit::fillOutlined(cr, Color::hex(0x5fa83c), 2.5);
  artkit::star(cr, 22, 22, 4, 1.8, 5);
  artkit::star(cr, 80, 16, 3, 1.4, 5);
  artkit::star(cr, 66, 34, 2.5, 1.1, 5);
  artkit::setColor(cr, Color::hex(0xfff2b0));
  cairo_fill(cr);
  // Mid-jump, arms up, feet off the hill.
  artkit::Pose pose;
  pose.mouth = 1;
  pose.armFront = 1.3;
  pose.armBack = -0.6;
  pose.liftFront = 2;
  pose.liftBack = 1;
  pose.stride = 0.6;
  pose.lookUp = 0.6;
  cairo_translate(cr, 50, 79);
  cairo_scale(cr, 2.3, 2.3);
  cairo_translate(cr, -10, -20);
  artkit::drawCreature(cr, artkit::CreatureKind::Yelba, pose);
  cairo_restore(cr);
  artkit::roundedRect(cr, 4, 4, 92, 92, 20);
  artkit::setColor(cr, artkit::OUTLINE);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

}  // namespace

void writeIcons(const std::string& dir) {
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    artkit::Canvas canvas(size, size);
    cairo_scale(canvas.cr(), size / 100.0, size / 100.0);
    drawIcon(canvas.cr());
    const std::string folder = dir + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    makeDirs(folder);
    if (!artkit::writePng(folder + "/moravels.png", canvas))
      throw std::runtime_error("cannot write " + folder + "/moravels.png");
  }
}

}  // namespace assetgen
