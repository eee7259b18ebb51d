// Reading a generated cutscene (its scene table through the game's own parser,
// its atlas through the sequence registry) and the checks every cutscene of
// the second pack shares.
#pragma once

#include "animation/Sequence.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Texture.h"
#include "screens/cinematics/SceneTable.h"
#include "texture/AtlasDescription.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/SequenceManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace scenechecks {

namespace fs = std::filesystem;
using moravels::ImageState;
using moravels::SceneSegment;

// A Cutscene is built from one id: it reads that scene table from the application folder and loads
// the atlas pages whose file names contain the id, and the expect functions then check the two.
// The table side pairs each parsed image with its name from the raw JSON. The atlas side copies
// sizes, offsets and frame counts out of the sequence registry and then empties it, so the results
// stay valid by themselves. Image turns a chain of segments into scene frames, and the edge
// helpers place a Picture on the stage for one ImageState. Failed reads and scene or image lookups
// throw, while the expect functions report through gtest.
constexpr double ASSETS_SCALE = 0.92;
constexpr double STAGE_W = 800, STAGE_H = 450;

// Binary mode, because PNG pages are read through here as well as text. A missing file throws, so
// it is not mistaken for an empty one.
inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error(p.string() + ": cannot open");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Compares exactly, without a tolerance. Rotations are compared as numbers, so two angles a full
// turn apart count as different.
inline bool same(const ImageState& a, const ImageState& b) {
  return a.x == b.x && a.y == b.y && a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.alpha == b.alpha &&
         a.rotation == b.rotation;
}
inline bool isHold(const SceneSegment& s) { return same(s.start, s.end); }

// ---------------------------------------------------------------------------
// What a cutscene must hold

struct ExpectedImage {
  std::string name, sequence;
  int segments;
};

struct ExpectedScene {
  std::string cls;
  int frames;
  std::vector<ExpectedImage> images;
  // Segments per ease name. The maps are compared whole, so an ease that no segment uses must be
  // left out, not given as 0.
  std::map<std::string, int> eases;
};

// ---------------------------------------------------------------------------
// The table as the game reads it, with the images' names

struct Image {
  // where is "class/name", used to label failures.
  std::string name, where;
  moravels::SceneImageContent content;

  const std::vector<SceneSegment>& chain() const { return content.chain; }
  int length() const {
    int n = 0;
    for (const SceneSegment& s : chain()) n += s.frames;
    return n;
  }
  // The frame into the scene at which segment k starts.
  int startOf(size_t k) const {
    // With lengths 4, 1, 5, startOf(0) is 0 and startOf(2) is 5. k must not exceed the number of
    // segments.
    int n = 0;
    for (size_t i = 0; i < k; ++i) n += chain()[i].frames;
    return n;
  }
  // The segment running at `frame` frames into the scene.
  const SceneSegment& at(int frame) const {
    // A segment's first frame belongs to it and its end does not: with lengths 4, 1, 5, frame 3 is
    // in the first segment, 4 in the second and 5 in the third.
    int from = 0;
    for (const SceneSegment& s : chain()) {
      if (frame < from + s.frames) return s;
      from += s.frames;
    }
    // At or past the end the last segment is given. The chain must not be empty.
    return chain().back();
  }
  // Scene frames at which a one-frame segment moves the image.
  std::vector<int> cuts() const {
    // With lengths 4, 1, 5 and a moving middle segment the result is {4}. A one-frame hold is not
    // a cut.
    std::vector<int> out;
    for (size_t k = 0; k < chain().size(); ++k)
      if (chain()[k].frames == 1 && !isHold(chain()[k])) out.push_back(startOf(k));
    return out;
  }
  // The segments that move, in order.
  std::vector<SceneSegment> moves() const {
    std::vector<SceneSegment> out;
    for (const SceneSegment& s : chain())
      if (!isHold(s)) out.push_back(s);
    return out;
  }
  // Needs a chain with at least one segment.
  const ImageState& last() const { return chain().back().end; }
};

