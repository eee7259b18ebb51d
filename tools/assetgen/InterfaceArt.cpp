// The interface atlas "interfaz": theme skins, creature buttons, heads-up
// display, result marks, help props, prize images and the font glyphs.
#include "InterfaceArt.h"

#include "Glyphs.h"
#include "Parts.h"
#include "artkit/Creatures.h"
#include "assets/AssetNames.h"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace assetgen {

using namespace artkit;
namespace names = moravels::AssetNames;

namespace {

const Color CREAM = Color::hex(0xf7dc8a);
const Color GOLD = Color::hex(0xf6c42d);

// Runs f at once, before returning, so the lambdas passed here may capture the caller's locals by
// reference.
Canvas draw(int w, int h, const std::function<void(cairo_t*)>& f) {
  Canvas c(w, h);
  f(c.cr());
  return c;
}

// Generic pill button: 3-slice cut at 50 and 50, so the corners stay in the outer thirds.
Canvas pill(const Color& fill, double press, double alpha = 1) {
  // press lowers the top edges only: the shadow's bottom is 6 + press + 54 - press = 60 and the
  // body's is 56, whatever press is. With press 3 the body's top goes from 2 to 5, so the button
  // sinks while its foot stays in place.
  return draw(160, 64, [&](cairo_t* cr) {
    roundedRect(cr, 4, 6 + press, 152, 54 - press, 24);
    setColor(cr, Color::hex(0x000000, 0.3 * alpha));
    cairo_fill(cr);
    roundedRect(cr, 3, 2 + press, 154, 54 - press, 24);
    fillGradientOutlined(cr, 2, fill.lighter(0.35).withAlpha(alpha), 56, fill.withAlpha(alpha), 3,
                         OUTLINE.withAlpha(alpha));
    roundedRect(cr, 16, 8 + press, 128, 10, 5);
    setColor(cr, Color::hex(0xffffff, 0.35 * alpha));
    cairo_fill(cr);
  });
}

// Only adds outlines to the current path. The caller moves the origin to the icon's centre
// beforehand and fills the path afterwards; a name without a branch adds nothing.
void iconPath(cairo_t* cr, const std::string& icon, double s) {
  // icons are drawn in a box of -s..s
  if (icon == "Play") {
    polygon(cr, {{-0.45 * s, -0.6 * s}, {0.65 * s, 0}, {-0.45 * s, 0.6 * s}});
  } else if (icon == "Back") {
    polygon(cr, {{-0.65 * s, 0},
                 {0, -0.6 * s},
                 {0, -0.25 * s},
                 {0.6 * s, -0.25 * s},
                 {0.6 * s, 0.25 * s},
                 {0, 0.25 * s},
                 {0, 0.6 * s}});
  } else if (icon == "Continue") {
    // The Back arrow with the sign of every x turned, so a change to one shape belongs in both.
    polygon(cr, {{0.65 * s, 0},
                 {0, -0.6 * s},
                 {0, -0.25 * s},
                 {-0.6 * s, -0.25 * s},
                 {-0.6 * s, 0.25 * s},
                 {0, 0.25 * s},
                 {0, 0.6 * s}});
  } else if (icon == "Pause") {
    // The bars lie evenly about the centre: with s = 40 they cover x from -18 to -5.2 and from 5.2
    // to 18.
    roundedRect(cr, -0.45 * s, -0.55 * s, 0.32 * s, 1.1 * s, 0.08 * s);
    roundedRect(cr, 0.13 * s, -0.55 * s, 0.32 * s, 1.1 * s, 0.08 * s);
  } else if (icon == "Close") {
    for (int k = 0; k < 2; ++k) {
      // Restoring undoes the rotation but keeps the bar, because cairo's saved state does not
      // include the path. Both bars, turned by 45 and 135 degrees, are therefore still there for
      // the caller to fill.
      cairo_save(cr);
      cairo_rotate(cr, M_PI / 4 + k * M_PI / 2);
      roundedRect(cr, -0.65 * s, -0.15 * s, 1.3 * s, 0.3 * s, 0.1 * s);
      cairo_restore(cr);
    }
  } else if (icon == "Levels") {
    // Squares of 0.5 s set 0.6 s apart leave a gap of 0.1 s and span -0.55 s to 0.55 s both ways,
    // which keeps the grid centred.
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        roundedRect(cr, -0.55 * s + i * 0.6 * s, -0.55 * s + j * 0.6 * s, 0.5 * s, 0.5 * s, 0.1 * s);
  } else if (icon == "Replay") {
    cairo_new_sub_path(cr);
    // The ring runs clockwise from -63 to 261 degrees on the outer radius and back on the inner
    // one. That leaves a gap of 36 degrees near the top, where the arrowhead goes.
    cairo_arc(cr, 0, 0, 0.5 * s, -M_PI * 0.35, M_PI * 1.45);
    cairo_arc_negative(cr, 0, 0, 0.25 * s, M_PI * 1.45, -M_PI * 0.35);
    cairo_close_path(cr);
    polygon(cr, {{0.2 * s, -0.75 * s}, {0.65 * s, -0.45 * s}, {0.15 * s, -0.2 * s}});
  } else if (icon == "Config") {
    star(cr, 0, 0, 0.62 * s, 0.45 * s, 8);
    // Starts the hub as an outline of its own; otherwise cairo would join it to the star's last
    // point with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, 0.2 * s, 2 * M_PI, 0);
  } else if (icon == "Share") {
    // an arrow leaving a tray
    polygon(cr, {{-0.6 * s, -0.1 * s},
                 {-0.4 * s, -0.1 * s},
                 {-0.4 * s, 0.4 * s},
                 {0.4 * s, 0.4 * s},
                 {0.4 * s, -0.1 * s},
                 {0.6 * s, -0.1 * s},
                 {0.6 * s, 0.6 * s},
                 {-0.6 * s, 0.6 * s}});
    polygon(cr, {{0, -0.7 * s},
                 {0.35 * s, -0.3 * s},
                 {0.12 * s, -0.3 * s},
                 {0.12 * s, 0.2 * s},
                 {-0.12 * s, 0.2 * s},
                 {-0.12 * s, -0.3 * s},
                 {-0.35 * s, -0.3 * s}});
  }
}

// Round image button with an icon; "Help", "Facebook" and "Twitter" carry a letter.
Canvas badge(const std::string& icon, const std::string& state, const Font* font) {
  Color base = icon == "Facebook"                     ? Color::hex(0x3b5fa8)
               : icon == "Twitter"                    ? Color::hex(0x3aa6e8)
               : icon == "Close"                      ? Color::hex(0xe0503a)
               : icon == "Play" || icon == "Continue" ? Color::hex(0x5cc24a)
                                                      : Color::hex(0xf0a830);
  double press = 0;
  // The states exclude each other, and "Up" matches none of them, so it keeps the base colour.
  // "Disabled" greys whatever colour the icon chose, as with the green of Continue.
  if (state == "Hover") base = base.lighter(0.25);
  if (state == "Down") {
    base = base.darker(0.15);
    press = 5;
  }
  if (state == "Disabled") base = base.grey();
  return draw(128, 128, [&](cairo_t* cr) {
    ellipse(cr, 64, 68, 58, 56);
    setColor(cr, Color::hex(0x000000, 0.3));
    cairo_fill(cr);
    // When pressed, the disc moves down by 5 and loses 2.5 from each radius: its top goes from 6
    // to 13.5 and its bottom from 118 to 120.5, still inside the shadow that ends at 124. The
    // shine and the icon move down by the same 5.
    ellipse(cr, 64, 62 + press, 58 - press / 2, 56 - press / 2);
    fillGradientOutlined(cr, 6, base.lighter(0.35), 118, base.darker(0.1), 4);
    ellipse(cr, 64, 38 + press, 36, 16);
    setColor(cr, Color::hex(0xffffff, 0.3));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 64, 64 + press);
    Color iconColor = state == "Disabled" ? Color::hex(0xdddddd) : Color::hex(0xffffff);
    // These three names have no branch in iconPath, so without a font they would leave the disc
    // bare.
    std::string letter = icon == "Help" ? "?" : icon == "Facebook" ? "f" : icon == "Twitter" ? "t" : "";
    if (!letter.empty() && font) {
      cairo_set_font_face(cr, font->face());
      cairo_set_font_size(cr, 74);
      cairo_text_extents_t e;
      cairo_text_extents(cr, letter.c_str(), &e);
      // Centres the letter's ink, not its advance, on the origin. With x_bearing 4 and width 40
      // the pen starts at -24 and the ink covers -20 to 20; y works alike, with y_bearing negative
      // for ink above the baseline.
      cairo_move_to(cr, -e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2);
      cairo_text_path(cr, letter.c_str());
    } else {
      iconPath(cr, icon, 40);
    }
    // Must be set before the fill: the hub of the Config icon is an outline inside another, which
    // this rule leaves open whichever way each runs. The restore below brings the former rule
    // back.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillOutlined(cr, iconColor, 4);
    cairo_restore(cr);
  });
}

