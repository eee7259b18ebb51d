/*
 * Implements the renderer on SDL2's SDL_Renderer, with premultiplied pixels in textures and blend
 * modes composed to match. The screen shows the logical stage scaled evenly and centred, so
 * setRenderTarget, clearTarget and drawTriangles apply the letterbox only when target_ is null;
 * texture targets use their own pixels directly. Each texture shares a State with the renderer,
 * which tells it whether its SDL texture still exists. create must succeed before anything else is
 * used, and lost-device events are passed to the context-lost handler.
 */
#include "platform/display/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/bitmap/Bitmap.h"
#include "platform/core/Log.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Pixels.h"
#include "platform/display/Texture.h"

namespace platform {

// Outlives the renderer for as long as some texture holds it. modes is indexed by BlendMode.
struct SdlRenderer::State {
  SDL_Renderer* renderer = nullptr;  // null once the renderer is gone (it took its textures along)
  std::array<SDL_BlendMode, 7> modes{};
};

namespace {

class SdlGpuTexture : public GpuTexture {
 public:
  SdlGpuTexture(int w, int h, bool target, SDL_Texture* t, std::shared_ptr<SdlRenderer::State> s)
      : GpuTexture(w, h, target), texture(t), state(std::move(s)) {}
  ~SdlGpuTexture() override {
    // SDL_DestroyRenderer frees the renderer's textures itself, so destroying one after that would
    // free it twice.
    if (state->renderer) SDL_DestroyTexture(texture);
  }
  SDL_Texture* texture;
  std::shared_ptr<SdlRenderer::State> state;
  // The scale mode last set on the texture; -1 matches no SDL mode, so the first draw sets it.
  int scaleMode = -1;
};

// The cast is unchecked: textures passed in must have been made by this back end. Null stands for
// the screen, or for no texture.
SDL_Texture* native(GpuTexture* t) { return t ? static_cast<SdlGpuTexture*>(t)->texture : nullptr; }

SDL_BlendMode compose(SDL_BlendFactor srcColor, SDL_BlendFactor dstColor, SDL_BlendFactor srcAlpha,
                      SDL_BlendFactor dstAlpha) {
  return SDL_ComposeCustomBlendMode(srcColor, dstColor, SDL_BLENDOPERATION_ADD, srcAlpha, dstAlpha,
                                    SDL_BLENDOPERATION_ADD);
}

// Colours are premultiplied, so every mode is composed for that.
std::array<SDL_BlendMode, 7> composeModes() {
  // Normal is source + destination * (1 - source alpha). The source factor is one because its
  // colour already includes alpha: half-transparent red (0.5, 0, 0) over white gives (1, 0.5,
  // 0.5). Erase drops the source and keeps only that second term, so an opaque source leaves 0.
  std::array<SDL_BlendMode, 7> m{};
  auto one = SDL_BLENDFACTOR_ONE, zero = SDL_BLENDFACTOR_ZERO, invSrcA = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
  m[int(BlendMode::Auto)] = m[int(BlendMode::Normal)] = compose(one, invSrcA, one, invSrcA);
  m[int(BlendMode::None)] = compose(one, zero, one, zero);
  m[int(BlendMode::Add)] = compose(one, one, one, one);
  m[int(BlendMode::Multiply)] = compose(SDL_BLENDFACTOR_DST_COLOR, invSrcA, one, invSrcA);
  m[int(BlendMode::Screen)] = compose(one, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, one, invSrcA);
  m[int(BlendMode::Erase)] = compose(zero, invSrcA, zero, invSrcA);
  return m;
}

void setPremultipliedDrawColor(SDL_Renderer* r, std::uint32_t argb) {
  unsigned a = argb >> 24;
  // Adding 127 rounds to nearest: channel 100 at alpha 128 gives 12927 / 255 = 50.
  auto pm = [a](unsigned c) { return Uint8((c * a + 127) / 255); };
  SDL_SetRenderDrawColor(r, pm((argb >> 16) & 0xFF), pm((argb >> 8) & 0xFF), pm(argb & 0xFF), Uint8(a));
}

}  // namespace

void SdlRenderer::prepareHints() {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

std::shared_ptr<SdlRenderer> SdlRenderer::create(const SdlRendererOptions& o) {
  // The constructor is private, so make_shared can't be used. If a later step throws, the
  // destructor releases whatever was already made.
  std::shared_ptr<SdlRenderer> self(new SdlRenderer());
  Uint32 flags = (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | (o.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                 (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  self->window_ =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!self->window_) throw RenderError(std::string("cannot open a window: ") + SDL_GetError());
  if (!o.icon.empty()) {
    // A missing icon is no reason not to play.
    if (SDL_Surface* icon = IMG_Load(o.icon.c_str())) {
      SDL_SetWindowIcon(self->window_, icon);
      SDL_FreeSurface(icon);
    } else {
      log::warning("window icon " + o.icon + " not loaded: " + IMG_GetError());
    }
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  self->renderer_ = SDL_CreateRenderer(self->window_, -1, rflags);
  if (!self->renderer_) throw RenderError(std::string("cannot create a GPU renderer: ") + SDL_GetError());
  self->state_ = std::make_shared<State>();
  self->state_->renderer = self->renderer_;
  self->state_->modes = composeModes();
  // Setting a composed mode here makes a driver without custom modes fail at start-up, not in the
  // middle of drawing.
  if (SDL_SetRenderDrawBlendMode(self->renderer_, self->state_->modes[int(BlendMode::Erase)]) != 0)
    throw RenderError("renderer '" + self->driverName() + "' has no custom blend modes: " + SDL_GetError());
  self->setLogicalSize(o.width, o.height);
  const char* driver = SDL_GetCurrentVideoDriver();
  self->waitEachFrame_ = driver && std::strcmp(driver, "offscreen") == 0;
  return self;
}

SdlRenderer::~SdlRenderer() {
  // Cleared before the renderer goes, so textures destroyed later leave their SDL handle alone.
  // The window goes last, as the renderer draws to it.
  if (state_) state_->renderer = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

std::string SdlRenderer::driverName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name ? info.name : "unknown";
}

std::unique_ptr<GpuTexture> SdlRenderer::makeTexture(int width, int height, bool renderTarget) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                     renderTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width, height);
  // SDL refuses sizes of 0 or less, so those end here too, as does a size beyond the driver's
  // limit.
  if (!t)
    throw TextureError("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                       " texture: " + SDL_GetError());
  return std::make_unique<SdlGpuTexture>(width, height, renderTarget, t, state_);
}

std::unique_ptr<GpuTexture> SdlRenderer::createUnfilledTexture(int width, int height) {
  return makeTexture(width, height, false);
}

std::unique_ptr<GpuTexture> SdlRenderer::createTextureFromRows(int width, int height, const RowFiller& fill) {
  auto gpu = makeTexture(width, height, false);
  // One band's buffer, kept between calls for reuse. A picture 150 rows high is filled and
  // uploaded in bands of 64, 64 and 22 rows.
  band_.resize(std::size_t(width) * ROW_BAND * 4);
  for (int y = 0; y < height; y += ROW_BAND) {
    const int rows = std::min(ROW_BAND, height - y);
    fill(y, rows, band_.data());
    SDL_Rect r{0, y, width, rows};
    SDL_UpdateTexture(native(gpu.get()), &r, band_.data(), width * 4);
  }
  return gpu;
}

std::unique_ptr<GpuTexture> SdlRenderer::createTexture(int width, int height, const std::uint8_t* rgba,
                                                       bool renderTarget) {
  auto gpu = makeTexture(width, height, renderTarget);
  SDL_Texture* t = native(gpu.get());
  if (rgba) {
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
  } else if (renderTarget) {
    // A new SDL texture has undefined contents. A render target is cleared on the GPU, which means
    // selecting it for a moment; a static texture can't be selected, so zeros are uploaded to it
    // instead.
    GpuTexture* previous = target_;
    setRenderTarget(gpu.get());
    clearTarget(0);
    setRenderTarget(previous);
  } else {
    std::vector<std::uint8_t> zeros(std::size_t(width) * std::size_t(height) * 4, 0);
    SDL_UpdateTexture(t, nullptr, zeros.data(), width * 4);
  }
  return gpu;
}

void SdlRenderer::uploadRegion(GpuTexture& texture, int x, int y, int width, int height, const std::uint8_t* rgba) {
  SDL_Rect r{x, y, width, height};
  SDL_UpdateTexture(native(&texture), &r, rgba, width * 4);
}

void SdlRenderer::letterbox(float& scale, float& ox, float& oy) const {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // At least 1, so the divisions hold before a logical size is set.
  float lw = float(std::max(1, logicalWidth())), lh = float(std::max(1, logicalHeight()));
  // The smaller ratio lets the whole stage fit. A 1280x720 stage on a 1920x1200 output gets
  // min(1.5, 1.67) = 1.5, filling 1920x1080 with oy = 60 and ox = 0.
  scale = std::min(float(ow) / lw, float(oh) / lh);
  ox = (float(ow) - lw * scale) / 2;
  oy = (float(oh) - lh * scale) / 2;
}

bool SdlRenderer::hasBars() const {
  float s, ox, oy;
  letterbox(s, ox, oy);
  // Offsets under half a pixel come from rounding and count as no bars.
  return ox >= 0.5f || oy >= 0.5f;
}

void SdlRenderer::setRenderTarget(GpuTexture* target) {
  target_ = target;
  // Switched before letterbox runs, because SDL reports a bound texture's size as the output size.
  // The comparison skips needless switches.
  if (SDL_GetRenderTarget(renderer_) != native(target)) SDL_SetRenderTarget(renderer_, native(target));
  if (target) return;
  float s, ox, oy;
  letterbox(s, ox, oy);
  // Keep drawing out of the bars around a letterboxed stage.
  SDL_Rect clip{int(ox + 0.5f), int(oy + 0.5f), int(float(logicalWidth()) * s + 0.5f),
                int(float(logicalHeight()) * s + 0.5f)};
  bool bars = hasBars();
  // Updated at each selection of the screen, since the window may have been resized; a clip left
  // from earlier bars is removed when they are gone.
  if (bars || SDL_RenderIsClipEnabled(renderer_)) SDL_RenderSetClipRect(renderer_, bars ? &clip : nullptr);
}

void SdlRenderer::clearTarget(std::uint32_t argb) {
  if (target_ || !hasBars()) {
    setPremultipliedDrawColor(renderer_, argb);
    SDL_RenderClear(renderer_);
    return;
  }
  // The screen: black bars around the stage area.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // SDL_RenderClear ignores the clip rectangle, so the black reaches the bars as well.
  SDL_RenderClear(renderer_);
  float s, ox, oy;
  letterbox(s, ox, oy);
  SDL_FRect area{ox, oy, float(logicalWidth()) * s, float(logicalHeight()) * s};
  // None replaces the black with the colour and alpha as given, without blending.
  SDL_SetRenderDrawBlendMode(renderer_, state_->modes[int(BlendMode::None)]);
  setPremultipliedDrawColor(renderer_, argb);
  SDL_RenderFillRectF(renderer_, &area);
}

void SdlRenderer::drawTriangles(GpuTexture* texture, BlendMode mode, bool smoothing,
                                const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
  static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex mirrors SDL_Vertex");
  // Works on a copy because the caller's vertices are const and screen draws move them. With scale
  // 1.5 and oy 60, stage point (100, 100) lands at (150, 210).
  scratch_.resize(vertices.size());
  std::memcpy(scratch_.data(), vertices.data(), vertices.size() * sizeof(Vertex));
  float s = 1, ox = 0, oy = 0;
  if (!target_) letterbox(s, ox, oy);
  if (s != 1 || ox != 0 || oy != 0)
    for (auto& v : scratch_) v.position = {v.position.x * s + ox, v.position.y * s + oy};
  SDL_BlendMode blend = state_->modes[std::size_t(mode)];
  SDL_Texture* t = native(texture);
  if (t) {
    auto* gpu = static_cast<SdlGpuTexture*>(texture);
    int want = smoothing ? int(SDL_ScaleModeLinear) : int(SDL_ScaleModeNearest);
    if (gpu->scaleMode != want) {
      SDL_SetTextureScaleMode(t, SDL_ScaleMode(want));
      gpu->scaleMode = want;
    }
    // SDL takes the blend mode from the texture for textured triangles, and from the draw state
    // for plain ones.
    SDL_SetTextureBlendMode(t, blend);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, blend);
  }
  SDL_RenderGeometry(renderer_, t, scratch_.data(), int(scratch_.size()), indices.data(), int(indices.size()));
}

Bitmap SdlRenderer::readTargetPixels(const Rectangle& rect) {
  int tw = 0, th = 0;
  if (target_)
    tw = target_->width(), th = target_->height();
  else
    SDL_GetRendererOutputSize(renderer_, &tw, &th);
  int w = std::max(0, int(rect.width)), h = std::max(0, int(rect.height));
  Bitmap out(w, h);
  // The read is cut to the target, as is its place in the result. For x -10 and width 100 on a
  // target 50 wide, columns 0 to 50 are read and written from column 10 on.
  int x0 = std::max(0, int(rect.x)), y0 = std::max(0, int(rect.y));
  int x1 = std::min(tw, int(rect.x) + w), y1 = std::min(th, int(rect.y) + h);
  if (x1 <= x0 || y1 <= y0) return out;
  std::vector<std::uint8_t> raw(std::size_t(x1 - x0) * std::size_t(y1 - y0) * 4);
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  // A failed read gives the untouched bitmap, not an error.
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, raw.data(), r.w * 4) != 0) return out;
  for (int row = 0; row < r.h; ++row) {
    std::uint8_t* dst =
        out.data() + (std::size_t(y0 - int(rect.y) + row) * std::size_t(w) + std::size_t(x0 - int(rect.x))) * 4;
    pixels::unpremultiply(raw.data() + std::size_t(row) * std::size_t(r.w) * 4, dst, std::size_t(r.w));
  }
  return out;
}

void SdlRenderer::present() {
  SDL_RenderPresent(renderer_);
  if (waitEachFrame_) {
    // Reading one pixel back makes the driver finish the frame.
    std::uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }
}

Rectangle SdlRenderer::screenArea() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // The same fit as letterbox, but in window coordinates, which is what input events use; the
  // renderer's output size is in pixels and can differ.
  float lw = float(std::max(1, logicalWidth())), lh = float(std::max(1, logicalHeight()));
  float s = std::min(float(ww) / lw, float(wh) / lh);
  return {(float(ww) - lw * s) / 2, (float(wh) - lh * s) / 2, lw * s, lh * s};
}

Point SdlRenderer::windowSize() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  return {float(ww), float(wh)};
}

bool SdlRenderer::handleEvent(const SDL_Event& event) {
  // Lost target contents are treated like a lost device: both call the handler.
  if (event.type != SDL_RENDER_DEVICE_RESET && event.type != SDL_RENDER_TARGETS_RESET) return false;
  notifyContextLost();
  // No member is touched after the handler, which may have released this renderer.
  return true;
}

}  // namespace platform
