// A cutscene's scene table (cinematics/scenes/<id>.json).
#include "screens/cinematics/SceneTable.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    // The result is dropped: SceneTableError is an accepted refusal, and any other exception ends
    // the run.
    moravels::SceneTable::parse(fuzzing::text(data, size), "cinematics/scenes/Fuzz.json");
  } catch (const moravels::SceneTableError&) {
  }
  return 0;
}
