/*
 * Indexes a generated folder's pictures by atlas name and answers lookups from that index. The
 * constructor fills atlases_ from two subfolders and records trouble in problems_ instead of
 * throwing; the const queries then read what it stored. A Region carries the index of its page
 * within the atlas, which pixels() uses to find the picture again, so it must go back with the
 * same atlas name. Descriptions stay parsed in memory, while pixels() decodes the picture anew on
 * each call.
 */
#include "AppFolder.h"

#include <filesystem>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace contenttest {

AppFolder::AppFolder(std::string root) : root_(std::move(root)) {
  readFolder(root_ + "/interface", true);
  readFolder(root_ + "/entities", false);
}

void AppFolder::readFolder(const std::string& dir, bool skipWorking) {
  if (!fs::is_directory(dir)) {
    problems_.push_back("missing folder " + dir);
    return;
  }
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".png") files.push_back(e.path());
  // directory_iterator lists files in no set order; sorting keeps page indexes the same from run
  // to run.
  std::sort(files.begin(), files.end());
  for (const auto& png : files) {
    std::string file = png.filename().string();
    std::string name = file.substr(0, file.find('.'));
    // "working" has no XML beside it, so without this skip its failed load would be reported as a
    // problem.
    if (skipWorking && name == "working") continue;
    std::string xml = dir + "/" + name + ".xml";
    Page page;
    page.png = png.string();
    int channels = 0;
    // Reads the size without decoding the pixels. On failure the page is reported but still goes
    // on to its description.
    if (!stbi_info(page.png.c_str(), &page.width, &page.height, &channels)) problems_.push_back("unreadable " + page.png);
    page.xml = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result r = page.xml->load_file(xml.c_str());
    if (!r) {
      problems_.push_back(xml + ": " + r.description());
      continue;
    }
    page.isSequence = std::string(page.xml->child("TextureAtlas").attribute("isSequence").value()) == "true";
    size_t us = name.rfind('_');
    // "interfaz_0" joins atlas "interfaz"; a name with no "_" is filed under the empty name.
    atlases_[us == std::string::npos ? "" : name.substr(0, us)].push_back(page);
  }
}

const std::vector<Page>& AppFolder::pages(const std::string& atlas) const {
  // An unknown atlas yields a reference to this shared empty list, so callers can loop without
  // checking.
  static const std::vector<Page> none;
  auto it = atlases_.find(atlas);
  return it == atlases_.end() ? none : it->second;
}

std::optional<Region> AppFolder::region(const std::string& atlas, const std::string& name) const {
  const auto& ps = pages(atlas);
  for (size_t i = 0; i < ps.size(); ++i) {
    std::optional<Region> found;
    for (pugi::xml_node st : ps[i].xml->child("TextureAtlas").children("SubTexture")) {
      if (name != st.attribute("name").value()) continue;  // a later one of the same name replaces it
      found = Region{static_cast<int>(i), st.attribute("x").as_int(), st.attribute("y").as_int(),
                     st.attribute("width").as_int(), st.attribute("height").as_int(),
                     st.attribute("offsetX").as_double(), st.attribute("offsetY").as_double()};
    }
    if (found) return found;
  }
  return std::nullopt;
}

std::optional<nlohmann::json> AppFolder::sequence(const std::string& atlas, const std::string& name) const {
  for (const auto& p : pages(atlas))
    for (pugi::xml_node s : p.xml->child("TextureAtlas").children("sequence"))
      if (name == s.attribute("name").value()) return nlohmann::json::parse(s.attribute("info").value());
  return std::nullopt;
}

std::vector<unsigned char> AppFolder::pixels(const std::string& atlas, const Region& r) const {
  const Page& p = pages(atlas).at(static_cast<size_t>(r.page));
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(p.png.c_str(), &w, &h, &n, 4);
  if (!data) throw std::runtime_error("cannot decode " + p.png);
  std::vector<unsigned char> out;
  // On a page 100 wide, a region at x 3, y 2 starts at byte (2 * 100 + 3) * 4 = 812.
  for (int y = r.y; y < r.y + r.height; ++y)
    out.insert(out.end(), data + (static_cast<size_t>(y) * w + r.x) * 4, data + (static_cast<size_t>(y) * w + r.x + r.width) * 4);
  stbi_image_free(data);
  return out;
}

}  // namespace contenttest
