/*
 * Keeps the one shared demonstration hand and turns property writes into a finger picture and a
 * trail. Position writes move the inner image and update isMoving; writing "touching" starts or
 * stops a timer whose ticks lay dots. The dots form a fixed pool that is reused in rotation.
 * Create the hand through createInstance(), because build() adds the children and the timer
 * callback needs shared ownership.
 */
#include "popup/help/assets/Hand.h"

#include <algorithm>

#include "assets/AssetNames.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

namespace {
std::shared_ptr<platform::Texture> interfazTexture(const std::string& atlasName, const std::string& name) {
  auto atlas = TextureManager::getAtlas(atlasName);
  return atlas ? atlas->getTexture(name) : nullptr;
}
}  // namespace

// The function-local static is built on first use, so it does not depend on the order in which
// other statics are initialised.
std::shared_ptr<Hand>& Hand::slot() {
  static std::shared_ptr<Hand> hand;
  return hand;
}

const std::shared_ptr<Hand>& Hand::instance() { return slot(); }

void Hand::createInstance() {
  if (slot())
    slot()->reset();
  else {
    auto hand = std::make_shared<Hand>();
    hand->build();
    slot() = std::move(hand);
  }
}

void Hand::disposeInstance() {
  // Moving out empties the slot first: instance() already returns null during the teardown, and a
  // second call finds nothing to do.
  auto hand = std::move(slot());
  if (!hand) return;
  hand->stopTrail();
  for (auto& dot : hand->dots) dot->removeFromParent(false);
  hand->dispose();
}

Hand::Hand() : atlas(AssetNames::ATLAS_INTERFAZ) {
  touchable = false;
  image = std::make_shared<platform::Image>(interfazTexture(atlas, "dedo"));
  image->touchable = false;
  image->pivotX = image->pivotY = IMAGE_PIVOT;
}

void Hand::build() {
  addChild(image);
  // Made once and reused oldest first, so a demonstration makes no objects.
  dots.reserve(DOT_COUNT);
  // Dot::create() starts a fade at once, here off screen; layDot() restarts it when the dot is
  // really used.
  for (int i = 0; i < DOT_COUNT; ++i) dots.push_back(Dot::create());
}

Hand::~Hand() { stopTrail(); }

void Hand::reset() {
  stopTrail();
  for (auto& dot : dots) dot->removeFromParent(false);
  // The fields are written directly, not through their setters, so the picture is refreshed just
  // once.
  _touching = false;
  isMoving = false;
  _fingers = 1;
  updateImage();
}

void Hand::setFingerX(float value) {
  // Compare before assigning, or the result would always be false. The flag reflects the latest
  // write alone: 50 to 51 sets it, 50 to 50 clears it.
  isMoving = value != image->x;
  image->x = value;
}

void Hand::setFingerY(float value) {
  isMoving = value != image->y;
  image->y = value;
}

void Hand::setFingers(int value) {
  // Clamping happens while the value is still signed, so -1 becomes 1 rather than a huge unsigned
  // number; 5 becomes 2.
  _fingers = unsigned(std::clamp(value, 1, 2));
  updateImage();
}

void Hand::setTouching(bool value) {
  _touching = value;
  updateImage();
  stopTrail();
  if (!value) return;
  // Made on the first press and kept for later ones. The hand owns the timer and the timer its
  // listener, so the listener holds only a weak pointer.
  if (!dotsTimer) {
    dotsTimer = std::make_unique<platform::Timer>(DOT_INTERVAL_MS, 0);
    std::weak_ptr<platform::DisplayObject> weak = shared_from_this();
    dotsTimer->addEventListener(platform::Timer::TIMER, [this, weak](platform::Event&) {
      if (auto self = weak.lock(); self && !isDisposed()) layDot();
    });
  }
  dotsTimer->start();
}

std::string Hand::imageName() const {
  // Two pressed fingers give "dosdedospresionado", one lifted finger "dedo".
  return std::string(_fingers == 2 ? "dosdedos" : "dedo") + (_touching ? "presionado" : "");
}

void Hand::updateImage() {
  if (!image) return;
  image->setTexture(interfazTexture(atlas, imageName()));
  // The new texture may differ in size; without this it would be stretched to the old picture's
  // dimensions.
  image->readjustSize();
}

void Hand::stopTrail() {
  if (dotsTimer) dotsTimer->stop();
}

void Hand::layDot() {
  if (!isMoving) return;
  std::shared_ptr<Dot> dot;
  if (int(dots.size()) < DOT_COUNT) {
    dot = Dot::create();
    dots.push_back(dot);
  } else {
    // The front is the oldest dot and goes to the back. With steady ticks it returns after 10 x
    // 250 ms = 2.5 s, well past its 1 s fade.
    dot = dots.front();
    dots.erase(dots.begin());
    dots.push_back(dot);
    dot->reset();
  }
  // Below the finger and the older dots; it stays where it was laid.
  dot->x = image->x + DOT_OFFSET_X;
  dot->y = image->y;
  addChildAt(dot, 0);
}

std::optional<double> Hand::getProperty(const std::string& property) const {
  if (property == "x") return fingerX();
  if (property == "y") return fingerY();
  // "scale" reads the horizontal scale only, while writing it sets both axes.
  if (property == "scaleX" || property == "scale") return fingerScaleX();
  if (property == "scaleY") return fingerScaleY();
  if (property == "fingers") return double(_fingers);
  if (property == "touching") return _touching ? 1.0 : 0.0;
  return platform::Sprite::getProperty(property);
}

bool Hand::setProperty(const std::string& property, double value) {
  if (property == "x") {
    setFingerX(float(value));
  } else if (property == "y") {
    setFingerY(float(value));
  } else if (property == "scaleX") {
    setFingerScaleX(float(value));
  } else if (property == "scaleY") {
    setFingerScaleY(float(value));
  } else if (property == "scale") {
    setFingerScaleX(float(value));
    setFingerScaleY(float(value));
  } else if (property == "fingers") {
    // The cast drops the fraction, so a value of 1.9 still means one finger.
    setFingers(int(value));
  } else if (property == "touching") {
    setTouching(value != 0);
  } else {
    return platform::Sprite::setProperty(property, value);
  }
  return true;
}

void Hand::dispose() {
  if (isDisposed()) return;
  // The timer goes first so that no tick can lay a dot while the pool is being emptied.
  dotsTimer.reset();
  // Dots off screen are not our children: dispose them by hand.
  for (auto& dot : dots) {
    dot->removeFromParent(false);
    dot->dispose();
  }
  dots.clear();
  platform::Sprite::dispose();
}

}  // namespace moravels
