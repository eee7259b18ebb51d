#pragma once

#include <string>

#include "platform/runtime/LaunchOptions.h"

namespace platform {

// SDL and the runtime's folders for one run of the game: headless runs get
// SDL's offscreen video and dummy audio drivers and the logging URL opener.
// Throws std::runtime_error when SDL cannot start.
class RuntimeSession {
 public:
  // options.appDir is the application folder, already found. With fullscreen, the
  // window size becomes the desktop's.
  explicit RuntimeSession(const LaunchOptions& options);
  ~RuntimeSession();
  RuntimeSession(const RuntimeSession&) = delete;
  RuntimeSession& operator=(const RuntimeSession&) = delete;

  const LaunchOptions& options() const { return options_; }
  // The SDL video driver in use ("offscreen" when headless).
  std::string videoDriver() const;

 private:
  LaunchOptions options_;
};

}  // namespace platform
