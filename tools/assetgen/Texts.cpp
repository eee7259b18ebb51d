// text/textos.xml (checked, then copied), the UI font, and the folders that
// other tools fill.
#include "Parts.h"

#include "assets/AssetNames.h"

#include <pugixml.hpp>

#include <filesystem>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

namespace assetgen {

namespace names = moravels::AssetNames;

// Missing parents are created too, and a folder that already exists is no error, so repeated runs
// pass. The error_code overload lets the exception carry the path.
void makeDirs(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) throw std::runtime_error("cannot create " + path + ": " + ec.message());
}

namespace {

pugi::xml_document loadTexts(const std::string& path) {
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_file(path.c_str());
  if (!r) throw std::runtime_error(path + ": " + r.description() + " at offset " + std::to_string(r.offset));
  if (!doc.child("content")) throw std::runtime_error(path + ": the root element is not <content>");
  return doc;
}

// What the bitmap-font label draws of a text: inline icons, the name
// placeholder and the help separator are not glyphs.
std::string shownText(std::string s) {
  // "Go {{x}} now" has a = 3 and b = 6, so 5 characters go and "Go  now" is left.
  for (size_t a; (a = s.find("{{")) != std::string::npos;) {
    size_t b = s.find("}}", a);
    // An unclosed "{{" stays in the text; without this break the search would find it again
    // forever.
    if (b == std::string::npos) break;
    s.erase(a, b + 2 - a);
  }
  // 17 is the length of "{applicationName}". The replacement holds no placeholder, so the loop
  // ends.
  for (size_t a; (a = s.find("{applicationName}")) != std::string::npos;) s.replace(a, 17, "Moravels");
  for (char& c : s)
    if (c == '|') c = ' ';
  return s;
}

}  // namespace

std::vector<char16_t> textCharacters(const std::string& textsXml) {
  pugi::xml_document doc = loadTexts(textsXml);
  // The set drops duplicates and sorts, so the returned list is in ascending order however the
  // texts are arranged.
  std::set<char16_t> chars;
  // digits, counters, key caps and punctuation are drawn whatever the texts say
  for (char16_t c = 33; c < 127; ++c) chars.insert(c);
  for (char16_t c : std::u16string(u"¡¿áéíóúÁÉÍÓÚñÑüÜ")) chars.insert(c);
  for (pugi::xml_node text : doc.child("content").children()) {
    if (text.type() != pugi::node_element) continue;
    for (pugi::xml_node lang : text.children()) {
      if (lang.type() != pugi::node_element) continue;
      std::u16string u;
      if (!names::appendUtf16(u, shownText(lang.text().get())))
        throw std::runtime_error(textsXml + " <" + text.name() + ">: text is not valid UTF-8");
      // Spaces and control characters, line breaks included, are left out of the list.
      for (char16_t c : u)
        if (c > 32) chars.insert(c);
    }
  }
  return {chars.begin(), chars.end()};
}

void buildTextsPart(const Options& o) {
  std::string src = o.contentDir + "/text/textos.xml";
  // The parsed document serves for the checks alone; the file itself is copied unchanged further
  // down. Checking first means an incomplete text stops the run before a folder or file in appDir
  // is touched.
  pugi::xml_document doc = loadTexts(src);
  pugi::xml_node root = doc.child("content");
  for (names::Name id : names::TEXT_IDS) {
    pugi::xml_node text = root.child(std::string(id).c_str());
    if (!text) throw std::runtime_error(src + ": the text " + std::string(id) + " is missing");
    for (names::Name lang : names::LANGUAGES) {
      pugi::xml_node l = text.child(std::string(lang).c_str());
      // An element that is present but empty counts as missing, and so does one holding just
      // whitespace, which pugixml drops by default.
      if (!l || std::string(l.text().get()).empty())
        throw std::runtime_error(src + ": the text " + std::string(id) + " has no " + std::string(lang));
    }
  }
  std::string app = o.appDir;
  // copy_file does not create folders, so these calls must come before the copies.
  makeDirs(app + "/text");
  makeDirs(app + "/fonts");
  makeDirs(app + "/" + std::string(names::LEVELS_DIR));
  makeDirs(app + "/" + std::string(names::CINEMATICS_DIR));
  std::error_code ec;
  fs::copy_file(src, app + "/" + std::string(names::TEXTS_FILE), fs::copy_options::overwrite_existing, ec);
  if (ec) throw std::runtime_error("cannot copy " + src + ": " + ec.message());
  fs::copy_file(o.fontFile, app + "/" + std::string(names::FONT_FILE), fs::copy_options::overwrite_existing, ec);
  if (ec) throw std::runtime_error("cannot copy the font " + o.fontFile + ": " + ec.message());
}

}  // namespace assetgen
