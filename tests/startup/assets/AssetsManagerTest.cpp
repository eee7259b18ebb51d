// The asset loader on small application folders of its own.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "../StartupFixture.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/loader/LoaderQueue.h"
#include "platform/runtime/FolderPath.h"
#include "utils/SoundObject.h"

using namespace moravels;

namespace {

namespace fs = std::filesystem;

// Gives each test an empty application folder inside the temporary data folder and records the
// loader's completion events in order. Tests write files with write() or page(), start a load,
// pump the queue and then look into the managers.
class Loader : public startup_testing::StartupWorld {
 protected:
  // The base set-up must come first: it points the application folder at the real game, and the
  // call here then replaces that with the test's own folder.
  void SetUp() override {
    StartupWorld::SetUp();
    app = data.path / "app";
    fs::create_directories(app);
    platform::setApplicationFolder(app);
    // The lambda copies the pointer e, which stays valid after the loop because it points at a
    // string literal.
    for (const char* e : {"working_complete", "texts_complete", "interface_complete", "sounds_complete",
                          "idle_complete", "entities_complete"})
      AssetsManager::instance().dispatcher.addEventListener(e, [this, e](platform::Event&) { events.push_back(e); });
  }
  // Creates missing parent folders and writes in binary mode, so the bytes reach the disk
  // unchanged.
  void write(const std::string& path, const std::string& bytes) {
    fs::create_directories((app / path).parent_path());
    std::ofstream(app / path, std::ios::binary) << bytes;
  }
  // Makes a picture and its matching description. For "interfaz_1" these are interfaz_1.png and
  // interfaz_1.xml, with one 8x8 region called "interfaz_1_img"; rootAttrs goes into the root
  // element as it is.
  void page(const std::string& folder, const std::string& name, const std::string& rootAttrs = "") {
    fs::create_directories(app / folder);
    platform::Bitmap(8, 8, false, 0xFF336699).encodePng((app / folder / (name + ".png")).string());
    write(folder + "/" + name + ".xml", "<TextureAtlas imagePath=\"" + name + ".png\" " + rootAttrs +
                                            "><SubTexture name=\"" + name +
                                            "_img\" x=\"0\" y=\"0\" width=\"8\" "
                                            "height=\"8\"/></TextureAtlas>");
  }
  // Gives up silently after 200 pumps, so callers check heard() afterwards. It returns at once if
  // the event is already in the list, so a test that loads twice has to clear events or wait for
  // another name.
  void pumpUntil(const std::string& event) {
    for (int i = 0; i < 200 && std::find(events.begin(), events.end(), event) == events.end(); ++i)
      platform::LoaderQueue::pumpAll();
  }
  bool heard(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

  fs::path app;
  std::vector<std::string> events;
};

TEST(AssetNaming, FileAtlasAndDescriptionNames) {
  EXPECT_EQ(AssetsManager::baseName("interfaz_0.png"), "interfaz_0");
  // The name ends at the first point, so "a.b.png" gives "a" and not "a.b".
  EXPECT_EQ(AssetsManager::baseName("a.b.png"), "a");
  EXPECT_EQ(AssetsManager::atlasNameOf("interfaz_0"), "interfaz");
  // Only the part after the last underscore is dropped as the page number; a name with no
  // underscore gives an empty atlas name.
  EXPECT_EQ(AssetsManager::atlasNameOf("Pack0Level0_scene_1"), "Pack0Level0_scene");
  EXPECT_EQ(AssetsManager::atlasNameOf("logo"), "");
  // The cut is made in the file name, not at a point of a folder.
  EXPECT_EQ(AssetsManager::descriptionPathOf("cine.matics/Pack0Level0_0.png"), "cine.matics/Pack0Level0_0.xml");
  EXPECT_EQ(AssetsManager::descriptionPathOf("interface/screens_1.x.png"), "interface/screens_1.xml");
}

TEST(AssetNaming, OnlyTheExactTrueMarksASequenceAtlas) {
  struct Case {
    const char* root;
    bool sequence;
  };
  // The value is compared exactly: another case, a leading space or "1" all count as not a
  // sequence.
  for (Case c : {Case{"<TextureAtlas isSequence=\"true\"/>", true}, Case{"<TextureAtlas isSequence=\"True\"/>", false},
                 Case{"<TextureAtlas isSequence=\" true\"/>", false}, Case{"<TextureAtlas isSequence=\"1\"/>", false},
                 Case{"<TextureAtlas/>", false}}) {
    pugi::xml_document doc;
    doc.load_string(c.root);
    EXPECT_EQ(AssetsManager::isSequenceDescription(doc), c.sequence) << c.root;
  }
}

TEST_F(Loader, PagesArePairedAndRoutedByTheirDescription) {
  page("interface", "interfaz_0");
  page("interface", "interfaz_1");
  page("interface", "anim_0", "isSequence=\"true\"");
  page("interface", "plain");
  // A picture with no description beside it; the last check shows that it does not become a
  // texture.
  platform::Bitmap(4, 4, false, 0xFFFFFFFF).encodePng((app / "interface/working.png").string());
  AssetsManager::instance().loadInterface();
  pumpUntil("interface_complete");
  ASSERT_TRUE(heard("interface_complete"));
  ASSERT_TRUE(TextureManager::getAtlas("interfaz"));
  // interfaz_0 and interfaz_1 both reduce to "interfaz", so their single regions end up together
  // in one atlas.
  EXPECT_EQ(TextureManager::getAtlas("interfaz")->length(), 2);
  EXPECT_TRUE(TextureManager::getAtlas("interfaz")->getTexture("interfaz_1_img"));
  EXPECT_TRUE(SequenceManager::getAtlas("anim"));
  EXPECT_FALSE(TextureManager::getAtlas("anim"));
  EXPECT_TRUE(TextureManager::getAtlas(""));  // a page name without "_"
  EXPECT_FALSE(TextureManager::getTexture("working"));
}

TEST_F(Loader, ABadPageIsLoggedAndSkippedAndTheLoadStillCompletes) {
  page("entities", "entities_0", "isSequence=\"true\"");
  write("entities/entities_1.png", "not a picture");
  write("entities/entities_1.xml", "<TextureAtlas/>");
  // entities_2 gets a picture but no XML, while entities_1 has an XML but bytes that do not
  // decode.
  platform::Bitmap(4, 4).encodePng((app / "entities/entities_2.png").string());
  write("entities/entities_3.png", "");               // its description is not a description
  write("entities/entities_3.xml", "<NotAnAtlas/>");  // no description
  AssetsManager::instance().loadEntities();
  // Checked before any pumping, so this event has to be sent during the loadEntities() call
  // itself.
  EXPECT_TRUE(heard("idle_complete"));
  // The flag is sampled inside the listener, because reading it after the pump would not show that
  // it was set before the event went out.
  bool readyWhenHeard = false;
  AssetsManager::instance().dispatcher.addEventListener(
      "entities_complete", [&](platform::Event&) { readyWhenHeard = AssetsManager::instance().entitiesReady; });
  pumpUntil("entities_complete");
  EXPECT_TRUE(readyWhenHeard);
  // Of the four pages only entities_0 is usable, and its one region is what remains.
  EXPECT_EQ(SequenceManager::getAtlas("entities")->length(), 1);
  EXPECT_GE(data.errors.size(), 2u);
}

TEST_F(Loader, LoadsWithNothingToReadCompleteToo) {
  // With no folder to list, completion arrives within the call, so no pump is needed before the
  // check.
  AssetsManager::instance().loadSounds_FX();  // no folder at all
  EXPECT_TRUE(heard("sounds_complete"));
  AssetsManager::instance().loadXMLTexts();
  AssetsManager::instance().loadWorking();
  AssetsManager::instance().loadInterface();
  // Waits only for the load started last; the loop below then requires that the two started before
  // it have finished as well.
  pumpUntil("interface_complete");
  for (const char* e : {"texts_complete", "working_complete", "interface_complete"}) EXPECT_TRUE(heard(e)) << e;
  EXPECT_FALSE(data.errors.empty());
}

TEST_F(Loader, SoundAliasesPointOnlyAtSoundsThatExist) {
  struct Case {
    std::vector<std::string> files;
    bool tolboAlias, brixoAlias;
  };
  // The three cases are no file, only the Tolbo source and only the Brixo source. Each alias must
  // appear with its own source and stay absent otherwise.
  for (const Case& c :
       {Case{{}, false, false}, Case{{"actionUnableTolbo"}, true, false}, Case{{"bridgeUnableBrixo"}, false, true}}) {
    // Sounds, files and events all outlive a pass of the loop. An old "sounds_complete" would end
    // pumpUntil() before the new load had run.
    SoundManager::clear();
    fs::remove_all(app / "sounds");
    fs::create_directories(app / "sounds/FX");
    for (const auto& f : c.files) write("sounds/FX/" + f + ".mp3", "x");
    events.clear();
    AssetsManager::instance().loadSounds_FX();
    pumpUntil("sounds_complete");
    ASSERT_TRUE(heard("sounds_complete"));
    EXPECT_EQ(SoundManager::existSound("climbUnableTolbo"), c.tolboAlias);
    EXPECT_EQ(SoundManager::existSound("climbUnableBrixo"), c.brixoAlias);
    if (c.tolboAlias) {
      // The Tolbo alias is the very same object as its source, so the delay of 200 is shared by
      // both names.
      EXPECT_EQ(SoundManager::getSoundByName("climbUnableTolbo"), SoundManager::getSoundByName("actionUnableTolbo"));
      EXPECT_EQ(SoundManager::getSoundByName("climbUnableTolbo")->delay, 200);
    }
    if (c.brixoAlias) {
      // The Brixo alias is a separate object, so its delay of 320 belongs to the alias alone.
      EXPECT_NE(SoundManager::getSoundByName("climbUnableBrixo"), SoundManager::getSoundByName("bridgeUnableBrixo"));
      EXPECT_EQ(SoundManager::getSoundByName("climbUnableBrixo")->delay, 320);
    }
  }
}

TEST_F(Loader, ASoundOfItsOwnAndAnUnreadableOneKeepTheChainGoing) {
  write("sounds/FX/bridgeUnableBrixo.mp3", "x");
  write("sounds/FX/climbUnableBrixo.mp3", "x");
  write("sounds/FX/MainTheme.mp3", "x");
  // A folder with a sound's name: it carries the right extension, but opening it as a file fails.
  fs::create_directories(app / "sounds/FX/broken.mp3");  // cannot be read as a file
  AssetsManager::instance().loadSounds_FX();
  pumpUntil("sounds_complete");
  ASSERT_TRUE(heard("sounds_complete"));
  // A real climbUnableBrixo file wins over the alias made from bridgeUnableBrixo, which would have
  // shown a delay of 320.
  EXPECT_EQ(SoundManager::getSoundByName("climbUnableBrixo")->delay, 0);
  EXPECT_TRUE(SoundManager::getSoundByName("MainTheme")->isLoop);
  EXPECT_FALSE(SoundManager::existSound("broken"));
}

TEST_F(Loader, StopAllDropsTheOldGenerationsCompletions) {
  page("interface", "interfaz_0");
  AssetsManager::instance().loadInterface();
  // stopAll() raises this number by one, which separates loads started before it from later ones.
  const int before = AssetsManager::version;
  AssetsManager::instance().stopAll();
  EXPECT_EQ(AssetsManager::version, before + 1);
  // Pumps a fixed number of times, since there is no event to wait for: the stopped load must
  // neither report completion nor leave an atlas.
  for (int i = 0; i < 20; ++i) platform::LoaderQueue::pumpAll();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(TextureManager::getAtlas("interfaz"));
  // The next load runs under the new generation and completes.
  AssetsManager::instance().dispatcher.addEventListener("interface_complete",
                                                        [this](platform::Event&) { events.push_back("again"); });
  AssetsManager::instance().loadInterface();
  pumpUntil("again");
  EXPECT_TRUE(heard("again"));
  EXPECT_TRUE(TextureManager::getAtlas("interfaz"));
}

TEST_F(Loader, PathsStayInsideTheApplicationFolder) {
  auto& assets = AssetsManager::instance();
  EXPECT_EQ(assets.getURLFromFile("levels/L1_info.xml"), "levels/L1_info.xml");
  EXPECT_THROW(assets.getURLFromFile("/etc/passwd"), platform::FileError);
  // The first ".." only leads back to the application folder; the second would leave it, so the
  // path is refused.
  EXPECT_THROW(assets.getURLFromFile("levels/../../x"), platform::FileError);
  write("cinematics/Pack0Level0_0.png", "x");
  write("cinematics/Pack0Level0_0.xml", "x");
  write("cinematics/Pack1Level0_0.png", "x");
  // The pattern picks the two Pack0Level0 files and leaves out Pack1Level0. The picture is
  // expected before the description, and the size is asserted first because the checks below index
  // into the result.
  auto found = assets.getURLsWithPattern("cinematics", "Pack0Level0");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].url, "cinematics/Pack0Level0_0.png");
  // The extension comes without its point, and the name comes without the extension.
  EXPECT_EQ(found[1].extension, "xml");
  EXPECT_EQ(found[1].name, "Pack0Level0_0");
}

}  // namespace
