/*
 * Shows one help pop-up at a time: it measures a row of demonstration widgets, sets the texts
 * above it, scales the row into the space left and fades the whole in. create() drives this
 * through build(), whose order matters, since the scale needs both the row's size and the height
 * of the first text line. remove() fades out and ends in bye(), which detaches and disposes the
 * pop-up; create() calls bye() directly on the one before. A static weak pointer tracks the newest
 * pop-up.
 */
#include "popup/help/Help.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/AssetsImporter.h"
#include "app/Config.h"
#include "assets/AssetNames.h"
#include "platform/core/Log.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/DimQuad.h"
#include "platform/display/Transitions.h"
#include "popup/PopUpBase.h"
#include "popup/help/HelpBase.h"
#include "popup/help/HelpWidgetClasses.h"
#include "popup/help/assets/Hand.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/MultilangString.h"
#include "utils/TextureManager.h"

namespace moravels {

// Weak, so that this record does not keep a pop-up alive; whoever holds the pop-up decides its
// lifetime.
std::weak_ptr<Help> Help::instance_;

std::shared_ptr<Help> Help::instance() { return instance_.lock(); }

// A single empty text is no wildcard: ("Dig", "") matches only a pop-up whose who is empty too. A
// pop-up already fading out gives false.
bool Help::hideMatching(const std::string& what, const std::string& who) {
  auto current = instance();
  if (!current || current->removing_) return false;
  const bool all = what.empty() && who.empty();
  if (!all && (what != current->what || who != current->who)) return false;
  current->remove();
  return true;
}

void Help::clearInstance() { instance_.reset(); }

std::shared_ptr<Help> Help::create(const std::string& what, const std::string& who,
                                   std::optional<platform::Rectangle> viewport, const std::string& layout,
                                   const std::string& align, bool showIcon) {
  auto help = std::make_shared<Help>(what, who);
  help->_viewport = viewport ? *viewport : PopUpBase::viewport();
  // The pop-up shown, or still fading out, goes at once: two helps are never drawn together.
  if (auto current = instance()) current->bye();
  // Kept out of the constructor because shared_from_this() works only once a shared pointer owns
  // the object.
  help->build(layout, align, showIcon);
  return help;
}

Help::Help(std::string newWhat, std::string newWho) : what(std::move(newWhat)), who(std::move(newWho)) {
  touchable = false;
  widgets = std::make_shared<platform::Sprite>();
}

void Help::build(const std::string& layout, const std::string& align, bool showIcon) {
  makeWidgets(layout);
  instance_ = std::static_pointer_cast<Help>(shared_from_this());
  x = _viewport.x;
  // Starts raised and slides down as it fades in: with an area y of 80 it moves from 70 to 80.
  y = raisedY();
  makeTexts();
  alpha = 0;

  const float s = widgetScale();
  widgets->setScale(s);
  widgets->y = messageHeight();
  if (showIcon) addIconAndBand(s);

  const float rowWidth = float(widgetsWidth) * s;
  // For a row 300 wide in an area of 800, centre gives x 250 and right gives 500; any other text
  // means left.
  if (align == Label::CENTER)
    widgets->x = float(intHalf(_viewport.width - rowWidth));
  else if (align == Label::RIGHT)
    widgets->x = _viewport.width - rowWidth;
  else
    widgets->x = 0;
  addChild(widgets);

  startFade(1, _viewport.y, platform::Transitions::EASE_OUT);
}

// Lays the widgets out at full size and leaves the unscaled totals in widgetsWidth and
// widgetsHeight. Two boxes of 300 x 300 make 600 x 300 when horizontal and 300 x 600 for any other
// layout text.
void Help::makeWidgets(const std::string& layout) {
  registerHelpWidgetClasses();
  const bool horizontal = layout == HORIZONTAL;
  for (const auto& kind : Config::INPUTS) {
    const std::string widgetName = WIDGET_PACKAGE + what + kind;
    if (!AssetsImporter::isRegistered(widgetName)) continue;  // "Thumbs" has no keyboard widget
    std::shared_ptr<platform::DisplayObject> widget;
    try {
      widget = AssetsImporter::getClass<WidgetMaker>(widgetName)();
    } catch (const ClassNotRegisteredError& error) {
      platform::log::warning(std::string("help widget not made: ") + error.what());
    }
    if (!widget) continue;
    // A demonstration reports the size it is laid out by, not that of its content.
    const auto* demo = dynamic_cast<const helpwidgets::HelpBase*>(widget.get());
    // Clamped first, because converting a negative float to unsigned is undefined; fractions are
    // dropped.
    const auto w = unsigned(std::max(0.f, demo ? demo->reportedWidth() : widget->width()));
    const auto h = unsigned(std::max(0.f, demo ? demo->reportedHeight() : widget->height()));
    if (horizontal) {
      widget->x = float(widgetsWidth);
      widgetsWidth += w;
      widgetsHeight = std::max(widgetsHeight, h);
    } else {
      widget->y = float(widgetsHeight);
      widgetsHeight += h;
      widgetsWidth = std::max(widgetsWidth, w);
    }
    widgets->addChild(widget);
  }
}

void Help::makeTexts() {
  // The text file holds the touch texts only; a device without touch reads them too.
  const std::string kind = Config::INPUTS.empty() ? TOUCH : Config::INPUTS.front();
  std::string text = MultilangString::getValueFrom("Help" + what + kind);
  if (text.empty() && kind != TOUCH) text = MultilangString::getValueFrom("Help" + what + TOUCH);

  // The text is "message|restrictions", and anything after a second bar is dropped: "Dig|Gurdok|x"
  // has bars at 3 and 10, so the second part is 10 - 3 - 1 = 6 characters, "Gurdok". Without a
  // second bar the count is huge and substr stops at the end of the text.
  const auto bar = text.find('|');
  const std::string first = text.substr(0, bar);
  std::string second;
  if (bar != std::string::npos) second = text.substr(bar + 1, text.find('|', bar + 1) - bar - 1);

  auto line = [this](const std::string& content, const char* size, std::uint32_t color, float top) {
    auto label = Label::create();
    label->setWrapWidth(_viewport.width);
    label->setAlign(Label::CENTER);
    label->setFontSize(size);
    label->setColor(color);
    label->setText(content);
    label->y = top;
    label->draw();
    addChild(label);
    return label;
  };
  // The first line must exist before the second, whose top is read from it through
  // messageHeight(); without a first line the second starts at 0.
  if (!first.empty()) message = line(first, Label::BIG, 0xFFFFFF, 0);
  if (!second.empty()) restrictions = line(second, Label::NORMAL, 0xDDDDDD, messageHeight());
}

float Help::messageHeight() const { return message ? float(message->textHeight()) : 0; }

// The y is cut to a whole number and the eighth rounded down: 100 gives 100 - 12 = 88.
float Help::raisedY() const { return _viewport.y - float(int(_viewport.y) >> 3); }

// Takes the tighter of the two limits and may enlarge: a 600 x 300 row in an 800 x 600 area under
// a 60 high message has limits 1.33 and 1.8, so 1.33 is used.
float Help::widgetScale() const {
  // A side of size 0 sets no limit; with no limit at all the row keeps its size.
  double s = std::numeric_limits<double>::infinity();
  if (widgetsWidth > 0) s = std::min(s, double(_viewport.width) / widgetsWidth);
  if (widgetsHeight > 0) s = std::min(s, (double(_viewport.height) - messageHeight()) / widgetsHeight);
  if (!std::isfinite(s)) return 1;
  // Text taller than the area leaves no room: the row shrinks away, it does not flip.
  return float(std::max(0.0, s));
}

void Help::addIconAndBand(float scale) {
  const float startY = raisedY();
  if (auto atlas = TextureManager::getAtlas(std::string(AssetNames::ATLAS_SCREENS))) {
    icon = atlas->getImage("help" + who + what);
    if (icon) {
      icon->touchable = false;
      // Scaled before it is centred, since the x below depends on the scaled width.
      icon->setScale(scale);
      icon->x = float(intHalf(_viewport.width - icon->width()));
      icon->y = -startY;
      addChild(icon);
    }
  }
  const float textBottom = restrictions ? restrictions->y + float(restrictions->textHeight()) : messageHeight();
  // Covers from startY above the origin down to the text's end, plus a fifth. With startY 70 and
  // the text ending at 90, h is 192 and the band runs from -89.2 to 102.8.
  const float h = 1.2f * (textBottom + startY);
  // A dim quad: what lies under it is drawn darkened rather than blended over a second time.
  bg = std::make_shared<platform::DimQuad>(_viewport.width, std::max(0.f, h));
  bg->alpha = BAND_ALPHA;
  bg->touchable = false;
  bg->y = -startY - 0.1f * h;
  // Goes to the back, or the band would darken the texts and the icon added earlier.
  addChildAt(bg, 0);
}

void Help::startFade(double alphaTo, float yTo, const char* transition) {
  auto clock = platform::AnimationClock::main();
  // Only one fade may drive y and alpha, so one still running is taken off the clock first.
  if (fadeTween) clock->remove(fadeTween.get());
  fadeTween = std::make_shared<platform::Tween>(shared_from_this(), FADE_TIME, transition);
  fadeTween->animate("y", yTo);
  fadeTween->fadeTo(alphaTo);
  clock->add(fadeTween);
}

void Help::remove() {
  if (removing_ || isDisposed()) return;
  removing_ = true;
  startFade(0, raisedY(), platform::Transitions::EASE_IN);
  std::weak_ptr<platform::DisplayObject> weak = shared_from_this();
  // The tween is held by this object, so a strong pointer in its callback would make a cycle. The
  // weak one is locked before any member is touched.
  fadeTween->onComplete = [this, weak] {
    if (auto self = weak.lock(); self && !isDisposed()) bye();
  };
}

// Also serves a pop-up that was never added to a parent, which is then disposed directly.
void Help::bye() {
  if (fadeTween) platform::AnimationClock::main()->remove(fadeTween.get());
  if (parent())
    removeFromParent(true);
  else
    dispose();
}

void Help::dispose() {
  if (isDisposed()) return;
  // Repeated here because a disposal that does not come through bye() would leave the tween on the
  // clock.
  if (fadeTween) platform::AnimationClock::main()->remove(fadeTween.get());
  // The hand is shared by every demonstration: a widget of ours lends it, never owns it.
  if (const auto& hand = Hand::instance(); hand && contains(hand.get())) hand->removeFromParent(false);
  platform::Sprite::dispose();
}

}  // namespace moravels
