#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/ui/ScreenNavigator.h"

namespace platform {
class Image;
}

namespace moravels {

class LevelInfo;
class MoravelsTheme;
class PackInfo;

// The navigator root: the shared statics every screen reads, the start-up
// chain behind the spinner, the screens by id, the frame-rate choice after
// each transition, and the trips to the background.
class Moravels : public platform::ScreenNavigator {
 public:
  static platform::Rectangle VIEWPORT;
  static constexpr unsigned MODULE = 20;
  static std::shared_ptr<PackInfo> currentPackInfo;
  static std::shared_ptr<LevelInfo> currentLevelInfo;
  static bool active;

  static constexpr const char* RESTART_ENGINE = "RESTART_ENGINE";
  static constexpr const char* KESTROVA = "Kestrova";
  static constexpr const char* MAIN = "Main";
  static constexpr const char* COLOR = "Color";
  static constexpr const char* PACKS = "Packs";
  static constexpr const char* LEVELS = "Levels";
  static constexpr const char* GAME = "Game";
  static constexpr const char* HELP = "Help";
  static constexpr const char* SHARE = "Share";
  static constexpr const char* CONFIG = "Config";
  static constexpr const char* REDIRECT = "Redirect";
  static constexpr const char* CINEMATIC = "Cinematic";
  static constexpr const char* FONT_NAME = "Regular";

  // The current root (the newest after a rebuild), or null.
  static std::shared_ptr<Moravels> instance();
  // Statics back to their start values (tests).
  static void resetStatics();

  ~Moravels() override;

  // The only way to change the screen; ignored while a transition runs.
  void gotoScreen(const std::string& screenName, std::any params = {});
  virtual void afterKest() {}
  void startLoadingAll(bool hideKestrova = false);

  const std::shared_ptr<MoravelsTheme>& theme() const { return theme_; }
  // Where the chain stands (tests): "working", "loading", "waiting", "ready".
  const std::string& chainState() const { return chainState_; }
  void dispose() override;

  // Told of every screen change (the main loop logs it).
  static std::function<void(const std::string& screenId)> onScreenChange;

 protected:
  Moravels() = default;
  // Construction steps that need the shared object.
  virtual void construct();
  virtual void interfaceReady();
  virtual void addScreens();

  template <typename T>
  static std::shared_ptr<T> make() {
    std::shared_ptr<T> root(new T());
    root->construct();
    return root;
  }

 private:
  void onAddedToStage();
  void onWorkingComplete();
  void onSoundsComplete();
  void finishStartup();
  void onTransitionComplete();
  void onAverageFps(double fps);
  void onDeactivate();
  void onActivate();

  std::shared_ptr<MoravelsTheme> theme_;
  std::shared_ptr<platform::Image> spinner_;
  std::shared_ptr<platform::DisplayObject> cursor_;
  bool waiting_ = false;
  std::any waitingParams_;
  platform::ListenerId fpsListener_ = 0;
  platform::ListenerId activateListener_ = 0, deactivateListener_ = 0;
  std::weak_ptr<platform::EventDispatcher> listenedStage_;
  std::string chainState_ = "created";
  bool disposed_ = false;
};

}  // namespace moravels