Canvas levelTile(const Color& base, bool locked, bool film) {
  return draw(128, 128, [&](cairo_t* cr) {
    // The shadow has the tile's size and lies 2 to the right and 6 below it, so it shows only
    // along the right and bottom edges.
    roundedRect(cr, 6, 10, 118, 116, 22);
    setColor(cr, Color::hex(0x000000, 0.3));
    cairo_fill(cr);
    roundedRect(cr, 4, 4, 118, 116, 22);
    fillGradientOutlined(cr, 4, base.lighter(0.3), 120, base.darker(0.15), 4);
    roundedRect(cr, 14, 12, 98, 18, 9);
    setColor(cr, Color::hex(0xffffff, 0.25));
    cairo_fill(cr);
    if (locked) {
      // A faint padlock pressed into the tile: its number and marks are drawn over it and stay readable.
      const Color emboss = base.darker(0.22);
      roundedRect(cr, 38, 56, 52, 40, 7);
      setColor(cr, emboss);
      cairo_fill(cr);
      cairo_new_sub_path(cr);
      // With y pointing down, the angles from pi to 2 pi pass over the top. The centre sits at y =
      // 56, the top edge of the lock's body, so both ends of the shackle meet it.
      cairo_arc(cr, 64, 56, 16, M_PI, 2 * M_PI);
      setColor(cr, emboss);
      cairo_set_line_width(cr, 8);
      cairo_stroke(cr);
    }
    if (film) {
      roundedRect(cr, 26, 40, 76, 54, 6);
      fillOutlined(cr, Color::hex(0x2b2b33), 3);
      // The ten sprocket holes gather in one path and are filled together below. The last column
      // covers x from 88 to 95, inside the strip's right edge at 102.
      for (int i = 0; i < 5; ++i) {
        cairo_rectangle(cr, 32 + i * 14, 44, 7, 6);
        cairo_rectangle(cr, 32 + i * 14, 84, 7, 6);
      }
      setColor(cr, Color::hex(0xeeeeee));
      cairo_fill(cr);
      polygon(cr, {{56, 55}, {76, 67}, {56, 79}});
      fillOutlined(cr, Color::hex(0xffd23f), 2);
    }
  });
}

