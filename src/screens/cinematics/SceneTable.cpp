/*
 * Turns a package's JSON table into typed scene contents and gives up at the first fault instead
 * of returning part of it. Reading one scene loads the text, parses the whole table and picks the
 * scene by class name. Parsing goes down from scenes to images to chain segments through small
 * readers that check each value. They pass along the source and a growing description of the
 * place, so an error says exactly where it arose. Keys that no reader asks for are ignored.
 */
#include "screens/cinematics/SceneTable.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"
#include "platform/runtime/ApplicationFolder.h"

namespace moravels {

namespace {

using nlohmann::json;

// The match is exact, including case, and the accepted name is later handed to the tween
// unchanged.
constexpr std::array<const char*, 4> kEases = {"linear", "easeIn", "easeOut", "easeInOut"};

[[noreturn]] void fail(const std::string& source, const std::string& where, const std::string& what) {
  throw SceneTableError(source + ": " + where + ": " + what);
}

// Returns a reference into the parsed document, so the result may be used only while that document
// lives.
const json& member(const json& object, const char* key, const std::string& source, const std::string& where) {
  if (!object.is_object()) fail(source, where, "not an object");
  auto it = object.find(key);
  if (it == object.end()) fail(source, where, std::string("no \"") + key + "\"");
  return *it;
}

double number(const json& object, const char* key, const std::string& source, const std::string& where) {
  const json& value = member(object, key, source, where);
  // The type is tested first because get would raise the JSON library's own exception on a string.
  // A quoted number such as "12" is refused, not converted.
  if (!value.is_number() || !std::isfinite(value.get<double>()))
    fail(source, where, std::string("\"") + key + "\" is not a number");
  return value.get<double>();
}

// All six keys are required; the defaults in ImageState do not stand in for a missing one.
ImageState state(const json& object, const std::string& source, const std::string& where) {
  ImageState s;
  s.x = number(object, "x", source, where);
  s.y = number(object, "y", source, where);
  s.scaleX = number(object, "scaleX", source, where);
  s.scaleY = number(object, "scaleY", source, where);
  s.alpha = number(object, "alpha", source, where);
  s.rotation = number(object, "rotation", source, where);
  return s;
}

int wholeFrames(const json& object, const std::string& source, const std::string& where) {
  const json& value = member(object, "frames", source, where);
  // A value written as 30.0 is refused, because the parser stores it as a floating-point number.
  // The upper bound of 1000000 also makes the narrowing to int below lossless.
  if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 1000000)
    fail(source, where, "\"frames\" is not a whole number of at least 1");
  return value.get<int>();
}

SceneImageContent image(const json& object, const std::string& source, const std::string& where) {
  SceneImageContent content;
  const json& sequence = member(object, "sequence", source, where);
  if (!sequence.is_string() || sequence.get<std::string>().empty()) fail(source, where, "\"sequence\" is not a name");
  content.sequence = sequence.get<std::string>();
  // The one optional key: when absent, plays stays false. The lookup is valid here because reading
  // "sequence" has already shown that this is an object.
  if (auto plays = object.find("plays"); plays != object.end()) {
    if (!plays->is_boolean()) fail(source, where, "\"plays\" is not true or false");
    content.plays = plays->get<bool>();
  }
  content.initial = state(member(object, "initial", source, where), source, where + " initial");
  const json& chain = member(object, "chain", source, where);
  if (!chain.is_array()) fail(source, where, "\"chain\" is not a list");
  // An empty chain is accepted and leaves the image without tweens. Places are counted from 0, so
  // an error can read "scene Scene2 image 0 segment 1 start: no "alpha"".
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const std::string at = where + " segment " + std::to_string(i);
    SceneSegment segment;
    segment.frames = wholeFrames(chain[i], source, at);
    const json& ease = member(chain[i], "ease", source, at);
    // Stays false for a value that is not a string, so a number or null ends in the same error,
    // with the value printed as JSON.
    bool known = false;
    if (ease.is_string())
      for (const char* name : kEases) known = known || ease.get<std::string>() == name;
    if (!known) fail(source, at, "unknown ease " + ease.dump());
    segment.ease = ease.get<std::string>();
    segment.start = state(member(chain[i], "start", source, at), source, at + " start");
    segment.end = state(member(chain[i], "end", source, at), source, at + " end");
    content.chain.push_back(std::move(segment));
  }
  return content;
}

}  // namespace

std::string SceneTable::pathFor(const std::string& levelId) { return "cinematics/scenes/" + levelId + ".json"; }

std::vector<SceneContent> SceneTable::parse(const std::string& text, const std::string& source) {
  bool tooDeep = false;
  json document = platform::parseBoundedJson<json>(text, &tooDeep);
  // Tested before the general syntax check, so that text nested too deeply gets its own message.
  if (tooDeep) fail(source, "document", "nested deeper than " + std::to_string(platform::kJsonMaxDepth) + " levels");
  if (document.is_discarded()) fail(source, "document", "not valid JSON");
  const json& scenes = member(document, "scenes", source, "document");
  if (!scenes.is_array()) fail(source, "document", "\"scenes\" is not a list");
  std::vector<SceneContent> table;
  for (std::size_t s = 0; s < scenes.size(); ++s) {
    // The index identifies the scene in errors until its class name has been read; from then on
    // the name does.
    std::string where = "scene " + std::to_string(s);
    SceneContent scene;
    const json& cls = member(scenes[s], "class", source, where);
    if (!cls.is_string() || cls.get<std::string>().empty()) fail(source, where, "\"class\" is not a name");
    scene.className = cls.get<std::string>();
    where = "scene " + scene.className;
    scene.frames = wholeFrames(scenes[s], source, where);
    const json& images = member(scenes[s], "images", source, where);
    if (!images.is_array()) fail(source, where, "\"images\" is not a list");
    for (std::size_t i = 0; i < images.size(); ++i)
      scene.images.push_back(image(images[i], source, where + " image " + std::to_string(i)));
    table.push_back(std::move(scene));
  }
  return table;
}

SceneContent SceneTable::read(const std::string& levelId, const std::string& className) {
  const std::string path = pathFor(levelId);
  std::string text;
  // A failed read is turned into SceneTableError, so a caller handles a missing file and a faulty
  // table with one catch.
  try {
    text = platform::applicationFolder().readFile(path);
  } catch (const std::exception& e) {
    throw SceneTableError(path + ": cannot be read: " + e.what());
  }
  // The whole table is checked first, so a fault in another scene of the package makes this one
  // fail too. If two scenes share a class name, the first is returned.
  for (auto& scene : parse(text, path))
    if (scene.className == className) return std::move(scene);
  throw SceneTableError(path + ": no scene \"" + className + "\"");
}

}  // namespace moravels
