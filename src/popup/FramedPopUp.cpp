/*
 * Builds a framed pop-up that opens from a narrow strip to full width while the overlay darkens
 * and the title drops into place. build works out the geometry, then either sets the end state at
 * once or starts the tweens; both ways lead to runReady, which lets popUpReady add the content and
 * the close button a single time. onClose announces the closing and takes the pop-up off its
 * parent.
 */
#include "popup/FramedPopUp.h"

#include "platform/display/Transitions.h"
#include "platform/ui/Resizable.h"
#include "platform/ui/Scale9Image.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

namespace {

// Gives null when the atlas is missing, so callers need a fallback.
std::shared_ptr<platform::Texture> interfaceTexture(const std::string& name) {
  auto atlas = TextureManager::getAtlas("interfaz");
  return atlas ? atlas->getTexture(name) : nullptr;
}

// The frame "popUp"; a missing picture leaves a plain dark box of the same size.
std::shared_ptr<platform::DisplayObject> makeFrame() {
  // The rectangle marks the stretchable middle, starting at 50, 50 and 50 wide and high; the
  // borders around it keep their size when the frame widens.
  if (auto texture = interfaceTexture("popUp"))
    return std::make_shared<platform::Scale9Image>(texture, platform::Rectangle{50, 50, 50, 50});
  return std::make_shared<platform::Quad>(150, 150, 0x222222);
}

void setBox(platform::DisplayObject& object, float width, float height) {
  if (auto* resizable = dynamic_cast<platform::Resizable*>(&object))
    resizable->setSize(width, height);
  else
    object.setWidth(width), object.setHeight(height);
}

}  // namespace

FramedPopUp::FramedPopUp(std::string title, bool hasCloseButton, unsigned width, unsigned height, bool useTween)
    : closable(hasCloseButton), title_(std::move(title)), width_(width), height_(height), useTween_(useTween) {}

// Centres the pop-up: a height of 400 in a viewport of 640 gives 120. One taller than the viewport
// gets a negative y.
float FramedPopUp::frameY(float viewportHeight, float popUpHeight) {
  return float(intHalf(viewportHeight - popUpHeight));
}

