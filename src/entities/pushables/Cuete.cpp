#include "entities/pushables/Cuete.h"

#include "entity/GameInterface.h"
#include "platform/display/Image.h"

namespace moravels {

Cuete::Cuete() : Pushable("Cuete") {}

void Cuete::setParameters(const nlohmann::json& parameters) {
  Pushable::setParameters(parameters);
  // Every firecracker explodes once, whatever the level says.
  explosions = 0;
  isPrize = false;
  allowRotation = false;
}

void Cuete::initSequences() {
  Pushable::initSequences();
  createSequences({"boom"});
}

void Cuete::doExplosion() {
  --explosions;
  fired_ = true;
  changeAnimation("boom");
}

void Cuete::onSequenceEnd(std::optional<IntPoint> move) {
  if (currentSequence() != "boom") {
    Pushable::onSequenceEnd(move);
    return;
  }
  if (exploded_) return;
  exploded_ = true;
  removeFromGame();
  if (image_) {
    image_->removeFromParent();
    image_.reset();
  }
  visible = false;
  if (auto g = game()) {
    g->addModifier("Cuete", column(), row());
    // The win may have waited for this firecracker only.
    g->pushableLeftPlay(*this);
  }
}

}  // namespace moravels
