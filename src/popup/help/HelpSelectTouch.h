#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "popup/help/HelpBase.h"

namespace moravels::helpwidgets {

// Points at the game screen's real creature buttons, Tolbo's and then
// Gurdok's, and "presses" each (only the hand's picture: no input reaches
// them). It works on the game screen only: once its pop-up is there it moves
// itself onto the screen, above everything, and goes when the pop-up's row of
// widgets leaves the displayed tree. It takes no width in that row.
class HelpSelectTouch : public HelpBase {
 public:
  using HelpBase::HelpBase;
  ~HelpSelectTouch() override;

  // Leaves the pop-up for the game screen and starts pointing.
  void compose(platform::Event& event);
  void dispose() override;
  float reportedWidth() const override { return 0; }

 protected:
  void start() override;

 private:
  void onRowLeft();
  // Gives the hand back the scale it had before we composed, if we still hold it.
  void restoreHandScale();

  platform::ListenerId addedId_ = 0;
  std::weak_ptr<platform::EventDispatcher> row_;
  platform::ListenerId rowId_ = 0;
  std::weak_ptr<Hand> scaledHand_;
  float oldScaleX = 1, oldScaleY = 1;
};

}  // namespace moravels::helpwidgets
