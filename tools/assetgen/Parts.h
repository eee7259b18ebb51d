// The parts of the application folder that the generator writes, one command each.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct Options {
  std::string contentDir;  // sources under content/
  std::string appDir;      // the application folder to write
  std::string fontFile;    // copied into the folder for the UI kit's labels
  std::string glyphFont;   // the font the bitmap-font glyphs are drawn from
};

void buildInterfacePart(const Options& o);   // interface/: working, interfaz, screens, modifiers
void buildEntitiesPart(const Options& o);    // entities/
void buildSoundsPart(const Options& o);      // sounds/FX/
void buildTextsPart(const Options& o);       // text/, fonts/, and the empty levels/ and cinematics/
void buildCinematicsPart(const Options& o);  // cinematics/: each cutscene's atlas and its scene table

// The desktop icon as DIR/hicolor/<n>x<n>/apps/moravels.png, from 16 to 512 px.
void writeIcons(const std::string& dir);

// Renders every atlas region and every sequence of an application folder into one PNG.
// With a crop (x, y, width, height) only that part of the sheet is written.
void renderContactSheet(const std::string& outPng, const std::string& appDir, const std::vector<int>& crop = {});

// Creates a folder and its parents; throws with the path on failure.
void makeDirs(const std::string& path);
// Characters of every text of a text file (UTF-16 code units).
std::vector<char16_t> textCharacters(const std::string& textsXml);

}  // namespace assetgen
