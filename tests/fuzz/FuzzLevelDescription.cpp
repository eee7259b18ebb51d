// A level description file (levels/<id>_info.xml) as the game reads it.
#include "display/irregularTilemap/LevelDescription.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto level = moravels::LevelDescription::fromText(fuzzing::text(data, size), "levels/Fuzz_info.xml", {});
    // Every cell the description holds can be asked for.
    for (int row = 0; row < level.rows; ++row)
      for (int column = 0; column < level.columns; ++column) (void)level.tileAt(column, row);
  } catch (const moravels::LevelFileError&) {
  }
  return 0;
}
