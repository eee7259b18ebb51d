/*
 * Builds the animated title scene and its three buttons, then sends the player on to the pack
 * list, the settings or an invitation to share. The gradient background goes in at initialize; the
 * rest waits for the end of the screen transition, when pictures and buttons are created first and
 * then placed and set moving, because the layout measures their textures and sizes. Entry times
 * are multiplied by a static factor that outlives the screen, so a later main menu arrives faster.
 * The rating popup is offered last, over the finished scene.
 */
#include "screens/MainScreen.h"

#include <algorithm>

#include "app/Config.h"
#include "app/Moravels.h"
#include "data/MoravelsRateManager.h"
#include "data/ShareManager.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/DeviceCapabilities.h"
#include "popup/RatePopup.h"

namespace moravels {

double MainScreen::delayMultiplier = 1;

MainScreen::MainScreen() {
  backButtonHandler = [] {
    // On a phone the back key leaves the game; a desktop keeps the menu.
    if (platform::deviceCapabilities().cpuArchitecture == "ARM") platform::Application::instance().exit();
  };
}

void MainScreen::initialize() {
  background = std::make_shared<platform::Quad>(1.1f * W, 1.1f * H, 0x041117);
  background->setVertexColor(2, 0x243C5D);
  background->setVertexColor(3, 0x243C5D);
  background->x = -0.05f * W;
  background->y = -0.05f * H;
  addChild(background);
}

void MainScreen::onScreenTransitionComplete() {
  // The play button doubles as the mark that the scene is built, so a repeated call adds nothing
  // twice.
  if (playButton) return;
  Config::playMainTheme();
  buildInterface();
  layoutAndAnimate();
  offerRating();
}

std::shared_ptr<platform::Image> MainScreen::addImage(const char* region) {
  auto image = imageOf("screens", region);
  if (!image) {
    // A missing picture is a fault of the asset set: keep the layout uniform, show nothing.
    image = std::make_shared<platform::Image>(nullptr);
    image->visible = false;
  }
  image->touchable = false;
  addChild(image);
  return image;
}

std::shared_ptr<platform::Button> MainScreen::makeButton(const char* buttonName, float side) {
  auto button = std::make_shared<platform::Button>();
  button->name = buttonName;
  button->setSize(side, side);
  return button;
}

void MainScreen::buildInterface() {
  for (int i = 0; i < 3; ++i) clouds.push_back(addImage("nube"));
  landscape = addImage("mainBk2");
  logo = addImage("logo");
  brixo = addImage("brixo");
  tolbo = addImage("tolbo");
  yelba = addImage("yelba");
  gurdo = addImage("gurdo");

  // The side is cut to whole units: a box height of 1000 gives 350 for Play and 175 for each of
  // the two smaller buttons.
  const float s = float(int(0.35f * P().height));
  playButton = makeButton("Play", s);
  // Play waits beyond the right edge and the button row below the bottom one, until
  // layoutAndAnimate brings them in.
  playButton->x = W;
  addChild(playButton);
  buttonRow = std::make_shared<platform::Sprite>();
  buttonRow->y = H;
  addChild(buttonRow);
  const int half = int(s) / 2;
  configButton = makeButton("Config", float(half));
  shareButton = makeButton("Share", float(half));
  shareButton->x = float(half + int(p) / 2);
  buttonRow->addChild(configButton);
  buttonRow->addChild(shareButton);

  // Listeners go on after styling, so the theme's click sound still plays
  // when a handler drops every listener of its button.
  auto once = [](const std::shared_ptr<platform::Button>& button, std::function<void()> action) {
    // The button owns this listener, so a shared pointer captured here would keep the button alive
    // through itself. Dropping the listeners before the action means a second tap cannot start the
    // same navigation again.
    std::weak_ptr<platform::Button> weak = button;
    button->addEventListener(platform::ControlEvent::TRIGGERED, [weak, action](platform::Event&) {
      if (auto b = weak.lock()) b->removeAllEventListeners();
      action();
    });
  };
  once(playButton, [] {
    if (auto root = Moravels::instance()) root->gotoScreen(Moravels::PACKS, Moravels::currentPackInfo);
  });
  once(configButton, [] {
    if (auto root = Moravels::instance()) root->gotoScreen(Moravels::CONFIG);
  });
  shareButton->addEventListener(platform::ControlEvent::TRIGGERED,
                                [](platform::Event&) { ShareManager::sendDownloadInvitation(); });
}

void MainScreen::layoutAndAnimate() {
  const double m = delayMultiplier;
  const ExtendedRectangle box = P();

  for (std::size_t i = 0; i < clouds.size(); ++i) {
    auto& cloud = clouds[i];
    // One width share per cloud: the loop indexes this array by cloud, so it must have at least as
    // many entries as buildInterface adds clouds.
    const float shares[] = {0.3f, 0.2f, 0.15f};
    cloud->setWidth(shares[i] * box.width);
    cloud->setHeight(0.66f * cloud->width());
    cloud->x = W;
    cloud->y = i == 0 ? 0 : i == 1 ? H / 2 - cloud->height() : H / 2;
    // Later clouds drift more slowly: 30, 69.9 and 109.8 seconds for one crossing. The entry
    // multiplier is deliberately absent, since this is scenery rather than part of the entrance.
    auto drift = startTween(cloud, (1.33 * double(i) + 1) * 30, {{"x", -cloud->width()}});
    drift->repeatCount = 0;
  }
  // Everything on the clock moves on: a main theme fade that has just begun
  // ends at once, and the clouds are already on their way.
  platform::AnimationClock::main()->advanceTime(CLOUDS_HEAD_START);

  if (auto texture = landscape->texture()) {
    // With the pivot in the bottom right corner, x = W and y = H put the picture flush into that
    // corner at whatever scale fills the box width.
    landscape->pivotX = texture->width();
    landscape->pivotY = texture->height();
    landscape->setScale(box.width / texture->width());
  }
  landscape->x = W + landscape->width();
  landscape->y = H;
  startTween(landscape, 2 * m, {{"x", W}}, "easeOut");

  if (auto texture = logo->texture()) {
    logo->pivotX = texture->width() / 2;
    // The smaller ratio wins, so the logo fits both the box width and a third of its height. An
    // 800 by 600 texture in a 1600 by 900 box gets min(2, 0.5) = 0.5.
    logo->setScale(std::min(box.width / texture->width(), (box.height / 3) / texture->height()));
  }
  logo->x = W / 2;
  logo->y = -logo->height();
  auto drop = startTween(logo, 1 * m, {{"delay", 1 * m}, {"y", p}}, "easeOut");
  // The bobbing moves the same y as the drop, so it starts only when the drop is complete.
  drop->onComplete = whileAlive([this] {
    auto bob = startTween(logo, 3, {{"y", double(int(p) / 2)}, {"repeatCount", 0}, {"reverse", 1}}, "easeInOut");
    (void)bob;
  });

  // All four figures share the scale that makes brixo three quarters of the box height, which
  // keeps their sizes relative to each other. Without that texture the scale is 1.
  const float c = brixo->texture() ? 0.75f * box.height / brixo->texture()->height() : 1;
  struct Walk {
    std::shared_ptr<platform::Image> image;
    double delay;
    float toX, y;
  };
  const Walk walks[] = {{brixo, 1.25, -0.1f * box.width, H + 0.05f * box.height},
                        {yelba, 1.5, 0.1f * box.width, H + 0.05f * box.height},
                        {tolbo, 1.75, 0.15f * box.width, H + 0.05f * box.height},
                        {gurdo, 2, 0.4f * box.width, H + 0.02f * box.height}};
  for (const auto& walk : walks) {
    // The pivot at the bottom edge makes y the line the figure stands on, a little below the
    // screen's edge. The scale must be set before the width is read for the starting place off the
    // left side.
    if (auto texture = walk.image->texture()) walk.image->pivotY = texture->height();
    walk.image->setScale(c);
    walk.image->x = -1.5f * walk.image->width();
    walk.image->y = walk.y;
    startTween(walk.image, 1 * m, {{"delay", walk.delay * m}, {"x", walk.toX}}, "easeOut");
  }

  const float s = playButton->explicitWidth();
  const int logoHalf = int(logo->width()) / 2;
  const float buttonsTop = p + box.height / 3;
  playButton->y = buttonsTop;
  // Play ends with its right edge on the logo's right edge: the logo's centre plus half its width,
  // less the button's side.
  startTween(playButton, 0.75 * m, {{"delay", 2.25 * m}, {"x", W / 2 + float(logoHalf) - s}}, "easeOutBounce");
  buttonRow->x = W / 2 + float(logoHalf) - s - float(int(p) / 4);
  startTween(buttonRow, 0.75 * m, {{"delay", 2.75 * m}, {"y", buttonsTop + s + float(int(p) / 4)}}, "easeOutBounce");
}

void MainScreen::offerRating() {
  if (!MoravelsRateManager::instance().canBeShowed(true)) return;
  auto s = stage();
  if (!s) return;
  auto popup = PopUpBase::make<RatePopup>();
  popup->showAndRemove(popup, true, s);
}

void MainScreen::dispose() {
  if (isDisposed()) return;
  // Only the untouched value 1 is replaced, so a multiplier set to something else is kept. With
  // 0.33 the Play button's delay falls from 2.25 to about 0.74 seconds.
  if (delayMultiplier == 1) delayMultiplier = 0.33;
  MenuScreen::dispose();
}

}  // namespace moravels
