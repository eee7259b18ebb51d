#pragma once

#include <memory>
#include <string>

#include "popup/help/HelpBase.h"

namespace moravels {
class Key;
}  // namespace moravels

namespace moravels::helpwidgets {

// The keyboard demonstrations: caps of the keys the keyboard map chose,
// going down and up.
class HelpKeyboardBase : public HelpBase {
 public:
  using HelpBase::HelpBase;

 protected:
  // A cap for the key the map holds under `mapKey`, its anchor at (x, y).
  std::shared_ptr<Key> addKey(const std::string& mapKey, float x, float y);
  // One cap alone: up 0.25 s, then down `down` s, then up again `extraUps` times.
  void playOneKey(const std::string& mapKey, double down, int extraUps);
  // Both caps up 0.25 s, the first down `down` s, both up, the second down.
  void playInTurn(const std::shared_ptr<Key>& first, const std::shared_ptr<Key>& second, double down);
  // The right and left caps in turn, the right one first.
  void playRightThenLeft();
};

class HelpMoveKeyboard : public HelpKeyboardBase {
 public:
  using HelpKeyboardBase::HelpKeyboardBase;

 protected:
  void start() override;
};

// The same caps and keys as the move: the right key goes first here too.
class HelpMoveLeftKeyboard : public HelpKeyboardBase {
 public:
  using HelpKeyboardBase::HelpKeyboardBase;

 protected:
  void start() override;
};

class HelpJumpKeyboard : public HelpKeyboardBase {
 public:
  using HelpKeyboardBase::HelpKeyboardBase;

 protected:
  void start() override;
};

class HelpClimbKeyboard : public HelpKeyboardBase {
 public:
  using HelpKeyboardBase::HelpKeyboardBase;

 protected:
  void start() override;
};

class HelpDigKeyboard : public HelpKeyboardBase {
 public:
  using HelpKeyboardBase::HelpKeyboardBase;

 protected:
  void start() override;
};

class HelpSwitchKeyboard : public HelpKeyboardBase {
 public:
  using HelpKeyboardBase::HelpKeyboardBase;

 protected:
  void start() override;
};

class HelpBraidsKeyboard : public HelpKeyboardBase {
 public:
  using HelpKeyboardBase::HelpKeyboardBase;

 protected:
  void start() override;
};

class HelpBridgeKeyboard : public HelpKeyboardBase {
 public:
  using HelpKeyboardBase::HelpKeyboardBase;

 protected:
  void start() override;
};

class HelpPushKeyboard : public HelpKeyboardBase {
 public:
  using HelpKeyboardBase::HelpKeyboardBase;

 protected:
  void start() override;
};

// The four creature keys in a row; Gurdok's and Tolbo's take turns.
class HelpSelectKeyboard : public HelpKeyboardBase {
 public:
  using HelpKeyboardBase::HelpKeyboardBase;

 protected:
  void start() override;
};

// Scrolling has no key: no content, and no room taken in the pop-up.
class HelpScrollKeyboard : public HelpKeyboardBase {
 public:
  using HelpKeyboardBase::HelpKeyboardBase;
  float reportedWidth() const override { return 0; }
  float reportedHeight() const override { return 0; }
};

}  // namespace moravels::helpwidgets
