#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Every URL and file the game opens goes through this one call, so tests and
// CI can fake it. Returns whether the system took the request.
using OpenURLHandler = std::function<bool(const std::string& url)>;

bool openURL(const std::string& url);
bool openFile(const std::filesystem::path& file);  // as a file:// URL

// An empty handler restores the default: the system's opener (SDL_OpenURL),
// or the logging fake under CI (env CI set) and the offscreen video driver.
void setOpenURLHandler(OpenURLHandler handler);
// Logs "open url: URL" and reports success without opening anything.
OpenURLHandler loggingOpenURLHandler();

// True under CI (env CI set) and the offscreen video driver: nobody is there to see
// what the desktop would open or show.
bool runningHeadless();

}  // namespace platform
