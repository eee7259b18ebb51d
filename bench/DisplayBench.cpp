// Frames per second of the offscreen stage drawing 2,000 textured quads from
// one atlas, next to raw SDL drawing the same quads in the same run. Both
// sides wait for each frame to be drawn, so drawing is timed, not queueing.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/display/SdlRenderer.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"

using namespace platform;

namespace {

constexpr int kQuads = 2000;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kCell = 64, kCellsPerRow = 4;  // a 256 x 256 atlas of 16 pictures
constexpr int kWarmup = 30, kFrames = 600;

struct Sprite {
  float x, y;
  int cell;
};

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

Bitmap makeAtlasBitmap() {
  Bitmap b(kCell * kCellsPerRow, kCell * kCellsPerRow);
  for (int i = 0; i < kCellsPerRow * kCellsPerRow; ++i) {
    std::uint32_t colour = 0xFF000000u | (std::uint32_t(i * 40 % 256) << 16) | (std::uint32_t(i * 90 % 256) << 8) |
                           std::uint32_t(255 - i * 15);
    float x = float(i % kCellsPerRow * kCell), y = float(i / kCellsPerRow * kCell);
    b.fillRect({x + 4, y + 4, kCell - 8, kCell - 8}, colour);
  }
  return b;
}

// Reading a pixel back makes the driver finish the frame, as the stage's present does offscreen.
void waitForFrame(SDL_Renderer* r) {
  std::uint32_t pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// The same quads drawn by hand: one vertex array, one SDL_RenderGeometry.
class RawDrawing {
 public:
  RawDrawing(SDL_Renderer* r, SDL_Texture* atlas, const std::vector<Sprite>& sprites)
      : r_(r), atlas_(atlas), sprites_(sprites), v_(sprites.size() * 4) {
    for (int q = 0; q < int(sprites.size()); ++q)
      for (int i : {0, 1, 2, 1, 3, 2}) idx_.push_back(q * 4 + i);
  }
  void frame() {
    const float side = float(kCell * kCellsPerRow), du = float(kCell) / side;
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    for (std::size_t q = 0; q < sprites_.size(); ++q) {
      const Sprite& s = sprites_[q];
      float u0 = float(s.cell % kCellsPerRow * kCell) / side, v0 = float(s.cell / kCellsPerRow * kCell) / side;
      for (int c = 0; c < 4; ++c) {
        float cx = float(c & 1), cy = float(c >> 1);
        v_[q * 4 + std::size_t(c)] = {
            {s.x + cx * kCell, s.y + cy * kCell}, {255, 255, 255, 255}, {u0 + cx * du, v0 + cy * du}};
      }
    }
    SDL_RenderGeometry(r_, atlas_, v_.data(), int(v_.size()), idx_.data(), int(idx_.size()));
    SDL_RenderPresent(r_);
    waitForFrame(r_);
  }

 private:
  SDL_Renderer* r_;
  SDL_Texture* atlas_;
  const std::vector<Sprite>& sprites_;
  std::vector<SDL_Vertex> v_;
  std::vector<int> idx_;
};

}  // namespace

int main() {
  SdlRenderer::prepareHints();
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "moravels-bench-display: no SDL video: %s\n", SDL_GetError());
    return 1;
  }
  std::shared_ptr<SdlRenderer> renderer;
  try {
    renderer = SdlRenderer::create({.title = "bench", .width = kWidth, .height = kHeight, .hidden = true});
  } catch (const RenderError& e) {
    std::fprintf(stderr, "moravels-bench-display: %s\n", e.what());
    return 1;
  }
  Renderer::setCurrent(renderer);

  std::mt19937 rng(7);
  std::vector<Sprite> sprites(kQuads);
  for (auto& s : sprites)
    s = {float(rng() % (kWidth - kCell)), float(rng() % (kHeight - kCell)), int(rng() % (kCellsPerRow * kCellsPerRow))};

  Bitmap atlasBitmap = makeAtlasBitmap();
  auto stage = Stage::create(kWidth, kHeight);
  {
    TextureAtlas atlas(Texture::fromBitmap(atlasBitmap));
    for (int i = 0; i < kCellsPerRow * kCellsPerRow; ++i)
      atlas.addRegion("cell" + std::to_string(i),
                      {float(i % kCellsPerRow * kCell), float(i / kCellsPerRow * kCell), kCell, kCell});
    for (const auto& s : sprites) {
      auto img = std::make_shared<Image>(atlas.getTexture("cell" + std::to_string(s.cell)));
      img->x = s.x, img->y = s.y;
      stage->addChild(img);
    }
  }

  // The raw path gets its own copy of the atlas, as plain SDL code would.
  SDL_Texture* raw = SDL_CreateTexture(renderer->sdlRenderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       atlasBitmap.width(), atlasBitmap.height());
  SDL_UpdateTexture(raw, nullptr, atlasBitmap.data(), atlasBitmap.width() * 4);
  SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(raw, SDL_ScaleModeLinear);  // the stage's textures are smoothed too

  RawDrawing rawDrawing(renderer->sdlRenderer(), raw, sprites);
  // Only an offscreen present waits by itself.
  const bool stageWaits = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
  // Frames of the two kinds alternate, so whatever else loads the machine
  // weighs on both alike.
  double stageSeconds = 0, rawSeconds = 0;
  for (int f = 0; f < kWarmup + kFrames; ++f) {
    double s = 0, r = 0;
    auto timeStage = [&] {
      auto t0 = std::chrono::steady_clock::now();
      renderer->render(*stage);
      if (!stageWaits) waitForFrame(renderer->sdlRenderer());
      s = secondsSince(t0);
    };
    auto timeRaw = [&] {
      auto t0 = std::chrono::steady_clock::now();
      rawDrawing.frame();
      r = secondsSince(t0);
    };
    if (f % 2)
      timeStage(), timeRaw();
    else
      timeRaw(), timeStage();
    if (f >= kWarmup) stageSeconds += s, rawSeconds += r;
  }
  double stageFps = kFrames / stageSeconds, rawFps = kFrames / rawSeconds;
  int draws = renderer->lastDrawCount();

  std::printf("renderer: %s, %d quads, %d frames of each, interleaved\n", renderer->driverName().c_str(), kQuads,
              kFrames);
  std::printf("display list: %8.1f fps (%d GPU draw%s a frame)\n", stageFps, draws, draws == 1 ? "" : "s");
  std::printf("raw SDL:      %8.1f fps\n", rawFps);
  std::printf("cost ratio (display list / raw): %.2fx (target: at most 1.30x)\n", rawFps / stageFps);

  SDL_DestroyTexture(raw);
  stage->dispose();
  stage.reset();
  Renderer::setCurrent(nullptr);
  renderer.reset();
  SDL_Quit();
  return 0;
}
