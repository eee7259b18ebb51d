// assetgen: writes the application folder from the sources in content/.
//   assetgen --part interface|entities|sounds|texts|cinematics|all --content DIR --out APPDIR
//            [--font FILE] [--glyph-font FILE]
//   assetgen --contact-sheet OUT.png APPDIR [X Y W H]
//   assetgen --icons DIR
#include "Parts.h"

#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {
int usage() {
  std::cerr << "usage: assetgen --part interface|entities|sounds|texts|cinematics|all --content DIR --out APPDIR\n"
               "                [--font FILE] [--glyph-font FILE]\n"
               "       assetgen --contact-sheet OUT.png APPDIR\n"
               "       assetgen --icons DIR\n";
  return 2;
}
}  // namespace

// Exit codes are 0 for success, 1 for an exception and 2 for a wrong command line.
int main(int argc, char** argv) {
  using namespace assetgen;
  try {
    // Without a crop there are 4 arguments and the vector stays empty; with one there are 8, and
    // it holds X, Y, W and H. A crop value that is no number makes stoi throw, which ends in the
    // handler below.
    if ((argc == 4 || argc == 8) && std::strcmp(argv[1], "--contact-sheet") == 0) {
      std::vector<int> crop;
      for (int i = 4; i < argc; ++i) crop.push_back(std::stoi(argv[i]));
      renderContactSheet(argv[2], argv[3], crop);
      return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) {
      writeIcons(argv[2]);
      return 0;
    }
    Options o;
    o.fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    o.glyphFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string part;
    for (int i = 1; i < argc; ++i) {
      std::string a = argv[i];
      // Every option takes a value, so a flag in last place is refused. When an option is
      // repeated, the last value wins.
      if (i + 1 >= argc) return usage();
      std::string v = argv[++i];
      if (a == "--part")
        part = v;
      else if (a == "--content")
        o.contentDir = v;
      else if (a == "--out")
        o.appDir = v;
      else if (a == "--font")
        o.fontFile = v;
      else if (a == "--glyph-font")
        o.glyphFont = v;
      else
        return usage();
    }
    if (part.empty() || o.contentDir.empty() || o.appDir.empty()) return usage();
    bool all = part == "all";
    // An unknown part is refused here, before a builder has run.
    if (!all && part != "interface" && part != "entities" && part != "sounds" && part != "texts" &&
        part != "cinematics")
      return usage();
    // For "all" the builders run in this order, and an exception in one skips those after it.
    if (all || part == "texts") buildTextsPart(o);
    if (all || part == "interface") buildInterfacePart(o);
    if (all || part == "entities") buildEntitiesPart(o);
    if (all || part == "sounds") buildSoundsPart(o);
    if (all || part == "cinematics") buildCinematicsPart(o);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "assetgen: " << e.what() << "\n";
    return 1;
  }
}
