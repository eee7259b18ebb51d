/*
 * Builds a level tile in layers: the button first, then the number and the marks over it. The
 * constructor only stores its arguments; create calls build afterwards to add the children.
 * Pictures come from the "interfaz" atlas, and one that is missing is left out while the rest keep
 * their places.
 */
#include "themes/tiles/LevelItemRenderer.h"

#include "packsInfo/LevelInfo.h"
#include "platform/display/Image.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

namespace {

std::shared_ptr<platform::Image> interfazImage(const std::string& region) {
  auto atlas = TextureManager::getAtlas("interfaz");
  auto texture = atlas ? atlas->getTexture(region) : nullptr;
  return texture ? std::make_shared<platform::Image>(texture) : nullptr;
}

}  // namespace

std::shared_ptr<LevelItemRenderer> LevelItemRenderer::create(const std::string& labelText,
                                                             std::shared_ptr<LevelInfo> entry, const State& state,
                                                             int size, bool cinematic) {
  auto tile = std::make_shared<LevelItemRenderer>(std::move(entry), size);
  tile->build(labelText, state, cinematic);
  return tile;
}

LevelItemRenderer::LevelItemRenderer(std::shared_ptr<LevelInfo> levelEntry, int size)
    : button(std::make_shared<platform::Button>()), entry(std::move(levelEntry)), size_(size) {}

void LevelItemRenderer::build(const std::string& labelText, const State& state, bool cinematic) {
  const int size = size_;
  // The theme gives this name no skins and no height, so those set here stay.
  button->name = "auto";
  button->storedValue = entry;
  button->setSize(float(size), float(size));
  // A cutscene is tested first, so its completed state does not show.
  const char* normal = cinematic ? "cinematic" : state.complete ? "levelPassed" : "levelBack";
  const char* hover = cinematic ? "cinematicHover" : state.complete ? "levelPassedHover" : "levelBackHover";
  const char* disabled = cinematic ? "cinematicDisabled" : "levelBackDisabled";
  button->setDefaultSkin(interfazImage(normal));
  button->setHoverSkin(interfazImage(hover));
  button->setDisabledSkin(interfazImage(disabled));
  button->setEnabled(state.open);
  addChild(button);
  // numberWidth stays 0 on this path.
  if (cinematic) return;

  addNumber(labelText);
  // For a size of 100 the marks are 30 wide, at x 3.75, 33.75 and 63.75; the middle one sits 7.5
  // lower than its neighbours.
  const int m = int(0.3 * size);
  addMark(state.complete ? "completedYes" : "placeholder", 0.125f * m, size - 1.4f * m, m);
  addMark(state.keyTaken ? "keyYes" : "placeholder", 1.125f * m, size - 1.15f * m, m);
  addMark(state.onTime ? "timeYes" : "placeholder", 2.125f * m, size - 1.4f * m, m);
}

void LevelItemRenderer::addNumber(const std::string& text) {
  auto atlas = TextureManager::getAtlas("interfaz");
  auto back = atlas ? atlas->getTexture("levelBack") : nullptr;
  if (!atlas || !back || back->height() <= 0) return;
  // The glyphs shrink by the same factor as a "levelBack" picture fitted to the tile height.
  const float g = float(size_) / back->height();
  auto number = std::make_shared<platform::Sprite>();
  number->touchable = false;
  int width = 0;
  // Each byte picks the region "c" plus its code, so "7" uses "c55". Unsigned keeps codes above
  // 127 positive. An unknown glyph leaves no gap.
  for (unsigned char c : text) {
    auto glyph = atlas->getImage("c" + std::to_string(unsigned(c)));
    if (!glyph) continue;
    glyph->setScale(g);
    glyph->x = float(width);
    number->addChild(glyph);
    // The running width is cut to whole pixels after each glyph: two of 20.6 give 40.
    width = int(float(width) + glyph->width());
  }
  numberWidth_ = width;
  number->x = float((size_ - width) / 2);
  number->y = 0.02f * size_;
  addChild(number);
}

void LevelItemRenderer::addMark(const std::string& region, float markX, float markY, int side) {
  auto mark = interfazImage(region);
  if (!mark) return;
  mark->setWidth(float(side));
  mark->setHeight(float(side));
  mark->x = markX;
  mark->y = markY;
  mark->touchable = false;
  addChild(mark);
}

}  // namespace moravels