Canvas creatureButton(CreatureKind kind, const std::string& state) {
  Color c = creatureColor(kind);
  return draw(160, 128, [&](cairo_t* cr) {
    // Hover only lightens the panel further, while Disabled drops the creature's colour for a
    // fixed grey.
    Color panel = state == "Disabled" ? Color::hex(0x6a6e75) : c.lighter(state == "Hover" ? 0.55 : 0.35);
    roundedRect(cr, 6, 10, 150, 114, 24);
    setColor(cr, Color::hex(0x000000, 0.3));
    cairo_fill(cr);
    roundedRect(cr, 4, 4, 150, 114, 24);
    fillGradientOutlined(cr, 4, panel.lighter(0.3), 118, panel, 4);
    cairo_save(cr);
    roundedRect(cr, 6, 6, 146, 110, 22);
    cairo_clip(cr);
    cairo_translate(cr, 24, 18);
    // The portrait is first drawn into a group, so that the fading for Disabled applies to the
    // finished picture. Fading each part by itself would let the parts behind show through those
    // in front.
    cairo_push_group(cr);
    drawCreaturePortrait(cr, kind, state == "Hover");
    cairo_pop_group_to_source(cr);
    if (state == "Disabled") {
      cairo_paint_with_alpha(cr, 0.45);
    } else {
      cairo_paint(cr);
    }
    cairo_restore(cr);
    // Drawn after the restore, because the clip above would cut off the ring, which runs along the
    // panel's edge outside the clipped area.
    if (state == "Hover") {
      roundedRect(cr, 4, 4, 150, 114, 24);
      setColor(cr, Color::hex(0xfff27a));
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
    }
  });
}

