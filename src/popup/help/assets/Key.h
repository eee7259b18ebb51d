#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace moravels {

// A keyboard key cap showing its character, up or pressed.
class Key : public platform::Sprite {
 public:
  static constexpr float CAP_WIDTH = 120;
  static constexpr float LETTER_HEIGHT = 100;
  static constexpr float LETTER_Y_UP = 10;
  static constexpr float LETTER_Y_DOWN = 30;
  // Arrow keys have their own pictures; from here on the font glyphs serve.
  static constexpr int FIRST_GLYPH_CODE = 65;

  // The cap of a key code as in the game's keyboard map.
  static std::shared_ptr<Key> create(int code);
  explicit Key(int code);  // children come in create()

  // "k" + code below 65, "c" + code from 65 on.
  static std::string letterName(int code);

  bool pressed() const { return _pressed; }
  void setPressed(bool value);

  int code() const { return code_; }
  const std::shared_ptr<platform::Image>& cap() const { return image; }
  const std::shared_ptr<platform::Image>& character() const { return letter; }

  std::optional<double> getProperty(const std::string& name) const override;
  bool setProperty(const std::string& name, double value) override;

 protected:
  std::shared_ptr<platform::Image> image;
  std::shared_ptr<platform::Image> letter;
  bool _pressed = false;
  std::string atlas;

 private:
  int code_;
};

}  // namespace moravels
