#pragma once

#include <any>
#include <cmath>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/ui/Resizable.h"

namespace platform {

// Names of the events every control may send.
namespace ControlEvent {
inline constexpr const char* INITIALIZE = "initialize";  // once, the first time it reaches the stage
inline constexpr const char* RESIZE = "resize";          // its measured size changed
inline constexpr const char* CHANGE = "change";
inline constexpr const char* TRIGGERED = "triggered";
}  // namespace ControlEvent

// The base of every UI control. A control is styled by the theme over its
// stage and initialised the first time it reaches the stage; after that,
// changes invalidate it and validate() (called before each drawing, or by
// hand) redraws it once.
//
// Its size is explicit (setSize/setWidth/setHeight) or measured by draw();
// setting a size never scales the control. Call the size setters on the
// control's own type: DisplayObject::setWidth scales.
class Control : public Sprite, public Resizable {
 public:
  Control();
  ~Control() override;

  // The payload the game attaches (a screen's parameters, a tile's level).
  std::any storedValue;

  // The blank-separated words of `name`; the theme reads them as style tokens.
  std::vector<std::string> nameTokens() const;
  bool hasNameToken(const std::string& token) const;

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);

  // --- Size ------------------------------------------------------------------
  void setSize(float width, float height) override;
  void setWidth(float width);
  void setHeight(float height);
  // NaN when not set.
  float explicitWidth() const { return explicitWidth_; }
  float explicitHeight() const { return explicitHeight_; }
  // The size found by the last validation (unscaled).
  float actualWidth() const { return actualWidth_; }
  float actualHeight() const { return actualHeight_; }

  // --- Validation ------------------------------------------------------------
  bool isInitialized() const { return initialized_; }
  bool isStyled() const { return styled_; }
  void invalidate() { invalid_ = true; }
  bool isInvalid() const { return invalid_; }
  // Redraws now when invalid (only once initialised).
  void validate();
  // Initialises now, without the stage (layout code that measures early, tests).
  void initializeNow();

  // The exact kind the theme matches: the dynamic type.
  std::type_index kind() const { return typeid(*this); }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  std::optional<double> getProperty(const std::string& name) const override;
  bool setProperty(const std::string& name, double value) override;
  void render(RenderSupport& support, const RenderState& state) override;

 protected:
  // Builds what the control needs once (children, listeners).
  virtual void initialize() {}
  // Lays the control out for its current state and size.
  virtual void draw();
  // Records the measured size; sends "resize" when it changed.
  void setActualSize(float width, float height);
  // Explicit size where set, else the given measure.
  float widthOr(float measured) const { return std::isnan(explicitWidth_) ? measured : explicitWidth_; }
  float heightOr(float measured) const { return std::isnan(explicitHeight_) ? measured : explicitHeight_; }

 private:
  void onAddedToStage();

  bool enabled_ = true;
  bool initialized_ = false;
  bool styled_ = false;
  bool invalid_ = true;
  bool validating_ = false;
  bool measured_ = false;
  float explicitWidth_ = NAN, explicitHeight_ = NAN;
  float actualWidth_ = 0, actualHeight_ = 0;
};

}  // namespace platform
