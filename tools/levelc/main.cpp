// levelc: compiles level sources into level files and their art.
//   levelc --out APP_DIR [--solutions DIR] SOURCE...
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "LevelCompiler.h"
#include "LevelSource.h"
#include "platform/core/Printable.h"

// The exit status is 2 for a bad command line, 1 when at least one source failed and 0 when all of
// them compiled.
int main(int argc, char** argv) {
  std::string out, solutions;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" || arg == "--solutions") {
      if (i + 1 >= argc) {
        std::cerr << "levelc: " << arg << " needs a folder\n";
        return 2;
      }
      (arg == "--out" ? out : solutions) = argv[++i];
    } else if (arg.starts_with("--")) {
      std::cerr << "levelc: unknown option " << platform::printable(arg) << "\n";
      return 2;
    } else
      sources.push_back(arg);
  }
  if (out.empty() || sources.empty()) {
    std::cerr << "usage: levelc --out APP_DIR [--solutions DIR] SOURCE...\n";
    return 2;
  }
  int failures = 0;
  for (const std::string& path : sources) {
    // Each source has its own try, so a bad one is reported and counted while the sources after it
    // still compile.
    try {
      levelc::LevelSource level = levelc::readSource(path);
      levelc::compileLevel(level, out);
      if (!solutions.empty()) {
        std::filesystem::create_directories(solutions);
        std::ofstream script(std::filesystem::path(solutions) / (level.id + ".txt"));
        script << "# solution of " << level.id << "\n";
        for (const std::string& line : level.solution) script << line << "\n";
        // A stream that failed to open stays failed through the writes, so this one test covers a
        // file that cannot be created as well.
        if (!script) throw levelc::SourceError("cannot write the solution of " + level.id);
      }
    } catch (const std::exception& e) {
      std::cerr << "levelc: " << platform::printable(e.what()) << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
