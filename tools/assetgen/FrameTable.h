// The frame-length table (content/entities/frames.json): for each entity or
// family, each sequence's frame lengths in game ticks, one per drawn frame.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// A table the generator cannot use; the message names the file and the value.
class FrameTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FrameTable {
 public:
  // The whole table is checked here, before anything is drawn: every length
  // a whole number the game's readers accept, every list within a sequence's size.
  static FrameTable parse(std::string_view text, const std::string& fileName);
  static FrameTable load(const std::string& path);

  // The entity's own lengths for the sequence, else its family's.
  const std::vector<int>& lengths(const std::string& entity, const std::string& family, const std::string& seq) const;
  // A list standing at the top of the table under its own name.
  const std::vector<int>& list(const std::string& key) const;

 private:
  std::string fileName_;
  std::map<std::string, std::map<std::string, std::vector<int>, std::less<>>, std::less<>> groups_;
  std::map<std::string, std::vector<int>, std::less<>> lists_;
};

}  // namespace assetgen
