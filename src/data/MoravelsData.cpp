/*
 * Keeps settings and level progress in one stored record, while the catalogue in PacksInfo decides
 * which levels get an entry. Every instance() call runs checkData, which creates a missing record,
 * migrates an older one, or once per instance brings the entries in line with the catalogue. Level
 * setters read an entry into a Level, change that copy, write it back and save. The counts walk
 * the catalogue and look up each level's entry.
 */
#include "data/MoravelsData.h"

#include "data/RecordTypes.h"
#include "packsInfo/PacksInfo.h"
#include "utils/MultilangString.h"

namespace moravels {

using platform::RecordData;
using namespace recordtypes;

namespace {

std::unique_ptr<MoravelsData>& instanceSlot() {
  static std::unique_ptr<MoravelsData> slot;
  return slot;
}

// Adds as unsigned, because signed overflow would be undefined behaviour. The sum wraps instead:
// 2147483647 + 1 gives -2147483648.
std::int32_t addInt32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

MoravelsData::MoravelsData() : SharedObjectData(DATA_NAME) {}

MoravelsData& MoravelsData::instance() {
  auto& slot = instanceSlot();
  // The constructor is protected, so std::make_unique could not call it.
  if (!slot) slot.reset(new MoravelsData());
  slot->checkData();
  return *slot;
}

void MoravelsData::resetInstance() { instanceSlot().reset(); }

// ---- record checks ------------------------------------------------------

void MoravelsData::checkData() {
  RecordData& d = data();
  if (!d.contains("exist")) {
    createEmptyData();
    // createEmptyData has already run updateLevels, as migrate does in the next branch, so the
    // catalogue pass at the end need not repeat it.
    mLevelsUpdatedThisRun = true;
    return;
  }
  // A missing or non-numeric version reads as 0, so such a record counts as old and is migrated.
  double storedVersion = readNumber(d, "version", 0);
  if (storedVersion < version) {
    migrate();
    mLevelsUpdatedThisRun = true;
    return;
  }
  // A record of a newer format is read as it is and never repaired here.
  if (storedVersion > version || mLevelsUpdatedThisRun) return;
  // Levels that the catalogue gained since the record was made get their
  // records now, or the level after them would open unplayed.
  mLevelsUpdatedThisRun = true;
  // Writes only when the pass changed something; a record that already matches the catalogue is
  // not saved again.
  if (updateLevels()) save();
}

// Checks the kinds of the top-level keys first, then the entries inside the maps, and returns the
// first fault found. Null values pass as absent. In the old "levels" list only the flags of each
// entry are checked, as they are all that migrate() reads from it.
std::string MoravelsData::validate(const RecordData& stored) const {
  std::string fault = checkKeys(stored, {{"exist", Kind::Boolean},
                                         {"volume", Kind::Number},
                                         {"musicActive", Kind::Boolean},
                                         {"fxActive", Kind::Boolean},
                                         {"version", Kind::Number},
                                         {"levelsList", Kind::Map},
                                         {"language", Kind::Text},
                                         {"firstTimeInPacks", Kind::Map}});
  if (!fault.empty()) return fault;
  if (auto list = stored.find("levelsList"); list != stored.end() && list->is_object()) {
    for (const auto& [id, level] : list->items()) {
      fault = Level::validate(level, "levelsList." + id);
      if (!fault.empty()) return fault;
    }
  }
  if (auto packs = stored.find("firstTimeInPacks"); packs != stored.end() && packs->is_object()) {
    for (const auto& [id, flag] : packs->items()) {
      fault = check(flag, Kind::Boolean, "firstTimeInPacks." + id);
      if (!fault.empty()) return fault;
    }
  }
  if (auto legacy = stored.find("levels"); legacy != stored.end() && legacy->is_array()) {
    for (size_t p = 0; p < legacy->size(); ++p) {
      const RecordData& old = (*legacy)[p];
      std::string where = "levels[" + std::to_string(p) + "]";
      if (old.is_null()) continue;
      if (!old.is_object()) return "\"" + where + "\" should be a level record but is " + old.dump();
      fault = checkKeys(old, {{"flags", Kind::Number}}, where + ".");
      if (!fault.empty()) return fault;
    }
  }
  return "";
}

// Writes the defaults with an empty level list, which createAndUpdateLevels then fills from the
// catalogue and saves.
void MoravelsData::createEmptyData() {
  markCreated();
  RecordData& d = data();
  d["volume"] = 1;
  d["musicActive"] = true;
  d["fxActive"] = true;
  d["version"] = version;
  d["levelsList"] = RecordData::object();
  d["language"] = "";
  d["firstTimeInPacks"] = RecordData::object();
  save();
  createAndUpdateLevels();
}

// Drops level progress and the first-visit marks but keeps volume, sound switches, language and
// version. The level list is refilled at once, so catalogue levels have fresh entries when this
// returns.
void MoravelsData::resetOnlyGameData() {
  RecordData& d = data();
  d["levelsList"] = RecordData::object();
  d["firstTimeInPacks"] = RecordData::object();
  save();
  createAndUpdateLevels();
}

void MoravelsData::createAndUpdateLevels() {
  updateLevels();
  save();
}

// Creates the missing entries and rewrites the required id of existing ones, leaving their
// progress alone. Entries whose level has left the catalogue stay in the record. Nothing is saved
// here; that is up to the caller.
bool MoravelsData::updateLevels() {
  RecordData& d = data();
  if (!d.contains("levelsList") || !d["levelsList"].is_object()) d["levelsList"] = RecordData::object();
  // A full copy, because entries are rewritten even when nothing differs. Comparing with it at the
  // end tells a real change from a rewrite with equal values.
  const RecordData before = d["levelsList"];
  for (const auto& pack : PacksInfo::packs()) {
    const auto& entries = pack->levelsInfo;
    for (size_t i = 0; i < entries.size(); ++i) {
      const LevelInfo& entry = *entries[i];
      // A level requires the one before it in the same pack, and the first of a pack requires
      // none. If B is inserted between A and C, C changes from requiring A to requiring B.
      std::string requiredId = i == 0 ? "" : entries[i - 1]->levelId;
      // An entry that is null or not an object counts as missing too and is replaced by a fresh
      // one.
      if (!existLevel(entry.levelId)) {
        createLevel(entry.levelId, requiredId, entry.isCinematic, pack->packId);
      } else {
        changeLevel(entry.levelId, [&](Level& level) { level.requiredId = requiredId; });
      }
      // Repeated on each pass, so the opening level of Pack0 becomes complete again even if its
      // flag was cleared, and the level after it is open from the start.
      if (pack->packId == "Pack0" && i == 0) changeLevel(entry.levelId, [](Level& level) { level.setComplete(true); });
    }
  }
  return d["levelsList"] != before;
}

void MoravelsData::createLevel(const std::string& id, const std::string& requiredId, bool cinematic,
                               const std::string& packId) {
  Level level;
  level.id = id;
  level.requiredId = requiredId;
  level.setCinematic(cinematic);
  level.packId = packId;
  RecordData& d = data();
  if (!d.contains("levelsList") || !d["levelsList"].is_object()) d["levelsList"] = RecordData::object();
  d["levelsList"][id] = level.getObject();
}

bool MoravelsData::existLevel(const std::string& lvlId) { return readLevel(lvlId).has_value(); }

void MoravelsData::migrate() {
  RecordData& d = data();
  // Only absent keys get a default here; values the old record already has are carried over.
  if (!d.contains("firstTimeInPacks")) d["firstTimeInPacks"] = RecordData::object();
  if (!d.contains("levelsList")) d["levelsList"] = RecordData::object();
  if (!d.contains("language")) d["language"] = "";
  // The entries must exist before the old flags are transferred, since changeLevel does nothing
  // for an id without one.
  updateLevels();

  // The old format numbered levels by their order over the whole catalogue;
  // a complete one stood for itself and the three entries after it.
  if (auto legacy = d.find("levels"); legacy != d.end() && legacy->is_array()) {
    std::vector<std::string> positions;
    for (const auto& pack : PacksInfo::packs())
      for (const auto& entry : pack->levelsInfo) positions.push_back(entry->levelId);
    // The loop reads from a copy, as changeLevel writes into the same record that legacy points
    // into.
    const RecordData old = *legacy;
    for (size_t p = 0; p < old.size(); ++p) {
      auto flags = old[p].find("flags");  // end() for a null entry
      if (flags == old[p].end() || (toInt32(*flags) & Level::COMPLETE) == 0) continue;
      // The second bound cuts the run at the end of the catalogue. With ten positions, p = 2
      // completes 2 to 5, while p = 8 completes only 8 and 9.
      for (size_t k = p; k < p + 4 && k < positions.size(); ++k) {
        changeLevel(positions[k], [](Level& level) {
          level.setComplete(true);
          level.setKeyTaken(true);
          level.setCompleteOnTime(true);
        });
      }
    }
    // Null is passed over by the array test above and by validate(), so the old flags are not
    // applied a second time.
    d["levels"] = nullptr;
  }
  // Stamped after the conversion; from then on checkData no longer takes the record for an old
  // one.
  d["version"] = version;
  save();
}

// ---- level records ------------------------------------------------------

std::optional<Level> MoravelsData::readLevel(const std::string& lvlId) {
  // Gives an empty result when the list or the entry is absent or not an object, which lets
  // callers treat damaged and unknown levels alike.
  const RecordData& d = data();
  auto list = d.find("levelsList");
  if (list == d.end() || !list->is_object()) return std::nullopt;
  auto stored = list->find(lvlId);
  if (stored == list->end() || !stored->is_object()) return std::nullopt;
  Level level;
  level.readFrom(*stored);
  return level;
}

bool MoravelsData::changeLevel(const std::string& lvlId, const std::function<void(Level&)>& change) {
  std::optional<Level> level = readLevel(lvlId);
  if (!level) return false;
  change(*level);
  // readLevel has just found this entry, so the indexing overwrites it and adds no new key.
  data()["levelsList"][lvlId] = level->getObject();
  return true;
}

// An unknown id is ignored: no entry is made for it and nothing is saved.
void MoravelsData::changeLevelAndSave(const std::string& lvlId, const std::function<void(Level&)>& change) {
  if (changeLevel(lvlId, change)) save();
}

// A level is open once the level it requires is complete. It is also open when it has no entry
// itself or when its required id finds none, so a gap in the record does not lock the player out.
bool MoravelsData::isActive(const std::string& lvlId) {
  std::optional<Level> level = readLevel(lvlId);
  if (!level) return true;
  std::optional<Level> required = readLevel(level->requiredId);
  return !required || required->isComplete();
}

// With several bits in mask, all of them must be set. An unknown level has no flags.
bool MoravelsData::hasLevelFlag(const std::string& lvlId, std::int32_t mask) {
  auto level = readLevel(lvlId);
  return level && level->hasFlag(mask);
}

void MoravelsData::setLevelFlag(const std::string& lvlId, std::int32_t mask, bool value) {
  changeLevelAndSave(lvlId, [mask, value](Level& level) { level.setFlag(mask, value); });
}

bool MoravelsData::isLvlComplete(const std::string& lvlId) { return hasLevelFlag(lvlId, Level::COMPLETE); }
void MoravelsData::setLvlComplete(const std::string& lvlId, bool value) { setLevelFlag(lvlId, Level::COMPLETE, value); }
bool MoravelsData::isLvlKeyTaken(const std::string& lvlId) { return hasLevelFlag(lvlId, Level::KEY_TAKEN); }
void MoravelsData::setLvlKeyTaken(const std::string& lvlId, bool value) {
  setLevelFlag(lvlId, Level::KEY_TAKEN, value);
}

bool MoravelsData::isLvlCompleteOnTime(const std::string& lvlId) {
  return hasLevelFlag(lvlId, Level::COMPLETE_ON_TIME);
}

void MoravelsData::setLvlCompleteOnTime(const std::string& lvlId, bool value) {
  setLevelFlag(lvlId, Level::COMPLETE_ON_TIME, value);
}

// The result 0 covers both an unknown id and a level whose best time was not set, so callers
// cannot tell these apart.
double MoravelsData::LvlBestTime(const std::string& lvlId) {
  auto level = readLevel(lvlId);
  return level ? level->bestTime : 0;
}

void MoravelsData::setLvlBestTime(const std::string& lvlId, double value) {
  changeLevelAndSave(lvlId, [value](Level& level) { level.bestTime = value; });
}

int MoravelsData::LvlWinCount(const std::string& lvlId) {
  auto level = readLevel(lvlId);
  return level ? level->winCount : 0;
}

int MoravelsData::LvlLostCount(const std::string& lvlId) {
  auto level = readLevel(lvlId);
  return level ? level->lostCount : 0;
}

// A negative value lowers the count, and there is no floor at 0.
void MoravelsData::addLvlWinCount(const std::string& lvlId, std::int32_t valueToAdd) {
  changeLevelAndSave(lvlId, [valueToAdd](Level& level) { level.winCount = addInt32(level.winCount, valueToAdd); });
}

void MoravelsData::addLvlLostCount(const std::string& lvlId, std::int32_t valueToAdd) {
  changeLevelAndSave(lvlId, [valueToAdd](Level& level) { level.lostCount = addInt32(level.lostCount, valueToAdd); });
}

// ---- counts -------------------------------------------------------------

int MoravelsData::countLevels(const std::string& packId, const std::function<bool(const LevelInfo&)>& counts) {
  // Goes through the catalogue rather than the stored list, so entries left over from levels no
  // longer listed are not counted.
  int total = 0;
  for (const auto& pack : PacksInfo::packs()) {
    if (!packId.empty() && pack->packId != packId) continue;
    for (const auto& entry : pack->levelsInfo)
      if (counts(*entry)) ++total;
  }
  return total;
}

int MoravelsData::getCompleteLevelsCount(const std::string& packId) {
  // Cinematics are left out here but not in the key and on-time counts. The matching total is
  // getLvlCount(packId, false).
  return countLevels(packId, [this](const LevelInfo& e) { return !e.isCinematic && isLvlComplete(e.levelId); });
}

int MoravelsData::getKeyTakenLevelsCount(const std::string& packId) {
  return countLevels(packId, [this](const LevelInfo& e) { return isLvlKeyTaken(e.levelId); });
}

int MoravelsData::getCompleteOnTimeLevelsCount(const std::string& packId) {
  return countLevels(packId, [this](const LevelInfo& e) { return isLvlCompleteOnTime(e.levelId); });
}

int MoravelsData::getLvlCount(const std::string& packId, bool includeCinematics) {
  return countLevels(packId, [includeCinematics](const LevelInfo& e) { return includeCinematics || !e.isCinematic; });
}

// ---- settings -----------------------------------------------------------

bool MoravelsData::isMusicActive() { return readBool(data(), "musicActive", false); }

void MoravelsData::setMusicActive(bool value) {
  data()["musicActive"] = value;
  save();
}

// The fallback serves only a missing or mistyped key; a newly created record holds true.
bool MoravelsData::isFXActive() { return readBool(data(), "fxActive", false); }

void MoravelsData::setFXActive(bool value) {
  data()["fxActive"] = value;
  save();
}

double MoravelsData::volume() { return readNumber(data(), "volume", 1); }

void MoravelsData::setVolume(double value) {
  data()["volume"] = value;
  save();
}

std::string MoravelsData::selectedLanguage() { return readText(data(), "language"); }

void MoravelsData::setSelectedLanguage(const std::string& value) {
  data()["language"] = value;
  save();
  // MultilangString has its own current language, which the stored choice alone would not change.
  MultilangString::LANG = value;
}

// Answers whether the pack is being visited for the first time and marks it visited in the same
// call. It gives true once, then false until setFirstTimeInPack(packId, true) or
// resetOnlyGameData() restores the first visit.
bool MoravelsData::atomicCheckAndSetFirstTimeInPack(const std::string& packId) {
  RecordData& d = data();
  if (!d.contains("firstTimeInPacks") || !d["firstTimeInPacks"].is_object())
    d["firstTimeInPacks"] = RecordData::object();
  // A pack without an entry counts as unvisited. The read has to precede the write below, which
  // replaces the answer.
  bool first = readBool(d["firstTimeInPacks"], packId.c_str(), true);
  d["firstTimeInPacks"][packId] = false;
  save();
  return first;
}

// Setting true makes the next atomicCheckAndSetFirstTimeInPack report a first visit again.
void MoravelsData::setFirstTimeInPack(const std::string& packId, bool value) {
  RecordData& d = data();
  if (!d.contains("firstTimeInPacks") || !d["firstTimeInPacks"].is_object())
    d["firstTimeInPacks"] = RecordData::object();
  d["firstTimeInPacks"][packId] = value;
  save();
}

}  // namespace moravels
