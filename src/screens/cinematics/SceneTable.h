#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace moravels {

// A scene table that cannot be used; the message names the file and the fault.
class SceneTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a scene image stands: authoring-stage units, radians, alpha 0..1.
struct ImageState {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1, rotation = 0;
};

// One tween of a chain, whole frames of 1/60 s.
struct SceneSegment {
  int frames = 1;
  std::string ease = "linear";
  ImageState start, end;
};

struct SceneImageContent {
  std::string sequence;
  bool plays = false;  // put on the animation clock, so it loops through its frames
  ImageState initial;
  std::vector<SceneSegment> chain;
};

// The images of one scene class, first declared on top.
struct SceneContent {
  std::string className;
  int frames = 0;
  std::vector<SceneImageContent> images;
};

// The scenes of one cutscene package, read from cinematics/scenes/<levelId>.json.
class SceneTable {
 public:
  static std::string pathFor(const std::string& levelId);
  // Raises SceneTableError naming `source`.
  static std::vector<SceneContent> parse(const std::string& text, const std::string& source);
  // The scene of that class from the application folder's table; raises SceneTableError.
  static SceneContent read(const std::string& levelId, const std::string& className);
};

}  // namespace moravels