Canvas keyCap(bool down) {
  return draw(120, 140, [&](cairo_t* cr) {
    // The base keeps its bottom at y = 136 in both states while the cap slides into it. Up, the
    // cap ends at 112 and shows 24 of the base below it; down, it ends at 4 + 20 + 108 - 8 = 124
    // and shows only 12.
    double press = down ? 20 : 0;
    roundedRect(cr, 4, 12 + press * 0.5, 112, 124 - press * 0.5, 18);
    fillOutlined(cr, Color::hex(0x8a8f99), 4);
    roundedRect(cr, 10, 4 + press, 100, 108 - press * 0.4, 14);
    fillGradientOutlined(cr, 4 + press, Color::hex(0xf4f5f7), 112, Color::hex(0xc9ced6), 4);
  });
}

// The kind doubles as the picture's name in the atlas, see addResultImages. A kind without a
// branch gives a picture with nothing drawn on it.
Canvas mark(const std::string& kind) {
  return draw(128, 128, [&](cairo_t* cr) {
    if (kind == "completedYes") {
      star(cr, 64, 66, 60, 28, 5);
      fillGradientOutlined(cr, 6, GOLD.lighter(0.4), 124, Color::hex(0xe08a1a), 5);
      star(cr, 64, 66, 34, 16, 5);
      setColor(cr, Color::hex(0xffffff, 0.35));
      cairo_fill(cr);
    } else if (kind == "keyYes") {
      ellipse(cr, 64, 64, 58, 58);
      fillGradientOutlined(cr, 6, Color::hex(0x7fd3ff), 122, Color::hex(0x2f78c4), 5);
      drawKey(cr, 66, 66, 86, 1.0);
    } else if (kind == "timeYes") {
      ellipse(cr, 64, 64, 58, 58);
      fillGradientOutlined(cr, 6, Color::hex(0xb9f08a), 122, Color::hex(0x3f9f3a), 5);
      ellipse(cr, 64, 64, 40, 40);
      fillOutlined(cr, Color::hex(0xffffff), 4);
      strokeLine(cr, 64, 64, 64, 36, 6, OUTLINE);
      strokeLine(cr, 64, 64, 84, 72, 6, OUTLINE);
    } else if (kind == "tache") {
      for (int k = 0; k < 2; ++k) {
        // Each bar is filled and outlined inside its own save and restore, so the second lies on
        // top of the first with its outline crossing it, and the turns do not add up.
        cairo_save(cr);
        cairo_translate(cr, 64, 64);
        cairo_rotate(cr, M_PI / 4 + k * M_PI / 2);
        roundedRect(cr, -56, -13, 112, 26, 10);
        fillOutlined(cr, Color::hex(0xe03a32), 5);
        cairo_restore(cr);
      }
    }
  });
}

Canvas dial(bool day) {
  return draw(128, 128, [&](cairo_t* cr) {
    ellipse(cr, 64, 64, 60, 60);
    if (day)
      fillGradientOutlined(cr, 4, Color::hex(0xbfe8ff), 124, Color::hex(0xffe39a), 5);
    else
      fillGradientOutlined(cr, 4, Color::hex(0x1b2a5a), 124, Color::hex(0x3a4a86), 5);
    if (day) {
      star(cr, 92, 36, 16, 10, 12);
      fillOutlined(cr, Color::hex(0xffd23f), 3);
    } else {
      ellipse(cr, 88, 36, 12, 12);
      fillOutlined(cr, Color::hex(0xfff3c4), 3);
      // Cuts the moon to a crescent by painting the upper colour of the night sky over it. The
      // centres are about 7.2 apart, so this circle of radius 10 reaches past the moon's edge at
      // the upper right and leaves the lower left lit. If the sky's colour changes, this one must
      // follow.
      ellipse(cr, 94, 32, 10, 10);
      setColor(cr, Color::hex(0x1b2a5a));
      cairo_fill(cr);
      for (auto [x, y] : {std::pair{36, 34}, std::pair{52, 24}, std::pair{30, 56}}) {
        star(cr, x, y, 4, 1.5, 4);
        setColor(cr, Color::hex(0xffffff));
        cairo_fill(cr);
      }
    }
    // the rooster: body, comb, beak and tail
    cairo_save(cr);
    cairo_translate(cr, 58, 84);
    Color body = day ? Color::hex(0xffffff) : Color::hex(0xc7cbe0);
    // The tail feathers come first so that the body covers their inner ends; each one sits 3
    // further right and 6 higher than the last.
    for (int i = 0; i < 3; ++i) {
      ellipse(cr, -24 + i * 3, -8 - i * 6, 8, 4);
      fillOutlined(cr, i == 1 ? Color::hex(0x2f8f4a) : Color::hex(0x1f6fa8), 2.5);
    }
    ellipse(cr, 0, 0, 20, 15);
    fillOutlined(cr, body, 3);
    ellipse(cr, 14, -18, 9, 10);
    fillOutlined(cr, body, 3);
    polygon(cr, {{10, -27}, {13, -34}, {16, -28}, {19, -33}, {21, -26}});
    fillOutlined(cr, Color::hex(0xe03a32), 2.5);
    polygon(cr, {{22, -19}, {30, -16}, {22, -14}});
    fillOutlined(cr, Color::hex(0xffb020), 2.5);
    ellipse(cr, 16, -20, 1.8, 1.8);
    setColor(cr, OUTLINE);
    cairo_fill(cr);
    strokeLine(cr, -4, 14, -6, 24, 3, Color::hex(0xffb020));
    strokeLine(cr, 6, 14, 6, 24, 3, Color::hex(0xffb020));
    cairo_restore(cr);
    // hour ticks
    for (int i = 0; i < 12; ++i) {
      // Sine for x and minus cosine for y put tick 0 at the top and go clockwise: i = 3 gives a
      // line from (116, 64) to (121, 64). Every third tick is twice as thick, which marks the
      // quarters.
      double a = i * M_PI / 6;
      strokeLine(cr, 64 + std::sin(a) * 52, 64 - std::cos(a) * 52, 64 + std::sin(a) * 57, 64 - std::cos(a) * 57,
                 i % 3 ? 2 : 4, OUTLINE);
    }
  });
}

