/*
 * Tests the table that turns full class names into functions that make objects. registerClass()
 * stores a maker under a name together with its signature, and getClass() hands that maker back
 * for the caller to run, or throws ClassNotRegisteredError when the name or the signature does not
 * fit. The known names are a fixed list; unregisteredClassNames() tells which of them still lack a
 * maker. Makers are shared by the whole process, so the fixture clears them before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/AssetsImporter.h"

using moravels::AssetsImporter;
using moravels::ClassNotRegisteredError;

namespace {

// Carries the name it was registered under, so a test can tell which maker ran.
struct Made {
  std::string name;
};
using Maker = std::shared_ptr<Made>();

// Keeps both arguments of its maker, so a test can see that they arrived unchanged.
struct Cutscene {
  std::function<void()> onComplete;
  bool scaleToScreen;
};
using CutsceneMaker = std::shared_ptr<Cutscene>(std::function<void()>, bool);

class Registry : public ::testing::Test {
 protected:
  Registry() { AssetsImporter::reset(); }
  ~Registry() override { AssetsImporter::reset(); }

  static void registerAll() {
    // Each maker copies its name, since it is called after this loop has ended.
    for (const auto& name : AssetsImporter::knownClassNames())
      AssetsImporter::registerClass<Maker>(name, [name] { return std::make_shared<Made>(Made{name}); });
  }
};

}  // namespace

TEST_F(Registry, TheTableNamesEveryCreatableClass) {
  const auto& names = AssetsImporter::knownClassNames();
  EXPECT_EQ(names.size(), 53u);
  // A set drops repeats, so equal sizes mean that no name is listed twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());

  std::map<std::string, int> perPackage;
  // Cuts at the last dot: "kestrova.moravels.entities.enemies.Pig" counts for
  // "kestrova.moravels.entities.enemies". The expected counts, 21 + 5 + 3 + 20 and four single
  // cutscenes, add up to 53.
  for (const auto& name : names) ++perPackage[name.substr(0, name.rfind('.'))];
  const std::map<std::string, int> expected{
      {"kestrova.moravels.entities.pushables", 21},
      {"kestrova.moravels.entities.moravels", 5},
      {"kestrova.moravels.entities.enemies", 3},
      {"kestrova.moravels.entities.map_objects", 20},
      {"kestrova.moravels.screens.cinematics.pack0level0", 1},
      {"kestrova.moravels.screens.cinematics.pack1level0", 1},
      {"kestrova.moravels.screens.cinematics.pack2level0", 1},
      {"kestrova.moravels.screens.cinematics.pack3level4", 1},
  };
  EXPECT_EQ(perPackage, expected);

  const std::set<std::string> all(names.begin(), names.end());
  for (const char* name :
       {"kestrova.moravels.entities.moravels.Yelba", "kestrova.moravels.entities.pushables.Cuete",
        "kestrova.moravels.entities.pushables.Paint2", "kestrova.moravels.entities.map_objects.Helpyelbajump",
        "kestrova.moravels.entities.map_objects.FloorButton", "kestrova.moravels.entities.enemies.Pig",
        "kestrova.moravels.screens.cinematics.pack3level4.Pack3Level4"}) {
    EXPECT_TRUE(all.count(name)) << name;
  }
}

TEST_F(Registry, LookupIsByTheExactFullName) {
  registerAll();
  EXPECT_TRUE(AssetsImporter::unregisteredClassNames().empty());
  // getClass() only finds the maker; the last pair of brackets runs it.
  auto made = AssetsImporter::getClass<Maker>("kestrova.moravels.entities.moravels.Gurdok")();
  EXPECT_EQ(made->name, "kestrova.moravels.entities.moravels.Gurdok");

  // Near misses: other letter case, the bare class name and a package left out. None may be
  // matched loosely.
  for (const char* name : {"kestrova.moravels.entities.moravels.gurdok", "Gurdok", "kestrova.moravels.entities.Gurdok",
                           "Kestrova.moravels.entities.moravels.Gurdok", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(AssetsImporter::isRegistered(name));
    // Caught by hand because the message is checked too: it has to repeat the name asked for.
    try {
      AssetsImporter::getClass<Maker>(name);
      ADD_FAILURE() << "found";
    } catch (const ClassNotRegisteredError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("not registered: ") + name), std::string::npos);
    }
  }
}

TEST_F(Registry, CutscenesAreMadeWithTheirCallbackAndScaleFlag) {
  const std::string id = "Pack0Level0";
  std::string lower = id;
  // The cast matters because tolower() is undefined for negative values, which a plain char can
  // hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The package part is the id in small letters, the class part the id itself:
  // "pack0level0.Pack0Level0".
  const std::string fullName = "kestrova.moravels.screens.cinematics." + lower + "." + id;
  AssetsImporter::registerClass<CutsceneMaker>(fullName, [](std::function<void()> done, bool scale) {
    return std::make_shared<Cutscene>(Cutscene{std::move(done), scale});
  });
  // 53 known names less this one leaves 52, which also shows that the name built above is in the
  // list.
  EXPECT_EQ(AssetsImporter::unregisteredClassNames().size(), 52u);

  bool completed = false;
  auto cutscene = AssetsImporter::getClass<CutsceneMaker>(fullName)([&] { completed = true; }, true);
  EXPECT_TRUE(cutscene->scaleToScreen);
  cutscene->onComplete();
  EXPECT_TRUE(completed);
  // Asking with another signature names the class instead of misusing the maker.
  EXPECT_THROW(AssetsImporter::getClass<Maker>(fullName), ClassNotRegisteredError);
}
