/*
 * Collects named pictures in memory, packs them into as few well-filled pages as its shelf packer
 * finds, and writes each page as a PNG with an XML description. Pictures go in through add() or
 * addFrame(), and sequences follow, since addSequence() accepts just regions that are already
 * there. Nothing reaches the disk until write(), which calls pack(); that tries two ways of
 * filling shelves, each testing many page shapes through packInto(). Placements refer to pictures
 * by their index in pictures_, which index_ also maps from names, so pictures are appended and not
 * reordered.
 */
#include "AtlasBuilder.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {
constexpr int CELL_PAD = 2;  // each region sits 1 px inside its packer cell

// Whole values print without a decimal part, so 3.0 gives "3". Others use the stream's default six
// significant digits: 0.1234567 gives "0.123457".
std::string number(double v) {
  if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string contentKey(int w, int h, const std::vector<uint8_t>& rgba) {
  // FNV-1a over size and pixels, plus the size itself to keep collisions harmless
  uint64_t hsh = 1469598103934665603ULL;
  // The product wraps modulo 2^64, which is well defined for unsigned integers.
  for (uint8_t b : rgba) hsh = (hsh ^ b) * 1099511628211ULL;
  return std::to_string(w) + "x" + std::to_string(h) + ":" + std::to_string(hsh);
}
}  // namespace

AtlasBuilder::AtlasBuilder(std::string atlasName, bool isSequence, int maxPageSize)
    : atlasName_(std::move(atlasName)), isSequence_(isSequence), maxPage_(maxPageSize) {}

void AtlasBuilder::add(const std::string& name, const artkit::Canvas& picture, double offsetX, double offsetY,
                       int length) {
  if (index_.count(name)) throw std::runtime_error("atlas " + atlasName_ + ": region " + name + " added twice");
  // Padding counts here: with a 2048 page the longest side allowed is 2046. pack() relies on this,
  // as a full empty page can then take at least one picture.
  if (picture.width() + CELL_PAD > maxPage_ || picture.height() + CELL_PAD > maxPage_)
    throw std::runtime_error("atlas " + atlasName_ + ": region " + name + " is larger than a page");
  Picture p{name, picture.width(), picture.height(), picture.rgba(), offsetX, offsetY, length};
  // Taken before the push_back, so the stored index is the one the new picture gets.
  index_[name] = pictures_.size();
  pictures_.push_back(std::move(p));
}

// Looks the picture up by its content key. The caller has to use the returned name in its
// sequences, because a repeated picture is not registered under the name passed in.
std::string AtlasBuilder::addFrame(const std::string& name, const artkit::Canvas& picture) {
  std::vector<uint8_t> rgba = picture.rgba();
  std::string key = contentKey(picture.width(), picture.height(), rgba);
  auto it = frameByContent_.find(key);
  if (it != frameByContent_.end()) {
    const Picture& other = pictures_[index_.at(it->second)];
    // Equal hashes do not prove equal pixels, so the bytes decide. On a collision the picture is
    // added as its own region and takes over the key.
    if (other.rgba == rgba) return it->second;
  }
  add(name, picture);
  frameByContent_[key] = name;
  return name;
}

// Checks all frames before storing any, so a throw leaves the builder unchanged.
void AtlasBuilder::addSequence(const std::string& name, std::vector<FrameEntry> frames) {
  if (sequences_.count(name)) throw std::runtime_error("atlas " + atlasName_ + ": sequence " + name + " added twice");
  for (const auto& f : frames) {
    if (!index_.count(f.region))
      throw std::runtime_error("atlas " + atlasName_ + ": sequence " + name + " names missing region " + f.region);
    if (f.length < 1)
      throw std::runtime_error("atlas " + atlasName_ + ": sequence " + name + " has a frame length below 1");
  }
  sequences_[name] = std::move(frames);
}