// Only the width depends on the number of fingers, so the fingertip stays on the same pixel in all
// four pictures and they can replace one another without a jump.
Canvas fingerImage(int fingers, bool pressed) {
  // fingertip at (20, 20), the image's pivot
  return draw(fingers == 2 ? 100 : 90, 120, [&](cairo_t* cr) {
    cairo_translate(cr, 20, 20);
    drawHand(cr, 48, fingers, pressed);
  });
}

// The pill and link buttons, the level tiles, the creature buttons and the icon badges.
void addButtons(AtlasBuilder& a, const Font& letters) {
  // A mid-dark pill: the light labels of text buttons and the dark default
  // label both read on it, and it stands out on the pale pop-up frame.
  const Color pillColor = Color::hex(0x9e4416);
  const std::pair<const char*, Color> pills[] = {{"buttonUp", pillColor},
                                                 {"buttonHover", pillColor.lighter(0.15)},
                                                 {"buttonDown", pillColor.darker(0.15)},
                                                 {"buttonDisabled", pillColor.grey()}};
  // The name is made a std::string because comparing two const char* would compare addresses, not
  // text. Only the pressed pill is moved; the others differ in colour alone.
  for (const auto& [name, c] : pills) a.add(name, pill(c, std::string(name) == "buttonDown" ? 3 : 0));
  // Links are light text: a dark tint behind them keeps them readable on the pale frame too.
  const std::pair<const char*, double> links[] = {{"linkUp", 0.4}, {"linkHover", 0.55}, {"linkDown", 0.7}};
  for (const auto& [name, tint] : links)
    a.add(name, draw(160, 64, [tint = tint](cairo_t* cr) {
            // tint is captured by an initializer because a lambda in C++17 cannot capture a
            // structured binding by its plain name.
            roundedRect(cr, 2, 2, 156, 60, 18);
            setColor(cr, Color::hex(0x000000, tint));
            cairo_fill(cr);
          }));
  const Color tile = Color::hex(0xe0a050), passed = Color::hex(0x6cc04a), film = Color::hex(0x8a6ad0);
  // The two flags after the colour are the padlock and the film strip. Only levelBackDisabled gets
  // the padlock; a disabled cinematic keeps its strip and is told apart by its grey.
  a.add("levelBack", levelTile(tile, false, false));
  a.add("levelBackHover", levelTile(tile.lighter(0.3), false, false));
  a.add("levelBackDisabled", levelTile(tile.grey(), true, false));
  a.add("levelPassed", levelTile(passed, false, false));
  a.add("levelPassedHover", levelTile(passed.lighter(0.3), false, false));
  a.add("cinematic", levelTile(film, false, true));
  a.add("cinematicHover", levelTile(film.lighter(0.3), false, true));
  a.add("cinematicDisabled", levelTile(film.grey(), false, true));
  for (auto c : names::CREATURES) {
    CreatureKind k = creatureFromName(std::string(c));
    // The atlas name is put together from the creature's name and the state, for example
    // "btnYelbaHover". There is no Down picture for these buttons, unlike the badges below.
    for (const char* st : {"Up", "Hover", "Disabled"}) a.add("btn" + std::string(c) + st, creatureButton(k, st));
  }
  for (const char* b : {"Play", "Back", "Help", "Continue", "Replay", "Close", "Pause", "Levels", "Config", "Share",
                        "Facebook", "Twitter"}) {
    for (const char* st : {"Up", "Hover", "Down"}) a.add(std::string("button") + b + st, badge(b, st, &letters));
  }
  // Continue is the only badge with a disabled picture, so a disabled state for another badge
  // needs its own line here.
  a.add("buttonContinueDisabled", badge("Continue", "Disabled", &letters));
}

