/*
 * Draws a keyboard key from two stacked images, a cap and a character, and switches both between
 * up and down. The constructor loads and places the images; create() attaches them once a shared
 * pointer owns the key. Animation states press it by writing the "pressed" property.
 */
#include "popup/help/assets/Key.h"

#include "assets/AssetNames.h"
#include "popup/PopUpBase.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

namespace {
std::shared_ptr<platform::Texture> textureOf(const std::string& atlasName, const std::string& name) {
  auto atlas = TextureManager::getAtlas(atlasName);
  return atlas ? atlas->getTexture(name) : nullptr;
}
}  // namespace

// Code 37 gives "k37" and code 65 gives "c65".
std::string Key::letterName(int code) { return (code < FIRST_GLYPH_CODE ? "k" : "c") + std::to_string(code); }

Key::Key(int code) : atlas(AssetNames::ATLAS_INTERFAZ), code_(code) {
  touchable = false;
  pivotX = 60;
  pivotY = 70;
  image = std::make_shared<platform::Image>(textureOf(atlas, "teclaUp"));
  letter = std::make_shared<platform::Image>(textureOf(atlas, letterName(code)));
  // The check avoids dividing by zero when the picture has no height.
  if (letter->quadHeight() > 0) letter->setScale(LETTER_HEIGHT / letter->quadHeight());
  // Centring needs the scaled width, so it comes after setScale(): a 40 by 50 glyph is scaled by
  // 2, becomes 80 wide and lands at x = 20.
  letter->x = float(intHalf(CAP_WIDTH - letter->width()));
  letter->y = LETTER_Y_UP;
}

std::shared_ptr<Key> Key::create(int code) {
  auto key = std::make_shared<Key>(code);
  key->addChild(key->image);
  key->addChild(key->letter);
  return key;
}

void Key::setPressed(bool value) {
  _pressed = value;
  image->setTexture(textureOf(atlas, value ? "teclaDown" : "teclaUp"));
  image->readjustSize();
  // The character moves 20 units down with the pressed cap, from 10 to 30.
  letter->y = value ? LETTER_Y_DOWN : LETTER_Y_UP;
}

std::optional<double> Key::getProperty(const std::string& property) const {
  if (property == "pressed") return _pressed ? 1.0 : 0.0;
  return platform::Sprite::getProperty(property);
}

bool Key::setProperty(const std::string& property, double value) {
  if (property != "pressed") return platform::Sprite::setProperty(property, value);
  setPressed(value != 0);
  return true;
}

}  // namespace moravels
