#pragma once

#include <string>

namespace platform {
class DisplayObject;
}

namespace moravels {

// Sets a display object's pivot from a two-letter anchor code: vertical place
// first (T, M, B), horizontal second (L, C, R), case aside. The object keeps
// its position, so the anchored point now stands at it.
class PivotChanger {
 public:
  static constexpr const char* TOP_LEFT = "TL";
  static constexpr const char* TOP_CENTER = "TC";
  static constexpr const char* TOP_RIGHT = "TR";
  static constexpr const char* MIDDLE_LEFT = "ML";
  static constexpr const char* MIDDLE_CENTER = "MC";
  static constexpr const char* MIDDLE_RIGHT = "MR";
  static constexpr const char* BOTTOM_LEFT = "BL";
  static constexpr const char* BOTTOM_CENTER = "BC";
  static constexpr const char* BOTTOM_RIGHT = "BR";

  static void change(platform::DisplayObject& object, const std::string& code = MIDDLE_CENTER);
};

}  // namespace moravels
