#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/ui/Button.h"

namespace moravels {

class LevelInfo;

// An entry's tile on the level map: a square button (disabled while the
// entry is locked) and, for a playable entry, its number and three marks.
class LevelItemRenderer : public platform::Sprite {
 public:
  struct State {
    bool open = true, complete = false, keyTaken = false, onTime = false;
  };

  // Display objects take children only once they are shared.
  static std::shared_ptr<LevelItemRenderer> create(const std::string& labelText, std::shared_ptr<LevelInfo> entry,
                                                   const State& state, int size, bool cinematic);
  LevelItemRenderer(std::shared_ptr<LevelInfo> entry, int size);

  // Its stored value is the entry.
  std::shared_ptr<platform::Button> button;
  std::shared_ptr<LevelInfo> entry;

  int size() const { return size_; }
  // The drawn width of the number (0 for a cutscene).
  int numberWidth() const { return numberWidth_; }

 private:
  void build(const std::string& labelText, const State& state, bool cinematic);
  void addNumber(const std::string& text);
  void addMark(const std::string& region, float x, float y, int side);
  int size_;
  int numberWidth_ = 0;
};

}  // namespace moravels