// Places what it can of order on one w by h page and returns true when nothing is left. The
// indices that found no room go to rest in their old order, so they stay sorted for the next page.
bool AtlasBuilder::packInto(const std::vector<size_t>& order, const std::vector<Picture>& pics, int w, int h,
                            bool firstFit, Page& page, std::vector<size_t>& rest) {
  // Shelf packing: rows of pictures sorted by height, tallest first. With firstFit a picture goes to
  // the first row with room left, so a tall row's free end is not lost.
  struct Shelf {
    int y, height, used;
  };
  page = Page{w, h, {}};
  rest.clear();
  std::vector<Shelf> shelves;
  int top = 0;
  for (size_t idx : order) {
    const int pw = pics[idx].width + CELL_PAD, ph = pics[idx].height + CELL_PAD;
    Shelf* into = nullptr;
    // Without firstFit the search starts at the last shelf. With no shelves yet, max(0, 1) - 1
    // gives 0 instead of wrapping around, and the loop does not run.
    for (std::size_t i = firstFit ? 0 : std::max<std::size_t>(shelves.size(), 1) - 1; i < shelves.size(); ++i) {
      if (ph <= shelves[i].height && shelves[i].used + pw <= w) {
        into = &shelves[i];
        break;
      }
    }
    if (!into) {
      // A picture that cannot open a new shelf is skipped, and the smaller ones after it still get
      // their try.
      if (top + ph > h || pw > w) {
        rest.push_back(idx);
        continue;
      }
      // The first picture fixes the shelf's height. As the order runs from tall to short, later
      // ones fit under it.
      shelves.push_back({top, ph, 0});
      top += ph;
      into = &shelves.back();
    }
    // The 1 px inset leaves a border around each region. Two 30 px wide pictures at the start of a
    // shelf take cells of 32 px and land at x = 1 and x = 33.
    page.placements.push_back({idx, into->used + 1, into->y + 1});
    into->used += pw;
  }
  return rest.empty();
}

std::vector<AtlasBuilder::Page> AtlasBuilder::pack(bool firstFit) const {
  std::vector<size_t> order(pictures_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Names are unique, so the last comparison leaves no ties and the packing does not depend on the
  // order of the add() calls.
  std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    const Picture &pa = pictures_[a], &pb = pictures_[b];
    if (pa.height != pb.height) return pa.height > pb.height;
    if (pa.width != pb.width) return pa.width > pb.width;
    return pa.name < pb.name;
  });
  // Each page takes the shape, among the square-ish powers of two and the full-height pages 64 px
  // apart in width, that holds all that is left in the least area; a full page when none does.
  std::vector<std::pair<int, int>> sizes;
  for (int s = 128; s <= maxPage_; s *= 2) {
    sizes.push_back({s, s / 2 >= 64 ? s / 2 : s});
    sizes.push_back({s, s});
  }
  for (int w = 64; w < maxPage_; w += 64) sizes.push_back({w, maxPage_});
  // The page ends where its cells do: a large page holding a few pictures would cost its whole size
  // in memory once loaded.
  auto trim = [this](Page& page) {
    int usedWidth = 0, usedHeight = 0;
    for (const Placement& pl : page.placements) {
      usedWidth = std::max(usedWidth, pl.x - 1 + pictures_[pl.picture].width + CELL_PAD);
      usedHeight = std::max(usedHeight, pl.y - 1 + pictures_[pl.picture].height + CELL_PAD);
    }
    page.width = std::min(page.width, usedWidth);
    page.height = std::min(page.height, usedHeight);
  };
  std::vector<Page> pages;
  while (!order.empty()) {
    Page page, best;
    std::vector<size_t> rest;
    bool fitted = false;
    for (auto [w, h] : sizes) {
      if (w > maxPage_ || h > maxPage_ || !packInto(order, pictures_, w, h, firstFit, page, rest)) continue;
      trim(page);
      // Compares trimmed areas, in 64 bits. On a tie the shape tried earlier stays.
      if (!fitted ||
          static_cast<long long>(page.width) * page.height < static_cast<long long>(best.width) * best.height)
        best = page;
      fitted = true;
    }
    if (fitted) {
      // rest still holds what the last shape tried left over, even if an earlier shape took
      // everything.
      rest.clear();
    } else {
      // No shape holds all pictures, so fill a full page and let the loop go on with the
      // remainder.
      packInto(order, pictures_, maxPage_, maxPage_, firstFit, best, rest);
      trim(best);
    }
    // Without a placement order would not shrink and the loop would never end.
    if (best.placements.empty()) throw std::runtime_error("atlas " + atlasName_ + ": cannot place a picture");
    pages.push_back(std::move(best));
    order = rest;
  }
  return pages;
}

