#pragma once

#include <memory>
#include <string>
#include <vector>

#include "entity/Creature.h"
#include "platform/core/EventDispatcher.h"

namespace platform {
class Tween;
}

namespace moravels {

// The base of the four playable creatures: shared sequences, a sound for every change of sequence, tap
// selection, focus, death, floating away off the map and the win. Its sequence ends form the creature
// state machine.
class Moravel : public Creature {
 public:
  static constexpr const char* MOUSE_DOWN = "MOUSE_DOWN";

  static std::vector<Moravel*>& list();
  static void destroyAll();

  explicit Moravel(std::string entityId = "Moravel");
  ~Moravel() override;

  bool canClimb = false;
  float clickRange = 5;

  void initSequences() override;
  void setCurrentSequence(const std::string& name) override;
  void onSequenceEnd(std::optional<IntPoint> move = std::nullopt) override;
  IntPoint selectNextSequence(const std::string& step = "", bool want = false) override;
  void destroy() override;

  virtual bool isDieAllowed() const;
  virtual bool isSelectedAnimationAllowed() const;
  virtual void actionTest() {}
  void doWin() override;
  void doDie();
  void getGameFocus() override;
  void forceGameFocus();
  // Leaves the map for good: the float-away tweens start once, "floatingFall" plays.
  void floatAway();
  int floatDirection() const { return floatDirection_; }

 protected:
  void leaveKindList() override;
  // The shared sequence-end step; kinds run theirs before or after it.
  void sharedStep(std::optional<IntPoint> move);
  // Whether holding `up` counts as wanting to step (not for the jumper).
  virtual bool upMeansStep() const { return true; }
  bool computeWant() const;
  // The shared bindings follow a standing only for the creature that has the focus.
  void bindingsFollow(const std::string& standing) const;
  void playOwnSound(const std::string& name, double volume = 1) const;
  void bringToFront();

  bool ignoreSequence = false;
  IntPoint move_{0, 0};

 private:
  void idleDecisions(bool want);
  void onTouch(const platform::Event& event);
  void startTurnTween();
  void pulse();
  void stopFloatTweens();

  bool pressed_ = false;
  double sequenceVolume_ = 1;
  int floatDirection_ = 1;
  std::shared_ptr<platform::Tween> pivotTween_, dropTween_, returnTween_, turnTween_;
};

}  // namespace moravels
