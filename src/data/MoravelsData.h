#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/Level.h"
#include "data/SharedObjectData.h"
#include "packsInfo/LevelInfo.h"

namespace moravels {

// The player's settings and level progress, record "Moravels_Data". Every
// change is written through before the call returns.
class MoravelsData : public SharedObjectData {
 public:
  static constexpr int version = 3;
  static constexpr const char* DATA_NAME = "Moravels_Data";

  // Makes the single instance on first use and checks the record on every call.
  static MoravelsData& instance();
  // Forgets the instance (tests; the record store keeps the open record).
  static void resetInstance();

  bool isMusicActive();
  void setMusicActive(bool value);
  bool isFXActive();
  void setFXActive(bool value);
  double volume();
  void setVolume(double value);
  std::string selectedLanguage();
  void setSelectedLanguage(const std::string& value);

  bool atomicCheckAndSetFirstTimeInPack(const std::string& packId);
  void setFirstTimeInPack(const std::string& packId, bool value);

  bool isActive(const std::string& lvlId);
  bool isLvlComplete(const std::string& lvlId);
  void setLvlComplete(const std::string& lvlId, bool value);
  bool isLvlKeyTaken(const std::string& lvlId);
  void setLvlKeyTaken(const std::string& lvlId, bool value);
  bool isLvlCompleteOnTime(const std::string& lvlId);
  void setLvlCompleteOnTime(const std::string& lvlId, bool value);
  double LvlBestTime(const std::string& lvlId);
  void setLvlBestTime(const std::string& lvlId, double value);
  int LvlWinCount(const std::string& lvlId);
  int LvlLostCount(const std::string& lvlId);
  void addLvlWinCount(const std::string& lvlId, std::int32_t valueToAdd);
  void addLvlLostCount(const std::string& lvlId, std::int32_t valueToAdd);

  // Over the listed packs; "" means every one, an unknown id gives 0.
  int getCompleteLevelsCount(const std::string& packId = "");
  int getKeyTakenLevelsCount(const std::string& packId = "");
  int getCompleteOnTimeLevelsCount(const std::string& packId = "");
  int getLvlCount(const std::string& packId = "", bool includeCinematics = true);

  void createEmptyData() override;
  void resetOnlyGameData();

 protected:
  MoravelsData();

  void checkData() override;
  std::string validate(const platform::RecordData& stored) const override;

  void createAndUpdateLevels();
  void createLevel(const std::string& id, const std::string& requiredId, bool cinematic, const std::string& packId);
  bool existLevel(const std::string& lvlId);

 private:
  std::optional<Level> readLevel(const std::string& lvlId);
  // Reads the level, applies the change and stores it; false for an id
  // without a record.
  bool changeLevel(const std::string& lvlId, const std::function<void(Level&)>& change);
  void changeLevelAndSave(const std::string& lvlId, const std::function<void(Level&)>& change);
  bool hasLevelFlag(const std::string& lvlId, std::int32_t mask);
  void setLevelFlag(const std::string& lvlId, std::int32_t mask, bool value);
  // The catalogue's records and required ids; true when anything changed.
  bool updateLevels();
  void migrate();
  int countLevels(const std::string& packId, const std::function<bool(const LevelInfo&)>& counts);

  bool mLevelsUpdatedThisRun = false;
};

}  // namespace moravels
