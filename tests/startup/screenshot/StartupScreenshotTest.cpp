// The game started headless runs its start-up to the splash and the menu.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

// Runs the built game as a separate process with its own data folder, then judges it from outside
// by exit status, log and screenshot. The log must name the splash before the menu, and the
// picture must hold enough colours to rule out a blank frame.
TEST(StartupScreenshot, TheSplashGivesWayToTheMenuAndTheFrameIsDrawn) {
  // The process id keeps runs side by side out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("moravels-startup-shot-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path shot = dir / "shot.png", err = dir / "stderr.txt";
  // Start-up plus the 5 s splash; the margin covers a sanitizer build on a busy machine.
  std::string command = "'" MORAVELS_EXE "' --headless --window 640x360 --quit-after 15 --data-dir '" +
                        (dir / "data").string() + "' --screenshot '" + shot.string() + "' >/dev/null 2>'" +
                        err.string() + "'";
  int status = std::system(command.c_str());
  // The exit code means something only if the process ended by itself, not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::stringstream log;
  log << std::ifstream(err).rdbuf();
  const std::string text = log.str();
  auto splash = text.find("screen: Kestrova"), menu = text.find("screen: Main");
  ASSERT_NE(splash, std::string::npos) << text;
  ASSERT_NE(menu, std::string::npos) << text;
  EXPECT_LT(splash, menu);

  SDL_Surface* image = IMG_Load(shot.string().c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  // One fixed format of four bytes a pixel lets the loop below read each pixel as a single
  // integer.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(image);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 640);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < rgba->h; y += 2)
    for (int x = 0; x < rgba->w; x += 2)
      colours.insert(static_cast<const std::uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x]);
  SDL_FreeSurface(rgba);
  EXPECT_GT(colours.size(), 20u);
  fs::remove_all(dir);
}
