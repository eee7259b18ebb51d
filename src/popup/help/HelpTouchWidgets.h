#pragma once

#include "popup/help/HelpBase.h"

namespace moravels::helpwidgets {

// The touch demonstrations: the shared hand pressing and swiping in the box.

class HelpMoveTouch : public HelpBase {
 public:
  using HelpBase::HelpBase;

 protected:
  void start() override;
};

class HelpMoveLeftTouch : public HelpBase {
 public:
  using HelpBase::HelpBase;

 protected:
  void start() override;
};

class HelpJumpTouch : public HelpBase {
 public:
  using HelpBase::HelpBase;

 protected:
  void start() override;
};

class HelpClimbTouch : public HelpBase {
 public:
  using HelpBase::HelpBase;

 protected:
  void start() override;
};

// A swipe down; the released hand drifts back up.
class HelpDigTouch : public HelpBase {
 public:
  using HelpBase::HelpBase;

 protected:
  void start() override;
};

// Letting down the braids and laying the bridge are the dig's swipe.
class HelpBraidsTouch : public HelpDigTouch {
 public:
  using HelpDigTouch::HelpDigTouch;
};

class HelpBridgeTouch : public HelpDigTouch {
 public:
  using HelpDigTouch::HelpDigTouch;
};

class HelpSwitchTouch : public HelpBase {
 public:
  using HelpBase::HelpBase;

 protected:
  void start() override;
};

class HelpPushTouch : public HelpBase {
 public:
  using HelpBase::HelpBase;

 protected:
  void start() override;
};

// Two fingers dragging round a loop.
class HelpScrollTouch : public HelpBase {
 public:
  using HelpBase::HelpBase;

 protected:
  void start() override;
};

// Nothing to show: the box stays empty and the hand stays where it is.
class HelpThumbsTouch : public HelpBase {
 public:
  using HelpBase::HelpBase;

 protected:
  void start() override;
};

}  // namespace moravels::helpwidgets
