#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Touch.h"

union SDL_Event;

namespace platform {

// The root of the display list. Its size is fixed at creation; it cannot be
// moved, scaled or turned.
class Stage : public DisplayObjectContainer {
 public:
  static std::shared_ptr<Stage> create(float width, float height, std::uint32_t color = 0x000000);

  float stageWidth() const { return width_; }
  float stageHeight() const { return height_; }
  std::uint32_t color = 0;  // 0xRRGGBB the frame is cleared to

  // Hits the topmost touchable object; the stage itself where nothing else is
  // hit, none outside the stage.
  std::shared_ptr<DisplayObject> hitTest(Point localPoint, bool forTouch = false) override;
  Rectangle getBounds(const DisplayObject* targetSpace) const override;

  // Sends "enterFrame" (with the seconds) to every object on the stage.
  void advanceTime(double seconds);
  double elapsed() const { return time_; }

  // --- Input -------------------------------------------------------------------
  // The window area (window coordinates) the stage is shown in, for mapping input.
  void setInputArea(const Rectangle& windowArea, float windowWidth, float windowHeight);
  // Mouse and finger events become touches: the left button is touch 0
  // (moving without a button: "hover"), a right-button drag is two touches
  // (ids 1 and 2, kTwinOffset apart) moving together, real fingers are
  // kFirstFingerId + their index. Mouse events that SDL made from touches are ignored.
  // Returns true when the event was input for the stage.
  bool handleEvent(const SDL_Event& event);
  static constexpr float kTwinOffset = 40;
  static constexpr int kFirstFingerId = 100;

  // One touch change, for injection in tests and by handleEvent.
  struct TouchInput {
    int id;
    std::string phase;
    float x, y;  // stage coordinates
  };
  // Applies changes that happen together (other touches that are down turn
  // "stationary") and sends the touch events.
  void injectTouches(const std::vector<TouchInput>& changes);
  void injectTouch(int id, const std::string& phase, float touchX, float touchY) {
    injectTouches({{id, phase, touchX, touchY}});
  }
  // Touches the stage knows (down, or hovering).
  std::vector<Touch> currentTouches() const;
  // Ends every touch (sent as "ended"), e.g. when the window loses focus.
  void cancelTouches();

 private:
  Stage(float width, float height, std::uint32_t color);
  Point toStage(float windowX, float windowY) const;
  void dispatchTouches(const std::vector<std::shared_ptr<DisplayObject>>& extraTargets);

  float width_, height_;
  double time_ = 0;
  Rectangle inputArea_;
  float windowW_, windowH_;
  std::map<int, Touch> touches_;
  std::map<std::int64_t, int> fingers_;  // SDL finger id -> index
  bool leftDown_ = false, rightDown_ = false;
  bool shift_ = false, ctrl_ = false;
  struct LastTap {
    double time = -1;
    float x = 0, y = 0;
    int count = 0;
  } lastTap_;
};

}  // namespace platform
