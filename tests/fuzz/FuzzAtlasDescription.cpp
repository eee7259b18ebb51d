// An atlas description (interface/*.xml, entities/*.xml, cinematics/*.xml).
#include "tests/fuzz/FuzzInput.h"
#include "texture/AtlasDescription.h"

// The second step runs only on a description that parse() accepted. AtlasDescriptionError is the
// one accepted refusal, so any other exception escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto doc = moravels::AtlasDescription::parse(fuzzing::text(data, size), "entities/fuzz_0.xml");
    moravels::AtlasDescription::readSubTextures(*doc, "entities/fuzz_0.xml");
  } catch (const moravels::AtlasDescriptionError&) {
  }
  return 0;
}
