// A level source (content/levels/*.level) as the level compiler reads it.
#include "LevelSource.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    levelc::parseSource(fuzzing::text(data, size), "Fuzz.level");
  } catch (const levelc::SourceError&) {
  }
  return 0;
}
