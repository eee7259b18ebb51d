#pragma once

#include <any>
#include <string>
#include <vector>

namespace moravels {

// One record of a binding: an input kind, what is asked of it and its value (a key code, a direction).
struct InputCheck {
  std::string input;
  std::string action;
  std::any params;
};

// A binding: active while any of its checks is.
class InputStatus {
 public:
  struct Definition {
    std::string input;
    std::string action;
    std::any value;
  };

  InputStatus() = default;
  // Keeps only the entries whose kind the device offers.
  explicit InputStatus(const std::vector<Definition>& definition);

  std::vector<InputCheck> checks;
  bool active() const;
  std::string toString() const { return active() ? "true" : "false"; }
};

}  // namespace moravels
