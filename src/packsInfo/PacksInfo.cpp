/*
 * Builds the fixed packs and hands out shared pointers to them. Each pack is a function-local
 * static, made at its first call and kept, so a consecutive number written through one holder is
 * seen by all. The listed packs come from tables through makePack, pack3 mostly from a loop.
 * findPack searches only the listed packs, while resetConsecutive covers all four.
 */
#include "packsInfo/PacksInfo.h"

#include <utility>

namespace moravels {

namespace {

// One table row. It has no index field, because its position supplies that.
struct Entry {
  const char* id;
  unsigned time;
  bool cinematic;
};

// The index comes from the row's position and the pack id from the listing pack, not from the
// level's own name: "Pack3Level6", second row of pack0, gets index 1 and pack id "Pack0".
// Inserting a row therefore shifts the index of every row after it.
std::shared_ptr<PackInfo> makePack(int index, const std::string& packId, std::initializer_list<Entry> entries) {
  std::vector<std::shared_ptr<LevelInfo>> list;
  unsigned i = 0;
  for (const Entry& e : entries) list.push_back(std::make_shared<LevelInfo>(e.id, i++, e.time, e.cinematic, packId));
  return std::make_shared<PackInfo>(index, packId, std::move(list));
}

std::shared_ptr<PackInfo> buildPack3() {
  // Its entries carry the pack id "Pack2", as they always have.
  std::vector<std::shared_ptr<LevelInfo>> list;
  list.push_back(std::make_shared<LevelInfo>("Pack3Level0", 0, 0, true, "Pack2"));
  list.push_back(std::make_shared<LevelInfo>("Pack3Level1", 1, 11, false, "Pack2"));
  // Here the index does equal the number in the id. With the two entries above, the list runs from
  // index 0 to 14: a cutscene, one level of 11 seconds and thirteen of 22.
  for (unsigned i = 2; i <= 14; ++i)
    list.push_back(std::make_shared<LevelInfo>("Pack3Level" + std::to_string(i), i, 22, false, "Pack2"));
  return std::make_shared<PackInfo>(3, "Pack3", std::move(list));
}

}  // namespace

const std::shared_ptr<PackInfo>& PacksInfo::pack0() {
  // Seventeen rows: a cutscene at each end and fifteen playable levels between, so
  // updateConsecutive gives the last level and the closing cutscene both 15.
  static const std::shared_ptr<PackInfo> pack = makePack(0, "Pack0",
                                                         {{"Pack0Level0", 0, true},
                                                          {"Pack3Level6", 180, false},
                                                          {"Pack3Level7", 160, false},
                                                          {"Pack3Level8", 120, false},
                                                          {"Pack3Level9", 120, false},
                                                          {"Pack3Level10", 120, false},
                                                          {"Pack0Level3", 120, false},
                                                          {"Pack0Level4", 65, false},
                                                          {"Pack0Level5", 70, false},
                                                          {"Pack0Level6", 85, false},
                                                          {"Pack0Level7", 90, false},
                                                          {"Pack0Level8", 110, false},
                                                          {"Pack0Level9", 125, false},
                                                          {"Pack0Level10", 150, false},
                                                          {"Pack0Level11", 165, false},
                                                          {"Pack0Level12", 210, false},
                                                          {"Pack1Level0", 0, true}});
  return pack;
}

const std::shared_ptr<PackInfo>& PacksInfo::pack1() {
  // Thirty-two rows, thirty of them playable. An id may also occur in another pack as a separate
  // LevelInfo with its own data: "Pack3Level1" has 120 seconds here and 11 in pack3, and
  // "Pack3Level4" is a cutscene here but a playable level there. Look an entry up by pack as well
  // as by id.
  static const std::shared_ptr<PackInfo> pack =
      makePack(1, "Pack1", {{"Pack2Level0", 0, true},     {"Pack1Level1", 80, false},   {"Pack1Level2", 150, false},
                            {"Pack1Level3", 170, false},  {"Pack1Level4", 110, false},  {"Pack1Level5", 130, false},
                            {"Pack1Level6", 165, false},  {"Pack1Level7", 270, false},  {"Pack1Level8", 120, false},
                            {"Pack1Level9", 80, false},   {"Pack1Level10", 90, false},  {"Pack1Level11", 240, false},
                            {"Pack1Level12", 150, false}, {"Pack1Level13", 100, false}, {"Pack2Level1", 75, false},
                            {"Pack2Level2", 140, false},  {"Pack2Level3", 70, false},   {"Pack2Level4", 160, false},
                            {"Pack2Level5", 40, false},   {"Pack2Level6", 170, false},  {"Pack2Level7", 71, false},
                            {"Pack2Level8", 115, false},  {"Pack2Level9", 170, false},  {"Pack2Level10", 130, false},
                            {"Pack2Level11", 90, false},  {"Pack2Level12", 110, false}, {"Pack2Level13", 60, false},
                            {"Pack2Level14", 85, false},  {"Pack3Level1", 120, false},  {"Pack3Level2", 95, false},
                            {"Pack3Level3", 250, false},  {"Pack3Level4", 0, true}});
  return pack;
}

const std::shared_ptr<PackInfo>& PacksInfo::pack2() {
  // Empty but not null, so loops over its entries simply do nothing.
  static const std::shared_ptr<PackInfo> pack =
      std::make_shared<PackInfo>(2, "Pack2", std::vector<std::shared_ptr<LevelInfo>>{});
  return pack;
}

const std::shared_ptr<PackInfo>& PacksInfo::pack3() {
  static const std::shared_ptr<PackInfo> pack = buildPack3();
  return pack;
}

const std::vector<std::shared_ptr<PackInfo>>& PacksInfo::packs() {
  // The vector holds the same pack objects as pack0() and pack1(), not copies of their entries.
  static const std::vector<std::shared_ptr<PackInfo>> listed{pack0(), pack1()};
  return listed;
}

// "Pack2" and "Pack3" give null although those packs exist, so callers must be ready for null even
// with an id taken from a LevelInfo of pack3.
std::shared_ptr<PackInfo> PacksInfo::findPack(const std::string& packId) {
  for (const auto& pack : packs())
    if (pack->packId == packId) return pack;
  return nullptr;
}

void PacksInfo::resetConsecutive() {
  // Naming all four builds any pack not made yet. The unlisted ones are included because their
  // entries can be numbered too.
  for (const auto& pack : {pack0(), pack1(), pack2(), pack3()})
    for (const auto& entry : pack->levelsInfo) entry->consecutive = 0;
}

}  // namespace moravels