struct Scene {
  std::string cls;
  int frames = 0;
  std::vector<Image> images;
  const Image& image(const std::string& name) const {
    for (const Image& i : images)
      if (i.name == name) return i;
    throw std::runtime_error(cls + " has no image " + name);
  }
};

// Parses the same text twice: the game's parser gives the content, the raw JSON the image names.
// The two are matched by index, so both must list scenes and images in the same order.
inline std::vector<Scene> readTable(const std::string& levelId) {
  const fs::path file = fs::path(MORAVELS_APP_DIR) / moravels::SceneTable::pathFor(levelId);
  const std::string text = slurp(file);
  const auto parsed = moravels::SceneTable::parse(text, file.string());
  const nlohmann::json doc = nlohmann::json::parse(text);
  std::vector<Scene> scenes;
  for (size_t s = 0; s < parsed.size(); ++s) {
    Scene scene{parsed[s].className, parsed[s].frames, {}};
    for (size_t i = 0; i < parsed[s].images.size(); ++i) {
      // An image without a name gets an empty one, but a missing scene or image entry throws.
      std::string name = doc.at("scenes").at(s).at("images").at(i).value("name", "");
      scene.images.push_back({name, scene.cls + "/" + name, parsed[s].images[i]});
    }
    scenes.push_back(std::move(scene));
  }
  return scenes;
}

// Returns a reference into the given table, which must outlive it.
inline const Scene& sceneNamed(const std::vector<Scene>& table, const std::string& cls) {
  for (const Scene& s : table)
    if (s.cls == cls) return s;
  throw std::runtime_error("no scene " + cls);
}

// ---------------------------------------------------------------------------
// The atlas as the game registers it

struct Picture {
  int frames = 0;
  double offsetX = 0, offsetY = 0, width = 0, height = 0;  // first frame, atlas pixels
};

struct LoadedAtlas {
  std::set<std::string> sequenceNames;  // as the descriptions list them
  bool everyPageIsSequence = true;
  int pages = 0;
  std::map<std::string, Picture> pictures;
};

// Works in two passes: all pages are registered under one atlas name, then each listed sequence is
// looked up, since an atlas may be spread over several pages.
inline LoadedAtlas loadAtlas(const std::string& atlasName) {
  LoadedAtlas out;
  // This replaces the current renderer and leaves the null one in place after the call.
  platform::Renderer::setCurrent(platform::NullRenderer::create());
  // The set sorts the paths, so pages are registered in the same order on every run; a directory
  // iterator promises no order.
  std::set<fs::path> pages;
  for (const auto& e : fs::directory_iterator(fs::path(MORAVELS_APP_DIR) / "cinematics"))
    if (e.path().extension() == ".xml" && e.path().filename().string().find(atlasName) != std::string::npos)
      pages.insert(e.path());
  for (const fs::path& xml : pages) {
    std::string data = slurp(fs::path(xml).replace_extension(".png"));
    std::vector<std::uint8_t> bytes(data.begin(), data.end());
    auto description = moravels::AtlasDescription::parse(slurp(xml), xml.string());
    pugi::xml_node root = description->child("TextureAtlas");
    // One page without the attribute, or with another value, turns the result false for good.
    out.everyPageIsSequence = out.everyPageIsSequence && std::string(root.attribute("isSequence").value()) == "true";
    for (pugi::xml_node seq : root.children("sequence")) out.sequenceNames.insert(seq.attribute("name").value());
    moravels::SequenceManager::registerCompressedAtlas(atlasName, bytes, description, xml.string());
    ++out.pages;
  }
  auto atlas = moravels::SequenceManager::getAtlas(atlasName);
  for (const std::string& name : out.sequenceNames) {
    auto seq = moravels::SequenceManager::getSequenceFromAtlas(atlas.get(), name);
    Picture p;
    // A sequence that cannot be found keeps an entry with 0 frames, so expectAtlasHolds can report
    // it by name.
    p.frames = seq ? static_cast<int>(seq->frames.size()) : 0;
    if (p.frames > 0 && seq->frames[0]->texture) {
      // f refers into the registry's data, so its numbers are copied out before dispose() below.
      const auto& f = *seq->frames[0];
      p = {p.frames, double(f.offsetX), double(f.offsetY), f.texture->width(), f.texture->height()};
    }
    out.pictures[name] = p;
  }
  moravels::SequenceManager::dispose();
  return out;
}