// The cursor, the page markers, the progress bar and the text field.
void addPointerAndBars(AtlasBuilder& a) {
  a.add("cursor", draw(48, 64, [](cairo_t* cr) {
          polygon(cr, {{4, 4}, {4, 50}, {16, 38}, {26, 60}, {34, 56}, {24, 34}, {40, 34}});
          fillOutlined(cr, Color::hex(0xffffff), 3);
        }));
  a.add("pageUnselected", draw(48, 48, [](cairo_t* cr) {
          roundedRect(cr, 4, 4, 40, 40, 10);
          fillOutlined(cr, Color::hex(0xffffff, 0.85), 3);
        }));
  a.add("pageChecked", draw(48, 48, [](cairo_t* cr) {
          roundedRect(cr, 4, 4, 40, 40, 10);
          fillOutlined(cr, Color::hex(0x6cc04a), 3);
          // One path is stroked twice: 9 wide in the outline colour, then 5 wide in white, which
          // leaves a border of 2 on each side. The first stroke must preserve the path, or the
          // second would have nothing to draw.
          cairo_move_to(cr, 13, 24);
          cairo_line_to(cr, 21, 33);
          cairo_line_to(cr, 36, 14);
          setColor(cr, OUTLINE);
          cairo_set_line_width(cr, 9);
          cairo_stroke_preserve(cr);
          setColor(cr, Color::hex(0xffffff));
          cairo_set_line_width(cr, 5);
          cairo_stroke(cr);
        }));
  a.add("pageSelected", draw(48, 48, [](cairo_t* cr) {
          ellipse(cr, 24, 24, 18, 18);
          fillOutlined(cr, GOLD, 3);
        }));
  a.add("fondoProgress", draw(100, 32, [](cairo_t* cr) {
          roundedRect(cr, 2, 2, 96, 28, 14);
          fillOutlined(cr, Color::hex(0x1c2230, 0.85), 3);
        }));
  a.add("barraProgress", draw(100, 32, [](cairo_t* cr) {
          // Lies one pixel inside the trough drawn above on all four sides, on a canvas of the
          // same size, so the two line up when laid over each other.
          roundedRect(cr, 3, 3, 94, 26, 13);
          fillGradientOutlined(cr, 3, Color::hex(0xb9f08a), 29, Color::hex(0x3f9f3a), 2);
        }));
  a.add("textInput", draw(160, 56, [](cairo_t* cr) {
          roundedRect(cr, 2, 2, 156, 52, 12);
          fillOutlined(cr, Color::hex(0x10202c, 0.9), 3, Color::hex(0x33eeee));
        }));
}

// The settings gear and the pictures of the help pop-ups: fingers, touch point and keys.
void addHelpImages(AtlasBuilder& a) {
  a.add("gear", draw(128, 128, [](cairo_t* cr) {
          star(cr, 64, 64, 60, 46, 10);
          cairo_new_sub_path(cr);
          // No fill rule is set here, unlike in badge, so the hole relies on cairo's default
          // winding rule and on this circle running against the direction of the star's outline.
          // Drawn the same way round, it would be filled in.
          cairo_arc_negative(cr, 64, 64, 18, 2 * M_PI, 0);
          fillGradientOutlined(cr, 4, GOLD.lighter(0.3), 124, Color::hex(0xd08a1a), 4);
        }));
  a.add("dedo", fingerImage(1, false));
  a.add("dedopresionado", fingerImage(1, true));
  a.add("dosdedos", fingerImage(2, false));
  a.add("dosdedospresionado", fingerImage(2, true));
  a.add("punto", draw(24, 24, [](cairo_t* cr) {
          ellipse(cr, 12, 12, 9, 9);
          fillOutlined(cr, Color::hex(0x8fe3ff, 0.9), 2, Color::hex(0x2f78c4));
        }));
  a.add("teclaUp", keyCap(false));
  a.add("teclaDown", keyCap(true));
}

