/*
 * Carries what the demonstrations share: an optional background, the borrowed hand and a looping
 * state machine. build() adds the background and then calls start(), where a subclass adds its
 * content and hands its states to playLoop(). The hand is a single shared object that moves from
 * widget to widget.
 */
#include "popup/help/HelpBase.h"

#include "assets/AssetNames.h"
#include "platform/core/Log.h"
#include "popup/help/assets/Hand.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels::helpwidgets {

HelpBase::HelpBase(bool showBackground)
    : atlas(TextureManager::getAtlas(std::string(AssetNames::ATLAS_INTERFAZ))), showBackground_(showBackground) {
  touchable = false;
}

void HelpBase::build() {
  if (showBackground_) addBackground();
  start();
}

void HelpBase::addBackground() {
  const platform::Rectangle* shadow = atlas ? atlas->getRegion("shadow") : nullptr;
  if (!shadow) return;
  // The picture's outer pixels bleed at this stretch: cut them off.
  croppedRectangle = {shadow->x + 2, shadow->y + 2, shadow->width - 4, shadow->height - 4};
  // Registered under the index of the atlas that owns "shadow", as the rectangle is in that
  // atlas's coordinates.
  atlas->addRegion(atlas->getOwnerFrom("shadow")->index, "croppedShadow", croppedRectangle);
  background = std::make_shared<platform::Image>(atlas->getTexture("croppedShadow"));
  background->touchable = false;
  background->setWidth(BOX);
  background->setHeight(BOX);
  addChildAt(background, 0);
}

std::shared_ptr<Hand> HelpBase::takeHand() {
  const auto& hand = Hand::instance();
  if (!hand) {
    platform::log::warning("help demonstration made before the hand: it shows nothing");
    return nullptr;
  }
  // Clears whatever an earlier demonstration left on the hand.
  hand->reset();
  addChild(hand);
  return hand;
}

void HelpBase::playLoop(const std::vector<std::shared_ptr<State>>& states) {
  for (const auto& s : states) sm.addState(s);
  sm.play(true);
}

void HelpBase::dispose() {
  if (isDisposed()) return;
  sm.stop();
  // Another widget may have taken the hand since, so it is detached only while still our child,
  // and before the base disposal.
  if (const auto& hand = Hand::instance(); hand && hand->parent().get() == this) hand->removeFromParent(false);
  platform::Sprite::dispose();
}

}  // namespace moravels::helpwidgets
