/*
 * Registers one maker for each cutscene and each scene under its full class name, then assembles
 * cutscenes by looking those names up again. A cutscene's constructor fetches the maker of every
 * scene it lists, so registration has to come before a cutscene is built. The scenes registered
 * here are all TableScene objects, told apart only by level id and class name. The cutscene
 * classes differ just in music, borrowed atlases and scene list.
 */
#include "screens/cinematics/CinematicClasses.h"

#include <cctype>

#include "app/AssetsImporter.h"
#include "screens/cinematics/TableScene.h"

namespace moravels {

namespace {

struct Package {
  const char* levelId;
  int sceneCount;
};
// These counts decide which scene names get registered. The constructors below state their own
// counts, so a change has to be made in both places or a cutscene asks for a name that has no
// maker.
constexpr Package kPackages[] = {{"Pack0Level0", 5}, {"Pack1Level0", 3}, {"Pack2Level0", 4}, {"Pack3Level4", 4}};

// Numbering starts at 1: ("Pack1Level0", 3) gives Scene1, Scene2 and Scene3, each paired with
// "Pack1Level0".
std::vector<std::pair<std::string, std::string>> scenesOf(const std::string& levelId, int count) {
  std::vector<std::pair<std::string, std::string>> names;
  for (int i = 1; i <= count; ++i) names.emplace_back(levelId, "Scene" + std::to_string(i));
  return names;
}

template <class T>
void registerDefinition(const std::string& levelId) {
  AssetsImporter::registerClass<CinematicMaker>(
      cinematicClassName(levelId), std::function<CinematicMaker>([](std::function<void()> done, bool scale) {
        return std::static_pointer_cast<Cinematic>(std::make_shared<T>(std::move(done), scale));
      }));
}

}  // namespace

std::string cinematicClassName(const std::string& levelId, const std::string& className) {
  std::string package = levelId;
  // Only the package part is lowered, so ("Pack2Level0", "Scene1") ends in "pack2level0.Scene1".
  // The cast matters because tolower is undefined for negative char values.
  for (char& c : package) c = char(std::tolower(static_cast<unsigned char>(c)));
  return "kestrova.moravels.screens.cinematics." + package + "." + className;
}

std::string cinematicClassName(const std::string& levelId) { return cinematicClassName(levelId, levelId); }

void registerCinematicClasses() {
  registerDefinition<Pack0Level0>("Pack0Level0");
  registerDefinition<Pack1Level0>("Pack1Level0");
  registerDefinition<Pack2Level0>("Pack2Level0");
  registerDefinition<Pack3Level4>("Pack3Level4");
  for (const Package& package : kPackages)
    for (const auto& [levelId, className] : scenesOf(package.levelId, package.sceneCount))
      AssetsImporter::registerClass<SceneMaker>(
          cinematicClassName(levelId, className),
          std::function<SceneMaker>([levelId = levelId, className = className](std::function<void()> done) {
            return std::static_pointer_cast<SingleScene>(
                std::make_shared<TableScene>(levelId, className, std::move(done)));
          }));
}

CinematicDefinition::CinematicDefinition(std::function<void()> completeCallBack, bool scaleToScreen, std::string music,
                                         std::vector<std::string> borrowedAtlases,
                                         const std::vector<SceneName>& sceneNames)
    : Cinematic(std::move(completeCallBack)) {
  soundName = std::move(music);
  forLoad = std::move(borrowedAtlases);
  // The order of this list is the play order. Each scene gets a callback from endSceneCallBack,
  // through which its end reaches this cutscene.
  for (const auto& [levelId, className] : sceneNames)
    scenes.push_back(AssetsImporter::getClass<SceneMaker>(cinematicClassName(levelId, className))(endSceneCallBack()));
  if (scaleToScreen) fitToScreen();
}

Pack0Level0::Pack0Level0(std::function<void()> completeCallBack, bool scaleToScreen)
    : CinematicDefinition(std::move(completeCallBack), scaleToScreen, "cinematico_1_inicio_comprimido", {},
                          scenesOf("Pack0Level0", 5)) {}

Pack1Level0::Pack1Level0(std::function<void()> completeCallBack, bool scaleToScreen)
    : CinematicDefinition(std::move(completeCallBack), scaleToScreen, "cinematico_1_final_comprimido", {},
                          scenesOf("Pack1Level0", 3)) {}

namespace {
// Gives seven scenes, Pack1Level0's three first. Each keeps its own level id, so the borrowed ones
// read that package's table and atlas, which is why the constructor below also names Pack1Level0
// as an atlas to load.
std::vector<std::pair<std::string, std::string>> pack2Scenes() {
  auto names = scenesOf("Pack1Level0", 3);
  for (auto& own : scenesOf("Pack2Level0", 4)) names.push_back(std::move(own));
  return names;
}
}  // namespace

Pack2Level0::Pack2Level0(std::function<void()> completeCallBack, bool scaleToScreen)
    : CinematicDefinition(std::move(completeCallBack), scaleToScreen, "cinematico_2_final_comprimido", {"Pack1Level0"},
                          pack2Scenes()) {}

Pack3Level4::Pack3Level4(std::function<void()> completeCallBack, bool scaleToScreen)
    : CinematicDefinition(std::move(completeCallBack), scaleToScreen, "cinematico_2_final_comprimido", {},
                          scenesOf("Pack3Level4", 4)) {}

}  // namespace moravels
