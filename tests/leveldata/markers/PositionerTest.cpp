/*
 * Checks that level markers turn their properties into what a level file stores: a full class
 * name, a JSON params text and a grid cell. The tests set fields on a marker, call params(),
 * className(), column() or row(), and compare the result. The last test closes the loop by writing
 * two markers into level XML and reading them back through LevelDescription, so a change to the
 * format on either side shows up here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "display/irregularTilemap/LevelDescription.h"
#include "display/irregularTilemap/utils/EnemyPositioner.h"
#include "display/irregularTilemap/utils/EntityPositioner.h"
#include "display/irregularTilemap/utils/MapObjectsPositioner.h"
#include "display/irregularTilemap/utils/MoravelPositioner.h"
#include "display/irregularTilemap/utils/PushablePositioner.h"

using nlohmann::json;
using namespace moravels;

namespace {
// Takes base by value, so the caller's object stays as it was and can be reused for the next kind.
// Keys in extra are added, or replace those of the same name.
json with(json base, const json& extra) {
  base.update(extra);
  return base;
}
}  // namespace

TEST(Positioners, DefaultParamsAndClassNameOfEachKind) {
  struct Case {
    // Hands the marker back as the base type, so the checks below also show that className() and
    // params() give the derived kind's result through a base pointer.
    std::function<std::unique_ptr<EntityPositioner>()> make;
    const char* frameName;
    const char* className;
    json params;
  };
  const json base = {{"standing", nullptr}, {"facing", "Right"}, {"id", nullptr}};
  const Case cases[] = {
      {[] { return std::make_unique<EntityPositioner>(); }, "Thing", "kestrova.moravels.entities.Thing", base},
      {[] { return std::make_unique<MoravelPositioner>(); }, "Gurdok", "kestrova.moravels.entities.moravels.Gurdok",
       with(base, {{"focused", false}})},
      {[] { return std::make_unique<EnemyPositioner>(); }, "Wasp", "kestrova.moravels.entities.enemies.Wasp",
       with(base, {{"doPatrol", true}, {"moveX", 0}, {"moveY", 0}, {"waitTime", 0}})},
      {[] { return std::make_unique<MapObjectsPositioner>(); }, "Lever", "kestrova.moravels.entities.map_objects.Lever",
       with(base,
            {{"isActive", false}, {"activateByCollision", false}, {"doOnlyOnce", false}, {"idsToControl", nullptr}})},
      {[] { return std::make_unique<PushablePositioner>(); }, "Cuete", "kestrova.moravels.entities.pushables.Cuete",
       with(base, {{"isPrize", false}, {"explosions", 0}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    auto marker = c.make();
    marker->setFrameName(c.frameName);
    EXPECT_EQ(marker->frameName(), c.frameName);
    EXPECT_EQ(marker->className(), c.className);
    // Compares parsed JSON, so key order and spacing don't matter, but a missing or an additional
    // key fails the case.
    EXPECT_EQ(json::parse(marker->params()), c.params);
  }
}

TEST(Positioners, SetPropertiesAreWritten) {
  MapObjectsPositioner lever;
  lever.facingLeft = true;
  lever.standing = "roof";
  lever.id = "lever1";
  lever.isActive = true;
  lever.idsToControl = "door1,fire2";
  const json params = json::parse(lever.params());
  // The flag is a bool on the marker but is written as the word "Left" or "Right".
  EXPECT_EQ(params.at("facing"), "Left");
  EXPECT_EQ(params.at("standing"), "roof");
  EXPECT_EQ(params.at("id"), "lever1");
  EXPECT_EQ(params.at("isActive"), true);
  EXPECT_EQ(params.at("idsToControl"), "door1,fire2");

  EnemyPositioner scorpion;
  scorpion.doPatrol = false;
  scorpion.moveX = -3;
  scorpion.moveY = 2;
  const json enemy = json::parse(scorpion.params());
  EXPECT_EQ(enemy.at("doPatrol"), false);
  EXPECT_EQ(enemy.at("moveX"), -3);
  EXPECT_EQ(enemy.at("moveY"), 2);
  // Not set above: a property left alone is still written, with its default.
  EXPECT_EQ(enemy.at("waitTime"), 0);

  PushablePositioner apple;
  apple.isPrize = true;
  apple.explosions = 2;
  EXPECT_EQ(json::parse(apple.params()).at("isPrize"), true);
  EXPECT_EQ(json::parse(apple.params()).at("explosions"), 2);

  MoravelPositioner yelba;
  yelba.focused = true;
  EXPECT_EQ(json::parse(yelba.params()).at("focused"), true);
}

TEST(Positioners, TheNearestCellRoundsHalvesUp) {
  const std::pair<double, int> cases[] = {{0, 0},  {9.9, 0}, {10, 1},     {29.9, 1},
                                          {30, 2}, {-10, 0}, {-10.1, -1}, {-30, -1}};
  for (auto [position, cell] : cases) {
    EntityPositioner marker;
    marker.x = position;
    // Doubled to go with the cell height of 40, so the row must equal the column: 10 / 20 and 20 /
    // 40 are both one half.
    marker.y = position * 2;
    EXPECT_EQ(marker.column(20), cell) << position;
    EXPECT_EQ(marker.row(40), cell) << position;
  }
}

TEST(Positioners, ALevelFileCarriesWhatTheMarkersWrite) {
  MoravelPositioner brixo;
  brixo.setFrameName("Brixo");
  brixo.standing = "leftwall";
  MapObjectsPositioner key;
  key.setFrameName("Goal");
  key.id = "k";

  // The params are JSON full of double quotes, which would end the XML attribute early. The XML
  // parser turns &quot; back into a quote before the JSON is read.
  auto attribute = [](const std::string& text) {
    std::string out;
    for (char ch : text) out += ch == '"' ? std::string("&quot;") : std::string(1, ch);
    return out;
  };
  std::string entities;
  // The casts give both list elements one pointer type; without them the list type could not be
  // deduced.
  for (const EntityPositioner* m :
       {static_cast<const EntityPositioner*>(&brixo), static_cast<const EntityPositioner*>(&key)}) {
    entities += "<entity className=\"" + m->className() + "\" params=\"" + attribute(m->params()) +
                "\" column=\"0\" row=\"0\"/>";
  }
  const std::string text = R"(<LevelInfo><data gridModuleSize="20"/><box_0 width="20" height="20" scale="1"/>)"
                           R"(<box_1_2_3_4 columns="1" rows="1" width="20" height="20"/><grid><tile/></grid>)"
                           "<entities>" +
                           entities + "</entities></LevelInfo>";
  const auto level = LevelDescription::fromText(text, "m.xml", [](const std::string& name) {
    // The key marker must produce exactly KEY_CLASS_NAME, or this check refuses its entity.
    return name == "kestrova.moravels.entities.moravels.Brixo" || name == LevelDescription::KEY_CLASS_NAME;
  });
  ASSERT_EQ(level.entities.size(), 2u);
  EXPECT_EQ(level.entities[0].params, json::parse(brixo.params()));
  EXPECT_EQ(level.entities[1].params.at("id"), "k");
}