void FramedPopUp::build() {
  PopUpBase::build();
  const auto vp = viewport();
  const float W = vp.width, H = vp.height;
  // Sizes follow the viewport height: 640 gives a title height of 40 and a padding of 20.
  titleHeight = unsigned(H / 16);
  padding = unsigned(H / 32);

  bg = makeFrame();
  bg->touchable = false;
  bgRectangle = {float(intHalf(W - float(width_))), frameY(H, float(height_)), float(width_), float(height_)};

  // The frame starts at an eighth of its width around the same centre: 400 wide opens from 50,
  // which in a viewport 960 wide puts x at 455, moving to 280.
  const float narrow = float(width_ / 8);
  setBox(*bg, narrow, float(height_));
  bg->x = float(intHalf(W) - intHalf(narrow));
  bg->y = bgRectangle.y;
  bg->alpha = 0;
  addChild(bg);

  layout = std::make_shared<platform::VerticalLayout>();
  layout->setPadding(float(padding));
  layout->horizontalAlign = platform::LayoutAlign::CENTER;
  layout->verticalAlign = platform::LayoutAlign::MIDDLE;
  layout->gap = float(int(0.05 * H));
  container = std::make_shared<platform::ScrollContainer>();
  container->horizontalScrollPolicy = platform::ScrollContainer::ScrollPolicy::Off;
  container->verticalScrollPolicy = platform::ScrollContainer::ScrollPolicy::Off;
  container->hasElasticEdges = false;
  container->setLayout(layout);
  container->x = bgRectangle.x;
  // A title stands inside the frame, a padding below its top edge; the content starts under it.
  const float titleY = bgRectangle.y + float(padding);
  // With the frame at y 120, height 400, title height 40 and padding 20, the untitled content
  // starts at 152 and is 360 high. A title moves the start to 180 and leaves 340, down to the
  // frame's bottom edge at 520.
  float top = float(int(bgRectangle.y + 0.8 * titleHeight));
  float containerHeight = float(height_) - float(titleHeight);
  if (!title_.empty()) {
    top = titleY + float(titleHeight);
    containerHeight = bgRectangle.y + float(height_) - top;
  }
  container->y = top;
  container->setSize(float(width_), containerHeight);
  containerRectangle = {container->x + float(padding), container->y + float(padding),
                        float(width_) - 2.0f * float(padding), containerHeight - 2.0f * float(padding)};

  if (!title_.empty()) {
    lbTitle = Label::create();
    lbTitle->name = "popupTitle";
    lbTitle->setWrapWidth(float(width_) - 2.0f * float(padding));
    lbTitle->setAlign(Label::CENTER);
    lbTitle->setFontSize(float(titleHeight));
    lbTitle->setColor(TITLE_COLOR);
    lbTitle->setText(title_);
    lbTitle->draw();
    lbTitle->x = bgRectangle.x + float(padding);
    // Starts one title height above its resting place, from where the tween drops it.
    lbTitle->y = titleY - float(titleHeight);
    lbTitle->alpha = 0;
    addChild(lbTitle);
  }

  // Without tweens the same end values are set directly, and popUpReady has already run when build
  // returns.
  if (!useTween_) {
    overlay->alpha = 0.75f;
    setBox(*bg, float(width_), float(height_));
    bg->x = bgRectangle.x;
    bg->alpha = 1;
    if (lbTitle) lbTitle->y = titleY, lbTitle->alpha = 1;
    runReady();
    return;
  }

  twOverlay = std::make_shared<platform::Tween>(overlay, 0.3, platform::Transitions::EASE_OUT);
  twOverlay->fadeTo(0.75);
  // Readiness hangs on the overlay's tween alone, which takes 0.3 seconds. The frame's starts 0.2
  // late and ends at 0.5, so the content joins while the frame is still opening.
  twOverlay->onComplete = whileAlive([this] { runReady(); });
  startTween(twOverlay);

  twBack = std::make_shared<platform::Tween>(bg, 0.3, platform::Transitions::EASE_OUT_BOUNCE);
  twBack->setDelay(0.2);
  twBack->animate("width", float(width_));
  twBack->animate("x", bgRectangle.x);
  twBack->fadeTo(1);
  startTween(twBack);

  if (lbTitle) {
    twTitle = std::make_shared<platform::Tween>(lbTitle, 0.3, platform::Transitions::EASE_OUT_BOUNCE);
    twTitle->animate("y", titleY);
    twTitle->fadeTo(1);
    startTween(twTitle);
  }
}

void FramedPopUp::runReady() {
  if (ready_) return;
  // Set before the call, so that a nested runReady finds it done and adds nothing twice.
  ready_ = true;
  popUpReady();
}

void FramedPopUp::popUpReady() {
  addChild(container);
  if (!closable) return;
  closeButton = std::make_shared<platform::Button>();
  closeButton->name = "Close";
  addChild(closeButton);
  auto texture = interfaceTexture("buttonCloseUp");
  const float pivot = texture ? float(intHalf(texture->width())) : 0;
  // Half the picture's width serves both axes, which centres a square button on the frame's top
  // right corner; with no picture its own corner sits there.
  closeButton->pivotX = closeButton->pivotY = pivot;
  closeButton->x = bgRectangle.x + bgRectangle.width;
  closeButton->y = bgRectangle.y;
  // A strong pointer here would form a cycle of pop-up, button and listener, and none would be
  // freed. The lock also keeps the pop-up alive while onClose runs.
  closeButton->addEventListener(
      platform::ControlEvent::TRIGGERED,
      [weak = std::weak_ptr<platform::DisplayObject>(shared_from_this()), this](platform::Event&) {
        if (auto self = weak.lock()) onClose();
      });
}

void FramedPopUp::onClose() {
  auto keep = shared_from_this();  // a listener of "Close" may drop the last holder
  // Sent before the removal, so listeners still find the pop-up on its parent.
  dispatchEventWith(CLOSE);
  removeFromParent(false);
}

}  // namespace moravels
