// The texts file (text/textos.xml), in both languages.
#include <stdexcept>

#include "tests/fuzz/FuzzInput.h"
#include "utils/MultilangString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::silenceLog();
  try {
    // Lookups go through the static CONTENT and LANG, so the texts are stored before anything is
    // asked; a refused input skips the lookups.
    moravels::MultilangString::CONTENT = moravels::MultilangString::parse(fuzzing::text(data, size), "text/textos.xml");
    for (const char* lang : {"en", "es"}) {
      moravels::MultilangString::LANG = lang;
      for (const char* id : {"play", "back", "Pack0", "level", ""}) (void)moravels::MultilangString::getValueFrom(id);
    }
  } catch (const std::runtime_error&) {
  }
  // Stands after the try, so the statics are reset after a refusal too.
  moravels::MultilangString::reset();
  return 0;
}
