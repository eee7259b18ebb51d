#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scale9Image.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/ToggleButton.h"
#include "screens/menus/MenuScreen.h"

namespace moravels {

// The creature colour editor, not yet finished: a preview panel, a creature
// row and six colour options are laid out; the options only keep a flag
// word and nothing is drawn or stored.
class ColorScreen : public MenuScreen {
 public:
  struct Option {
    const char* label;
    std::uint32_t flag;
  };
  static constexpr Option OPTIONS[] = {{"Color principal", 1},   {"Sombra principal", 2},   {"Color secundario", 4},
                                       {"Sombra secundaria", 8}, {"Color secundario2", 16}, {"Sombra secundaria2", 32}};
  static constexpr const char* CREATURE_TOKENS[] = {"brixo", "tolbo", "gurdok", "yelba"};
  static constexpr float CREATURE_ROW_HEIGHT = 70;

  // Built whole on creation.
  static std::shared_ptr<ColorScreen> create();

  // One option row: a spacer, a check box named by the flag's decimal value
  // and its label.
  std::shared_ptr<platform::Sprite> getCheckAndLabel(const std::string& label, std::uint32_t flag);
  void changeState(const std::string& newState);

  std::shared_ptr<platform::Scale9Image> background;
  std::shared_ptr<platform::ScrollContainer> mainContainer, creatureColumn, creatureRow, optionColumn;
  std::shared_ptr<platform::Sprite> moravelContainer, buttonRow;
  std::vector<std::shared_ptr<platform::Check>> checks;
  std::vector<std::shared_ptr<platform::Button>> creatureButtons;
  std::shared_ptr<platform::Button> randomButton, saveButton;
  std::string currentState = "none";
  std::uint32_t modifierFlags = 0;

 private:
  ColorScreen() = default;
  void build();
};

}  // namespace moravels