// Where a picture's edges stand on the stage (rotations here stay small).
struct Edges {
  double left, top, right, bottom;
};
// Dividing by the atlas scale turns atlas pixels into stage units: a width of 92 becomes 100 at
// scale 1. A negative scaleX mirrors the picture and puts the edges in reverse, hence the swap;
// only the horizontal pair is swapped, so scaleY is taken as not negative.
inline Edges edges(const Picture& p, const ImageState& s) {
  double left = s.x + p.offsetX / ASSETS_SCALE * s.scaleX, top = s.y + p.offsetY / ASSETS_SCALE * s.scaleY;
  double right = left + p.width / ASSETS_SCALE * s.scaleX, bottom = top + p.height / ASSETS_SCALE * s.scaleY;
  if (right < left) std::swap(left, right);
  return {left, top, right, bottom};
}
// Out of the shot to the right, also on screens a little wider than the stage.
inline bool waitsRight(const Picture& p, const ImageState& s) { return edges(p, s).left > STAGE_W + 100; }
// A picture that merely touches the stage's edge is off it. Alpha is not considered, so an
// invisible picture can be on stage.
inline bool onStage(const Picture& p, const ImageState& s) {
  Edges e = edges(p, s);
  return e.left < STAGE_W && e.right > 0 && e.top < STAGE_H && e.bottom > 0;
}
// Here an exact fit counts, from 0 to 800 and from 0 to 450.
inline bool coversStage(const Picture& p, const ImageState& s) {
  Edges e = edges(p, s);
  return e.left <= 0 && e.top <= 0 && e.right >= STAGE_W && e.bottom >= STAGE_H;
}

// One cutscene's table and atlas, read once.
struct Cutscene {
  explicit Cutscene(const std::string& id) : table(readTable(id)), atlas(loadAtlas(id)) {}
  const Scene& scene(const std::string& cls) const { return sceneNamed(table, cls); }
  // Throws if the atlas description lists no such sequence.
  const Picture& picture(const Image& img) const { return atlas.pictures.at(img.content.sequence); }

  std::vector<Scene> table;
  LoadedAtlas atlas;
};

// ---------------------------------------------------------------------------
// Checks

// Scenes, images, sequences, segments and eases, scene by scene and in all.
inline void expectShape(const std::vector<Scene>& table, const std::vector<ExpectedScene>& want, int images,
                        int segments, const std::map<std::string, int>& eases) {
  // The size must be asserted before the loop, which indexes the table by the expected scenes. A
  // failed ASSERT leaves just this function, and the calling test goes on.
  ASSERT_EQ(table.size(), want.size());
  int imageCount = 0, segmentCount = 0;
  std::map<std::string, int> allEases;
  for (size_t i = 0; i < want.size(); ++i) {
    const Scene& got = table[i];
    EXPECT_EQ(got.cls, want[i].cls);
    EXPECT_EQ(got.frames, want[i].frames) << want[i].cls;
    ASSERT_EQ(got.images.size(), want[i].images.size()) << want[i].cls;
    std::map<std::string, int> sceneEases;
    for (size_t k = 0; k < got.images.size(); ++k) {
      const Image& img = got.images[k];
      EXPECT_EQ(img.name, want[i].images[k].name) << want[i].cls << " image " << k;
      EXPECT_EQ(img.content.sequence, want[i].images[k].sequence) << img.where;
      EXPECT_FALSE(img.content.plays) << img.where << ": no image plays its frames";
      EXPECT_EQ(img.chain().size(), size_t(want[i].images[k].segments)) << img.where;
      for (const SceneSegment& s : img.chain()) ++sceneEases[s.ease];
      ++imageCount;
      segmentCount += static_cast<int>(img.chain().size());
    }
    EXPECT_EQ(sceneEases, want[i].eases) << want[i].cls;
    for (auto [ease, n] : sceneEases) allEases[ease] += n;
  }
  // The totals are counted from the table that was read and compared with figures the caller gives
  // separately from the per-scene lists.
  EXPECT_EQ(imageCount, images);
  EXPECT_EQ(segmentCount, segments);
  EXPECT_EQ(allEases, eases);
}

