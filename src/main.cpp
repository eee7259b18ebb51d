// Entry point of the game: reads the command line, starts the runtime and the
// display engine, and runs the main loop.
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Moravels.h"
#include "app/MoravelsMain.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/display/DisplayEngine.h"
#include "platform/display/SdlRenderer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ApplicationFolderSearch.h"
#include "platform/runtime/DocumentsFolder.h"
#include "platform/runtime/LaunchOptions.h"
#include "platform/runtime/LeakCheck.h"
#include "platform/runtime/RuntimeSession.h"
#include "platform/runtime/records/RecordStore.h"
#include "platform/sound/Mixer.h"
#include "platform/ui/TextRenderer.h"
#include "utils/Random.h"

namespace {

// Runs one whole session, from window to teardown, and returns the exit status: 0, or 1 when a
// requested screenshot could not be written. Other exceptions pass through to main.
int runGame(const platform::LaunchOptions& launch) {
  platform::SdlRenderer::prepareHints();
  platform::RuntimeSession session(launch);
  const platform::LaunchOptions& options = session.options();
  // Declared outside the block so that the result survives it, while the game and the renderer
  // handle go out of scope before the session they were created under.
  int status = 0;
  {
    // Headless wins over fullscreen: with both asked for, the window is hidden and not fullscreen.
    auto renderer =
        platform::SdlRenderer::create({.title = "Moravels",
                                       .width = options.windowWidth,
                                       .height = options.windowHeight,
                                       .hidden = options.headless,
                                       .fullscreen = options.fullscreen && !options.headless,
                                       .icon = (std::filesystem::path(options.appDir) / "icon.png").string()});
    platform::Renderer::setCurrent(renderer);
    platform::keepLoadedLibrariesForLeakCheck();
    // Set before the game is constructed, so that records are not looked for before their folder
    // is known.
    platform::RecordStore::setDataFolder(platform::dataFolder());
    platform::log::info("random seed: " + std::to_string(moravels::Random::seedFromEntropy()));
    // std::endl flushes each line, so whoever follows the error stream sees a screen change as it
    // happens.
    moravels::Moravels::onScreenChange = [](const std::string& id) { std::cerr << "screen: " << id << std::endl; };

    auto& app = platform::Application::instance();
    moravels::MoravelsMain game(renderer, app);
    game.installHooks();
    game.onAdded();
    app.run(options.quitAfter);

    if (!options.screenshot.empty()) {
      try {
        // The picture is taken from the game's stage, so this has to come before game.shutdown.
        platform::Rectangle all{0, 0, float(options.windowWidth), float(options.windowHeight)};
        renderer->readPixels(*game.engine()->stage(), all).encodePng(options.screenshot);
        platform::log::info("screenshot: " + options.screenshot);
      } catch (const std::exception& e) {
        platform::log::error(std::string("screenshot not written: ") + e.what());
        status = 1;
      }
    }
    // Nothing may call back into the engine once it is gone.
    game.shutdown();
    platform::Mixer::setInstance(nullptr);
    platform::TextRenderer::shutdown();
    platform::Application::resetInstance();
    platform::Renderer::setCurrent(nullptr);
  }
  return status;
}

}  // namespace

// Exit codes: 0 after help, version or a normal run, 2 for a bad command line or a missing
// --app-dir folder, 1 when the application folder, the data folder or the run itself fails.
int main(int argc, char** argv) {
  const std::string program = "moravels";
  platform::LaunchParse parsed = platform::parseLaunchOptions(argc, argv);
  if (parsed.help) {
    std::cout << platform::launchUsage(program);
    return 0;
  }
  if (parsed.version) {
    std::cout << program << " " << moravels::MoravelsMain::GAME_VERSION << "\n";
    return 0;
  }
  if (!parsed.options) {
    std::cerr << program << ": " << platform::printable(parsed.error) << "\n" << platform::launchUsage(program);
    return 2;
  }
  platform::LaunchOptions options = *parsed.options;
  std::error_code ec;
  // The error_code form returns false where the other would throw, which matters because this
  // stands outside the try below. An empty appDir is no error: the search then goes on without it.
  if (!options.appDir.empty() && !std::filesystem::is_directory(options.appDir, ec)) {
    std::cerr << program << ": --app-dir " << platform::printable(options.appDir) << ": no such folder\n"
              << platform::launchUsage(program);
    return 2;
  }
  const auto search =
      platform::findApplicationFolder(options.appDir, platform::executableFolder(), MORAVELS_INSTALLED_APP_DIR);
  if (!search.found) {
    std::cerr << program << ": " << search.describeFailure() << "\n";
    return 1;
  }
  // From here on appDir is the folder actually found; runGame builds the icon path from it.
  options.appDir = search.found->string();
  // A data folder asked for by name must work: saving elsewhere, or not at
  // all, would lose the player's progress without a word.
  if (!options.dataDir.empty()) {
    // An already existing folder makes create_directories return false without an error, so
    // success is judged by ec and a second look at the path, not by the return value.
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec || !std::filesystem::is_directory(options.dataDir, ec)) {
      std::cerr << program << ": --data-dir " << platform::printable(options.dataDir) << ": "
                << (ec ? "cannot be made (" + ec.message() + ")" : std::string("is not a folder")) << "\n";
      return 1;
    }
  }
  try {
    return runGame(options);
  } catch (const std::exception& e) {
    std::cerr << program << ": " << platform::printable(e.what()) << "\n";
    return 1;
  }
}
