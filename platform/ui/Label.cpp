/*
 * Turns text into a texture shown by a single child image. The setters only store and invalidate;
 * draw() then picks the format, renders the bitmap, swaps the texture and aligns the image within
 * the label's width. The image is created once and reused, while the texture is replaced at each
 * draw.
 */
#include "platform/ui/Label.h"

#include <cmath>

#include "platform/display/Renderer.h"
#include "platform/ui/TextRenderer.h"

namespace platform {

Label::Label(std::string text) : text_(std::move(text)) { touchable = false; }

void Label::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  invalidate();
}

void Label::setTextFormat(const TextFormat& format) {
  if (format == format_) return;
  format_ = format;
  invalidate();
}

void Label::setDisabledTextFormat(const TextFormat& format) {
  disabledFormat_ = format;
  invalidate();
}

void Label::setWordWrap(bool wrap) {
  if (wrap == wordWrap_) return;
  wordWrap_ = wrap;
  invalidate();
}

void Label::releaseTexture() {
  if (texture_) texture_->dispose();
  texture_.reset();
}

void Label::draw() {
  const TextFormat& format = (!isEnabled() && disabledFormat_) ? *disabledFormat_ : format_;
  // Wrapping needs an explicit width; without one, 0 is passed.
  int wrap = (wordWrap_ && !std::isnan(explicitWidth())) ? int(explicitWidth()) : 0;
  Bitmap bitmap = TextRenderer::render(text_, format, wrap);
  auto m = TextRenderer::measure(text_, format, wrap);
  textW_ = float(bitmap.width() ? bitmap.width() : m.width);
  textH_ = float(m.height);

  releaseTexture();
  if (!image_) {
    image_ = std::make_shared<Image>(nullptr);
    image_->touchable = false;
    addChild(image_);
  }
  // Without a current renderer no texture is made and the image is hidden, yet the label still
  // gets its measured size.
  if (bitmap.width() > 0 && bitmap.height() > 0 && Renderer::hasCurrent()) texture_ = Texture::fromBitmap(bitmap);
  image_->setTexture(texture_);
  image_->readjustSize();
  image_->visible = texture_ != nullptr;

  float w = widthOr(textW_), h = heightOr(textH_);
  float offset = 0;
  if (format.align == TextAlign::CENTER)
    offset = std::floor((w - textW_) / 2);
  else if (format.align == TextAlign::RIGHT)
    offset = w - textW_;
  image_->x = offset;
  image_->y = 0;
  setActualSize(w, h);
}

void Label::dispose() {
  if (isDisposed()) return;
  // Released before the base class disposes the rest; the guard above makes a repeated call do
  // nothing.
  releaseTexture();
  Control::dispose();
}

}  // namespace platform
