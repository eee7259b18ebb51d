// Reads a generated application folder by the asset loader's rules: pages
// paired with their descriptions, atlases named by the file name up to its
// last "_", animation atlases marked isSequence="true". The game's own loaders
// can take this class's place once they exist.
#pragma once

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace contenttest {

struct Region {
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;
  double offsetX = 0, offsetY = 0;
};

struct Page {
  std::string png;
  int width = 0, height = 0;
  bool isSequence = false;
  std::shared_ptr<pugi::xml_document> xml;
};

class AppFolder {
 public:
  explicit AppFolder(std::string root);

  const std::string& root() const { return root_; }
  bool hasAtlas(const std::string& atlas) const { return atlases_.count(atlas) != 0; }
  const std::vector<Page>& pages(const std::string& atlas) const;
  // First page holding the region wins, as in the multi-page atlas.
  std::optional<Region> region(const std::string& atlas, const std::string& name) const;
  // The frame list of a sequence: the first page that lists it wins.
  std::optional<nlohmann::json> sequence(const std::string& atlas, const std::string& name) const;
  // Straight RGBA of a region, row by row.
  std::vector<unsigned char> pixels(const std::string& atlas, const Region& r) const;
  std::vector<std::string> problems() const { return problems_; }

 private:
  void readFolder(const std::string& dir, bool skipWorking);
  std::string root_;
  std::map<std::string, std::vector<Page>> atlases_;
  std::vector<std::string> problems_;
};

}  // namespace contenttest
