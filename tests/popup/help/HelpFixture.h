/*
 * Gives help tests a known world and a way to put helps into it. SetUp starts from the pop-up
 * fixture, fills shared static state such as the viewport, atlases and texts, and empties the
 * maker registry, the current help and the hand; TearDown clears up before the base does. A test
 * calls widget() first, so that the help made by showInGame() finds its maker by class name. Fakes
 * made this way count their disposal in one shared counter.
 */
#pragma once

#include <memory>
#include <string>

#include "app/AssetsImporter.h"
#include "app/Moravels.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Clock.h"
#include "popup/help/Help.h"
#include "popup/help/assets/Hand.h"
#include "tests/popup/PopUpFixture.h"
#include "utils/MultilangString.h"

namespace testing_help {

// A demonstration stand-in of a chosen size that notes its disposal.
class FakeWidget : public platform::Quad {
 public:
  FakeWidget(float w, float h, std::shared_ptr<int> disposals)
      : platform::Quad(w, h), disposals_(std::move(disposals)) {}
  void dispose() override {
    // Asked before the base call marks the quad as disposed, so a second dispose() adds nothing to
    // the count.
    if (!isDisposed()) ++*disposals_;
    platform::Quad::dispose();
  }

 private:
  std::shared_ptr<int> disposals_;
};

// The pop-up fixture plus the help pictures, the help texts, a hand-driven
// application clock and a clean help and hand.
class HelpFixture : public testing_popup::PopUpFixture {
 protected:
  void SetUp() override {
    PopUpFixture::SetUp();
    moravels::Moravels::VIEWPORT = {0, 0, W, H};
    platform::setAppClock(appClock);
    std::string keys = "<TextureAtlas imagePath='keys.png'>";
    auto region = [](std::string& xml, const std::string& name, int x, int y, int w, int h) {
      xml += "<SubTexture name='" + name + "' x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" +
             std::to_string(w) + "' height='" + std::to_string(h) + "'/>";
    };
    region(keys, "teclaUp", 0, 0, 120, 130);
    region(keys, "teclaDown", 0, 130, 120, 130);
    region(keys, "k38", 120, 0, 40, 50);
    region(keys, "c81", 120, 50, 25, 50);
    platform::Bitmap page(256, 256);
    moravels::TextureManager::createAtlas("interfaz", page,
                                          moravels::AtlasDescription::parse(keys + "</TextureAtlas>", "keys"));
    std::string screens = "<TextureAtlas imagePath='screens.png'>";
    // The icon for who "Gurdok" and what "Dig". At a scale of 2/3 its width of 120 becomes 80,
    // which centres at x 360 in a width of 800.
    region(screens, "helpGurdokDig", 0, 0, 120, 60);
    moravels::TextureManager::createAtlas("screens", page,
                                          moravels::AtlasDescription::parse(screens + "</TextureAtlas>", "screens"));
    // The bar parts the message from the restriction under it. The dig text fills both labels, and
    // the thumbs text, with nothing before the bar, fills only the restriction.
    moravels::MultilangString::CONTENT = moravels::MultilangString::parse(R"(<content>
      <HelpDigTouch><en>Tap to dig|{{btnGurdokUp}} Gurdok</en></HelpDigTouch>
      <HelpMoveTouch><en>Walk about</en></HelpMoveTouch>
      <HelpThumbsTouch><en>|Only this</en></HelpThumbsTouch>
    </content>)",
                                                                          "help texts");
    moravels::MultilangString::LANG = "en";
    moravels::AssetsImporter::reset();
    moravels::Help::clearInstance();
    moravels::Hand::disposeInstance();
  }

  void TearDown() override {
    moravels::Hand::disposeInstance();
    moravels::Help::clearInstance();
    moravels::AssetsImporter::reset();
    moravels::MultilangString::reset();
    platform::setAppClock(nullptr);
    moravels::Moravels::VIEWPORT = {};
    PopUpFixture::TearDown();
  }

  // Registers the widget of a topic and input kind with the given size.
  void widget(const std::string& topicAndKind, float w = 300, float h = 300) {
    // A local copy lets the maker share the counter itself instead of capturing the fixture.
    auto count = disposals;
    moravels::AssetsImporter::registerClass<moravels::Help::WidgetMaker>(
        moravels::Help::WIDGET_PACKAGE + topicAndKind, std::function<moravels::Help::WidgetMaker>([w, h, count] {
          return std::make_shared<FakeWidget>(w, h, count);
        }));
  }

  // A help as the game screen shows it: the middle half of the viewport.
  std::shared_ptr<moravels::Help> showInGame(const std::string& what, const std::string& who) {
    auto help = moravels::Help::create(what, who, platform::Rectangle{0, float(int(H) / 4), W, float(int(H) / 2)});
    stage->addChild(help);
    return help;
  }

  std::shared_ptr<platform::ManualClock> appClock = std::make_shared<platform::ManualClock>();
  std::shared_ptr<int> disposals = std::make_shared<int>(0);
};

}  // namespace testing_help