std::vector<AtlasBuilder::Page> AtlasBuilder::pack() const {
  // Neither way of filling the rows wins on every atlas: the pages of smaller area are kept.
  auto area = [](const std::vector<Page>& pages) {
    long long sum = 0;
    for (const Page& page : pages) sum += static_cast<long long>(page.width) * page.height;
    return sum;
  };
  std::vector<Page> rows = pack(false), firstFit = pack(true);
  return area(firstFit) < area(rows) ? firstFit : rows;
}

std::vector<std::string> AtlasBuilder::write(const std::string& dir) const {
  std::vector<Page> pages = pack();
  std::vector<std::string> files;
  for (size_t n = 0; n < pages.size(); ++n) {
    const Page& page = pages[n];
    // Starts fully zero, so the padding and the gaps between regions stay transparent.
    std::vector<uint8_t> rgba(static_cast<size_t>(page.width) * page.height * 4, 0);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("TextureAtlas");
    std::string base = atlasName_ + "_" + std::to_string(n);
    root.append_attribute("imagePath") = (base + ".png").c_str();
    if (isSequence_) root.append_attribute("isSequence") = "true";
    // Sorted by name on a copy, which makes the XML order independent of where the packer put
    // things.
    std::vector<Placement> byName = page.placements;
    std::sort(byName.begin(), byName.end(), [this](const Placement& a, const Placement& b) {
      return pictures_[a.picture].name < pictures_[b.picture].name;
    });
    for (const Placement& pl : byName) {
      const Picture& pic = pictures_[pl.picture];
      for (int row = 0; row < pic.height; ++row) {
        // Copied row by row, because page rows and picture rows differ in length.
        std::memcpy(&rgba[(static_cast<size_t>(pl.y + row) * page.width + pl.x) * 4],
                    &pic.rgba[static_cast<size_t>(row) * pic.width * 4], static_cast<size_t>(pic.width) * 4);
      }
      pugi::xml_node st = root.append_child("SubTexture");
      st.append_attribute("name") = pic.name.c_str();
      st.append_attribute("x") = pl.x;
      st.append_attribute("y") = pl.y;
      st.append_attribute("width") = pic.width;
      st.append_attribute("height") = pic.height;
      st.append_attribute("length") = pic.length;
      st.append_attribute("offsetX") = number(pic.offsetX).c_str();
      st.append_attribute("offsetY") = number(pic.offsetY).c_str();
    }
    // Sequences are listed on the first page; their frames may lie on any page.
    if (n == 0) {
      for (const auto& [name, frames] : sequences_) {
        nlohmann::json info = nlohmann::json::array();
        for (const auto& f : frames) info.push_back({{"name", f.region}, {"length", f.length}, {"x", f.x}, {"y", f.y}});
        pugi::xml_node seq = root.append_child("sequence");
        seq.append_attribute("name") = name.c_str();
        seq.append_attribute("info") = info.dump().c_str();
      }
    }
    std::string png = dir + "/" + base + ".png", xml = dir + "/" + base + ".xml";
    // A failure throws at once; the pages written before it stay on disk.
    if (!artkit::writePng(png, page.width, page.height, rgba)) throw std::runtime_error("cannot write " + png);
    if (!doc.save_file(xml.c_str(), "  ")) throw std::runtime_error("cannot write " + xml);
    files.push_back(png);
    files.push_back(xml);
  }
  return files;
}

}  // namespace assetgen
