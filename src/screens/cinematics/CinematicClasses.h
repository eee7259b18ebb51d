#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "screens/cinematics/Cinematic.h"

namespace moravels {

// How the cutscene screen and the definitions create cutscenes and scenes by
// their full class names.
using CinematicMaker = std::shared_ptr<Cinematic>(std::function<void()> completeCallBack, bool scaleToScreen);
using SceneMaker = std::shared_ptr<SingleScene>(std::function<void()> completeCallBack);

// "kestrova.moravels.screens.cinematics.<id in lower case>.<className>".
std::string cinematicClassName(const std::string& levelId, const std::string& className);
// The same with the level id as the class: the cutscene definition.
std::string cinematicClassName(const std::string& levelId);
// Registers the four definitions and every scene class of their packages.
void registerCinematicClasses();

// The common form of a definition: music, borrowed atlases, scenes in play
// order (each given by its package's level id and class name).
class CinematicDefinition : public Cinematic {
 protected:
  using SceneName = std::pair<std::string, std::string>;
  CinematicDefinition(std::function<void()> completeCallBack, bool scaleToScreen, std::string music,
                      std::vector<std::string> borrowedAtlases, const std::vector<SceneName>& sceneNames);
};

class Pack0Level0 : public CinematicDefinition {
 public:
  explicit Pack0Level0(std::function<void()> completeCallBack, bool scaleToScreen = false);
};

class Pack1Level0 : public CinematicDefinition {
 public:
  explicit Pack1Level0(std::function<void()> completeCallBack, bool scaleToScreen = false);
};

// Borrows the three scenes of Pack1Level0 before its own four.
class Pack2Level0 : public CinematicDefinition {
 public:
  explicit Pack2Level0(std::function<void()> completeCallBack, bool scaleToScreen = false);
};

class Pack3Level4 : public CinematicDefinition {
 public:
  explicit Pack3Level4(std::function<void()> completeCallBack, bool scaleToScreen = false);
};

}  // namespace moravels
