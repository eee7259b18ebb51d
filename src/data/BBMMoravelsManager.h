#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace platform {
class MessengerService;
}

namespace moravels {

// The glue to the messenger service of the BlackBerry 10 target: it
// registers the game first, then sends the download invitation or sets the
// personal message. This Android build never reaches it, and the desktop
// has no messenger (every request is then logged and dropped).
class BBMMoravelsManager {
 public:
  static constexpr const char* UUID = "6b1d3e0a-94c2-4f7e-8a35-2d9c71e0f4b8";

  static BBMMoravelsManager& instance();
  // Forgets the instance and its listeners (tests).
  static void resetInstance();

  void sendBBMDownloadInvitation();
  void setBBMPersonalMessage();

  BBMMoravelsManager();
  ~BBMMoravelsManager();
  BBMMoravelsManager(const BBMMoravelsManager&) = delete;
  BBMMoravelsManager& operator=(const BBMMoravelsManager&) = delete;

 private:
  void tryToRegisterToBBM(std::function<void()> callBack);
  void onAccessAllowed();

  std::shared_ptr<platform::MessengerService> bbm_;
  std::function<void()> waiting_;
  std::vector<platform::ListenerId> listeners_;
};

}  // namespace moravels
