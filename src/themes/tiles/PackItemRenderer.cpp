/*
 * Lays a pack picture under a themed toggle button, with create calling build once the tile is
 * shared.
 */
#include "themes/tiles/PackItemRenderer.h"

#include "packsInfo/PackInfo.h"
#include "platform/display/Image.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

std::shared_ptr<PackItemRenderer> PackItemRenderer::create(std::shared_ptr<PackInfo> pack, float size) {
  auto tile = std::make_shared<PackItemRenderer>(std::move(pack), size);
  tile->build(size);
  return tile;
}

PackItemRenderer::PackItemRenderer(std::shared_ptr<PackInfo> packInfo, float)
    : button(std::make_shared<platform::ToggleButton>()), pack(std::move(packInfo)) {}

void PackItemRenderer::build(float size) {
  // This token makes the theme supply the normal and selected frames.
  button->name = "pack";
  button->isToggle = false;
  button->storedValue = pack;
  const float buttonHeight = 0.659f * size;
  button->setSize(size, buttonHeight);

  auto atlas = TextureManager::getAtlas("screens");
  if (auto texture = atlas ? atlas->getTexture(pack->packId) : nullptr) {
    auto picture = std::make_shared<platform::Image>(texture);
    // The margins and the picture fill the height exactly: 0.15 + 0.7 + 0.15. A size of 200 gives
    // a button about 131.8 high and margins of about 19.8.
    const float margin = 0.15f * buttonHeight;
    picture->setWidth(size - 2 * margin);
    picture->setHeight(0.7f * buttonHeight);
    picture->x = picture->y = margin;
    picture->touchable = false;
    addChild(picture);
  }
  // Added last so that the frame is drawn over the picture.
  addChild(button);
}

}  // namespace moravels
