#pragma once

#include <memory>
#include <optional>
#include <string>

#include "display/ui/Label.h"
#include "platform/core/Geometry.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tween.h"

namespace moravels {

// The help pop-up for a topic ("Dig") and a creature ("Gurdok"): a line of
// text and a line naming who can do it, one demonstration widget for each
// input kind of the device, and optionally the creature's help icon on a dark
// band. It never takes touches, so play goes on beneath it.
//
// Widgets are made by full class name (WIDGET_PACKAGE + topic + input kind)
// through AssetsImporter with the signature WidgetMaker; the demonstrations
// register there on the first pop-up, keeping any maker already registered.
// A kind with no widget for the topic shows none. A demonstration is laid out
// by the size it reports, other display objects by their bounds.
class Help : public platform::Sprite {
 public:
  using WidgetMaker = std::shared_ptr<platform::DisplayObject>();
  static constexpr const char* WIDGET_PACKAGE = "kestrova.moravels.popup.help.Help";
  static constexpr const char* HORIZONTAL = "horizontal";
  static constexpr const char* TOUCH = "Touch";
  static constexpr double FADE_TIME = 0.33;
  static constexpr float BAND_ALPHA = 0.33f;

  // Makes the pop-up in `viewport` (the full viewport when none); the maker
  // adds it to its parent. The pop-up shown before is removed at once.
  static std::shared_ptr<Help> create(const std::string& what, const std::string& who,
                                      std::optional<platform::Rectangle> viewport = std::nullopt,
                                      const std::string& layout = HORIZONTAL, const std::string& align = "right",
                                      bool showIcon = true);
  // The newest pop-up while it exists.
  static std::shared_ptr<Help> instance();
  // Removes the newest pop-up when both texts are empty or both name its
  // topic and creature; true when it started to go.
  static bool hideMatching(const std::string& what, const std::string& who);
  // Forgets the newest pop-up (tests).
  static void clearInstance();

  Help(std::string what, std::string who);

  // Fades out, then leaves the parent and is disposed; once only.
  void remove();
  bool isRemoving() const { return removing_; }
  void dispose() override;

  std::string what;
  std::string who;

  unsigned rowWidth() const { return widgetsWidth; }
  unsigned rowHeight() const { return widgetsHeight; }
  const std::shared_ptr<Label>& messageLabel() const { return message; }
  const std::shared_ptr<Label>& restrictionsLabel() const { return restrictions; }
  const std::shared_ptr<platform::Sprite>& widgetRow() const { return widgets; }
  const std::shared_ptr<platform::Image>& iconImage() const { return icon; }
  const std::shared_ptr<platform::Quad>& band() const { return bg; }
  const platform::Rectangle& area() const { return _viewport; }

 protected:
  // The end of the fade out.
  void bye();

  unsigned widgetsWidth = 0;
  unsigned widgetsHeight = 0;
  std::shared_ptr<platform::Tween> fadeTween;
  std::shared_ptr<Label> message;
  std::shared_ptr<Label> restrictions;

 private:
  void build(const std::string& layout, const std::string& align, bool showIcon);
  void makeWidgets(const std::string& layout);
  void makeTexts();
  void addIconAndBand(float scale);
  float widgetScale() const;
  // Where the pop-up starts and ends: an eighth of the area's y above it.
  float raisedY() const;
  float messageHeight() const;
  void startFade(double alphaTo, float yTo, const char* transition);

  platform::Rectangle _viewport;
  std::shared_ptr<platform::Sprite> widgets;
  std::shared_ptr<platform::Image> icon;
  std::shared_ptr<platform::Quad> bg;
  bool removing_ = false;

  static std::weak_ptr<Help> instance_;
};

}  // namespace moravels
