// A level's art index (levels/LevelsAssets/<id>/art.json) with its pictures:
// the index is the input; two small pictures stand beside it.
#include <fstream>

#include "platform/bitmap/Bitmap.h"
#include "platform/movie/ArtLibrary.h"
#include "platform/runtime/ApplicationFolder.h"
#include "tests/fuzz/FuzzInput.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::silenceLog();
  // Runs on the first call only, so the folder and both pictures are made once and later inputs
  // replace just the index.
  static const fs::path root = [] {
    const fs::path app = fuzzing::scratchFolder("moravels-fuzz-art");
    fs::create_directories(app / "levels/LevelsAssets/Fuzz");
    platform::Bitmap(4, 3, true, 0xFF336699).encodePng((app / "levels/LevelsAssets/Fuzz/a.png").string());
    platform::Bitmap(1, 1, true, 0x80FFFFFF).encodePng((app / "levels/LevelsAssets/Fuzz/b.png").string());
    return app;
  }();
  // Truncating drops the rest of a longer earlier input, and the unnamed stream closes here,
  // before the library reads the file.
  std::ofstream(root / "levels/LevelsAssets/Fuzz/art.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  // A new library for each input, so no index loaded earlier is reused.
  platform::ArtLibrary library{platform::ApplicationFolder(root)};
  library.tryClip("Fuzz");
  return 0;
}
