// The saved progress record (Moravels_Data.json) read, checked and migrated
// as at the start of the game, then written back.
#include <fstream>

#include "data/MoravelsData.h"
#include "platform/runtime/records/RecordStore.h"
#include "tests/fuzz/FuzzInput.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::silenceLog();
  const fs::path& folder = fuzzing::scratchFolder("moravels-fuzz-record");
  std::error_code ec;
  // The folder is reused by every input, so it is emptied first; a file left from the last one
  // would otherwise lie beside this record.
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before
  // the record is loaded.
  std::ofstream(folder / "Moravels_Data.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  platform::RecordStore::reset();
  platform::RecordStore::setDataFolder(folder);
  moravels::MoravelsData::resetInstance();
  auto& progress = moravels::MoravelsData::instance();
  (void)progress.isLvlComplete("Pack3Level6");
  (void)progress.selectedLanguage();
  progress.setLvlComplete("Pack3Level6", true);
  // Drops the progress changed above, so the next input starts without it.
  moravels::MoravelsData::resetInstance();
  return 0;
}