// The dimming behind a pop-up, its frame, the pointer and the empty slot.
void addPopUpParts(AtlasBuilder& a) {
  a.add("shadow", draw(128, 128, [](cairo_t* cr) {
          // Darkens from 0.25 at the middle to 0.7 at radius 92. The corners are about 90.5 from
          // the centre, so the shade is still growing when it reaches them.
          cairo_pattern_t* g = cairo_pattern_create_radial(64, 64, 20, 64, 64, 92);
          cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.25);
          cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.7);
          cairo_set_source(cr, g);
          cairo_paint(cr);
          cairo_pattern_destroy(g);
        }));
  a.add("popUp", draw(150, 150, [](cairo_t* cr) {
          roundedRect(cr, 4, 8, 144, 140, 30);
          setColor(cr, Color::hex(0x000000, 0.35));
          cairo_fill(cr);
          roundedRect(cr, 3, 3, 144, 140, 30);
          fillGradientOutlined(cr, 3, Color::hex(0xfff4d6), 143, Color::hex(0xf0c98a), 5);
          // The decorative line runs 11 inside the frame on every side: 14 - 3 at the left and
          // top, and 144 - 22 and 140 - 22 for its width and height.
          roundedRect(cr, 14, 14, 122, 118, 20);
          setColor(cr, Color::hex(0xb8864a, 0.6));
          cairo_set_line_width(cr, 2);
          cairo_stroke(cr);
        }));
  a.add("indicator", draw(48, 36, [](cairo_t* cr) {
          polygon(cr, {{4, 4}, {44, 4}, {24, 32}});
          fillOutlined(cr, Color::hex(0xfff27a), 4);
        }));
  a.add("placeholder", draw(96, 96, [](cairo_t* cr) {
          ellipse(cr, 48, 48, 42, 42);
          setColor(cr, Color::hex(0x000000, 0.3));
          // Keeps the circle in the path so that the dashed stroke below can follow the same
          // outline.
          cairo_fill_preserve(cr);
          double dash[] = {8, 6};
          // The pattern is 8 drawn and 6 left out; the 2 is the number of entries in the array and
          // the 0 is where the pattern starts.
          cairo_set_dash(cr, dash, 2, 0);
          setColor(cr, Color::hex(0xffffff, 0.7));
          cairo_set_line_width(cr, 4);
          cairo_stroke(cr);
        }));
}

// The heads-up display's key and the rooster clock.
void addHudImages(AtlasBuilder& a) {
  a.add("keyUntaken", draw(96, 96, [](cairo_t* cr) {
          ellipse(cr, 48, 48, 42, 42);
          setColor(cr, Color::hex(0x000000, 0.3));
          cairo_fill(cr);
          // The key is drawn into a group only for its shape. cairo_mask uses the group's alpha
          // and ignores its colours, so the key appears as a flat white silhouette at 35 percent.
          // The popped pattern belongs to this code and is destroyed after use.
          cairo_push_group(cr);
          drawKey(cr, 50, 50, 62, 0);
          cairo_pattern_t* shape = cairo_pop_group(cr);
          cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
          cairo_mask(cr, shape);
          cairo_pattern_destroy(shape);
        }));
  a.add("keyTaken", draw(96, 96, [](cairo_t* cr) { drawKey(cr, 50, 50, 64, 1.0); }));
  a.add("galloNoche", dial(false));
  a.add("galloDia", dial(true));
  // the hand turns about its base: the pivot comes from the draw offset
  a.add("manecilla",
        draw(16, 58,
             [](cairo_t* cr) {
               polygon(cr, {{8, 2}, {13, 48}, {8, 56}, {3, 48}});
               fillOutlined(cr, Color::hex(0xe03a32), 2.5);
               // The hub's centre is the point the hand turns about: the offset below is (8, 50)
               // negated. Moving the hub means changing the offset with it, or the hand would
               // swing off its pin.
               ellipse(cr, 8, 50, 4, 4);
               fillOutlined(cr, Color::hex(0x2b2b33), 2);
             }),
        -8, -50);
}