// Continuity, the scene's length, the closing hold, and initial states that
// stand off the first start by one offset common to the scene.
inline void expectChainFacts(const std::vector<Scene>& table) {
  for (const Scene& scene : table) {
    ASSERT_FALSE(scene.images.empty()) << scene.cls;
    ASSERT_FALSE(scene.images[0].chain().empty()) << scene.cls;
    // The first image sets the offset for its scene: if its initial x is 10 and its first start 0,
    // every other image must also stand off by 10.
    const double dx = scene.images[0].content.initial.x - scene.images[0].chain()[0].start.x;
    const double dy = scene.images[0].content.initial.y - scene.images[0].chain()[0].start.y;
    EXPECT_TRUE(dx != 0 || dy != 0) << scene.cls << ": the initial states stand off the first starts";
    for (const Image& img : scene.images) {
      ASSERT_FALSE(img.chain().empty()) << img.where;
      const ImageState& init = img.content.initial;
      const ImageState& first = img.chain()[0].start;
      EXPECT_DOUBLE_EQ(init.x - first.x, dx) << img.where;
      EXPECT_DOUBLE_EQ(init.y - first.y, dy) << img.where;
      // Only the position may differ; scale, alpha and rotation must already equal those of the
      // first start.
      EXPECT_TRUE(init.scaleX == first.scaleX && init.scaleY == first.scaleY && init.alpha == first.alpha &&
                  init.rotation == first.rotation)
          << img.where;
      // Starts at 1 because the first segment has none before it. The match is exact, so a rounded
      // value at a joint fails.
      for (size_t k = 1; k < img.chain().size(); ++k)
        EXPECT_TRUE(same(img.chain()[k].start, img.chain()[k - 1].end)) << img.where << " segment " << k;
      EXPECT_EQ(img.length(), scene.frames) << img.where;
      EXPECT_TRUE(isHold(img.chain().back())) << img.where << " ends with a hold";
    }
  }
}

// Every sequence listed, none more, one frame each, drawn on sequence pages.
inline void expectAtlasHolds(const LoadedAtlas& atlas, const std::vector<std::string>& sequences) {
  EXPECT_GE(atlas.pages, 1);
  EXPECT_TRUE(atlas.everyPageIsSequence);
  // Comparing sets finds missing and surplus sequences alike; order and repeats in the given list
  // do not matter.
  EXPECT_EQ(atlas.sequenceNames, std::set<std::string>(sequences.begin(), sequences.end()));
  for (const std::string& name : sequences) {
    auto it = atlas.pictures.find(name);
    ASSERT_NE(it, atlas.pictures.end()) << name;
    EXPECT_EQ(it->second.frames, 1) << name;
    // The size stays 0 when the first frame has no texture, so this also proves that a picture was
    // loaded.
    EXPECT_GT(it->second.width, 0) << name;
    EXPECT_GT(it->second.height, 0) << name;
  }
}

// Each scene's images name sequences the atlas holds.
inline void expectSequencesInAtlas(const std::vector<Scene>& table, const LoadedAtlas& atlas) {
  // Pictures has an entry for each listed sequence, even one without frames, so this checks the
  // listing and not the drawing.
  for (const Scene& scene : table)
    for (const Image& img : scene.images) EXPECT_TRUE(atlas.pictures.count(img.content.sequence)) << img.where;
}

}  // namespace scenechecks
