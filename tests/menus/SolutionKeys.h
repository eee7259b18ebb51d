#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Simulator.h"

namespace menus_testing {

// A shipped level's own solution, as the level compiler wrote it for the simulator.
inline std::vector<moravels::SimCommand> solutionOf(const std::string& levelId) {
  const std::string path = std::string(MORAVELS_SOLUTIONS_DIR) + "/" + levelId + ".txt";
  std::ifstream file(path);
  EXPECT_TRUE(file) << path;
  return moravels::Simulator::parseScript(file, path);
}

// Plays the commands whose tick has come as key presses and releases, the
// way the simulator does: a selection is its creature key pressed and let go.
// `key(name, down)` sends one key; `next` keeps the place between calls.
template <typename KeyFn>
void sendDueKeys(const std::vector<moravels::SimCommand>& script, std::size_t& next, int ticks, KeyFn key) {
  using Kind = moravels::SimCommand::Kind;
  for (; next < script.size() && script[next].tick <= ticks; ++next) {
    const auto& c = script[next];
    if (c.kind == Kind::Select) {
      key(c.name, true);
      key(c.name, false);
    } else if (c.kind != Kind::Tap) {
      key(c.name, c.kind == Kind::Press);
    }
  }
}

}  // namespace menus_testing