// The results: marks, the loser's and the winner's banners, the footprint and the prize slots.
void addResultImages(AtlasBuilder& a) {
  for (const char* m : {"completedYes", "keyYes", "timeYes", "tache"}) a.add(m, mark(m));
  a.add(
      "looser", draw(320, 220, [](cairo_t* cr) {
        // the four creatures, sad under a rain cloud
        for (int i = 0; i < 6; ++i) {
          // The puffs are 28 apart but 68 wide, so they overlap into one cloud; every second one
          // hangs 8 lower to make the edge uneven.
          ellipse(cr, 90 + i * 28, 40 + (i % 2) * 8, 34, 24);
          fillOutlined(cr, Color::hex(0x8a93a6), 3);
        }
        for (int i = 0; i < 9; ++i) strokeLine(cr, 80 + i * 20, 74, 74 + i * 20, 96, 3, Color::hex(0x7fc8ee));
        const CreatureKind ks[] = {CreatureKind::Gurdok, CreatureKind::Tolbo, CreatureKind::Brixo, CreatureKind::Yelba};
        for (int i = 0; i < 4; ++i) {
          // Each creature starts again from the picture's own coordinates. Without the save and
          // restore, the shift and the scale of 3.1 would pile up from one to the next.
          cairo_save(cr);
          cairo_translate(cr, 6 + i * 76, 92);
          cairo_scale(cr, 3.1, 3.1);
          Pose p;
          p.mouth = 3;
          p.eyes = 0.3;
          p.lean = 0.12;
          p.armFront = 0.1;
          p.armBack = -0.1;
          drawCreature(cr, ks[i], p);
          cairo_restore(cr);
        }
      }));
  a.add("winner", draw(420, 128, [](cairo_t* cr) {
          // The ribbon's tails are drawn first so that the banner hides their inner ends: the left
          // tail reaches x = 60 and the banner begins at 44. The right tail is its mirror image
          // about x = 210, which is also where the middle star sits.
          polygon(cr, {{10, 40}, {60, 40}, {60, 110}, {10, 110}, {30, 75}});
          fillOutlined(cr, Color::hex(0xb8262a), 4);
          polygon(cr, {{410, 40}, {360, 40}, {360, 110}, {410, 110}, {390, 75}});
          fillOutlined(cr, Color::hex(0xb8262a), 4);
          roundedRect(cr, 44, 20, 332, 80, 10);
          fillGradientOutlined(cr, 20, Color::hex(0xff5a4a), 100, Color::hex(0xd0302a), 4);
          for (int i = 0; i < 5; ++i) {
            star(cr, 110 + i * 50, 60, 22, 10, 5);
            fillOutlined(cr, GOLD, 3);
          }
        }));
  a.add("huella", draw(48, 64, [](cairo_t* cr) {
          ellipse(cr, 24, 40, 14, 18);
          setColor(cr, Color::hex(0x3a2a1a, 0.75));
          cairo_fill(cr);
          // The toes reuse the translucent colour set for the pad. They end at y = 20 at the
          // lowest and the pad begins at 22, so nothing overlaps and no spot comes out darker.
          for (int i = 0; i < 3; ++i) {
            ellipse(cr, 12 + i * 12, 14 - (i == 1 ? 3 : 0), 5, 6);
            cairo_fill(cr);
          }
        }));
  // prize-slot images, named by each pushable's entity id
  for (auto id : names::PUSHABLE_IDS) {
    std::string sid(id);
    a.add(sid, draw(96, 96, [&sid](cairo_t* cr) {
            // 96 / 4.8 = 20, so the object is drawn on a board of 20 by 20 units that fills the
            // picture.
            cairo_scale(cr, 4.8, 4.8);
            drawPushable(cr, sid);
          }));
  }
}

}  // namespace

// Fills the atlas group by group, each helper adding its pictures under fixed or composed names.
// The font is opened first, and its constructor throws if the file cannot be read, so in that case
// nothing has been added yet.
void buildInterfazAtlas(AtlasBuilder& a, const Options& o) {
  const Font letters(o.glyphFont);
  addButtons(a, letters);
  addPointerAndBars(a);
  addHelpImages(a);
  addPopUpParts(a);
  addHudImages(a);
  addResultImages(a);
  // Opens the font file a second time for itself; letters above serves only the badges. The
  // characters come from the text file, and one that the font lacks makes addGlyphs throw, so new
  // text can stop the build until the font covers it.
  addGlyphs(a, o.glyphFont, textCharacters(o.contentDir + "/text/textos.xml"));
}

}  // namespace assetgen
