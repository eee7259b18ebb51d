#pragma once

#include <memory>
#include <string>

#include "display/ui/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollContainer.h"
#include "popup/PopUpBase.h"

namespace moravels {

// What PopUp and PopUpTop share: a frame that opens with tweens, an
// optional title, a content container and an optional close button. The two
// differ only in where the frame stands (frameY).
class FramedPopUp : public PopUpBase {
 public:
  static constexpr const char* CLOSE = "Close";
  static constexpr std::uint32_t TITLE_COLOR = 0x110000;

  FramedPopUp(std::string title, bool closeButton, unsigned width, unsigned height, bool useTween);

  // Announces "Close", then leaves the parent without being disposed.
  virtual void onClose();

  unsigned titleHeight = 0;
  // Whether popUpReady has run: the content shows from then on.
  bool isReady() const { return ready_; }
  const platform::Rectangle& frameRectangle() const { return bgRectangle; }
  std::shared_ptr<platform::DisplayObject> titleLabel() const { return lbTitle; }

 protected:
  void build() override;
  // Makes the pop-up usable: adds the container and, when closable, the close button.
  virtual void popUpReady();
  // The frame's final top edge.
  virtual float frameY(float viewportHeight, float popUpHeight);

  std::shared_ptr<platform::DisplayObject> bg;
  // The title in the game's bitmap font, in a band at the frame's top.
  std::shared_ptr<Label> lbTitle;
  std::shared_ptr<platform::ScrollContainer> container;
  std::shared_ptr<platform::VerticalLayout> layout;
  std::shared_ptr<platform::Tween> twOverlay, twBack, twTitle;
  unsigned padding = 0;
  platform::Rectangle bgRectangle;
  platform::Rectangle containerRectangle;
  std::shared_ptr<platform::Button> closeButton;
  bool closable = false;

 private:
  void runReady();

  std::string title_;
  unsigned width_, height_;
  bool useTween_;
  bool ready_ = false;
};

}  // namespace moravels
