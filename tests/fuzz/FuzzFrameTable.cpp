// The generator's frame-length table (content/entities/frames.json).
#include "FrameTable.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto table = assetgen::FrameTable::parse(fuzzing::text(data, size), "entities/frames.json");
    // What the generator asks of every table.
    table.lengths("Gurdok", "creature", "dig1");
    table.list("prize_taken");
  } catch (const assetgen::FrameTableError&) {
  }
  return 0;
}
