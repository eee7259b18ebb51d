#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "HeadlessSetup.h"
#include "data/MoravelsData.h"
#include "packsInfo/PacksInfo.h"
#include "tests/data/TempDataFolder.h"
#include "utils/MultilangString.h"

namespace testing_data {

// A clean record store and progress facade around each test.
class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() { moravels::headless::resetGameStatics(); }
  ~ProgressTest() override { moravels::headless::resetGameStatics(); }

  moravels::MoravelsData& data() { return moravels::MoravelsData::instance(); }

  // A new run: the record is read from storage again.
  void restart() {
    moravels::MoravelsData::resetInstance();
    folder.restart();
  }

  platform::RecordData stored() { return platform::RecordData::parse(folder.read("Moravels_Data.json")); }

  // Level ids of the listed packs for which `test` holds.
  template <class Test>
  std::set<std::string> entriesWhere(Test test) {
    std::set<std::string> ids;
    for (const auto& pack : moravels::PacksInfo::packs())
      for (const auto& entry : pack->levelsInfo)
        if (test(entry->levelId)) ids.insert(entry->levelId);
    return ids;
  }

  TempDataFolder folder;
};

}  // namespace testing_data
