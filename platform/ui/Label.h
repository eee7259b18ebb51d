#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextFormat.h"

namespace platform {

// A line or block of system text, drawn with a TrueType font into one
// texture. With an explicit width the text is aligned within it, and with
// wordWrap on it also breaks between words to fit.
class Label : public Control {
 public:
  explicit Label(std::string text = "");

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const TextFormat& textFormat() const { return format_; }
  void setTextFormat(const TextFormat& format);
  // Used instead of textFormat while disabled, when set.
  void setDisabledTextFormat(const TextFormat& format);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool wrap);

  // The size of the drawn text (after validation).
  float textWidth() const { return textW_; }
  float textHeight() const { return textH_; }

  void dispose() override;

 protected:
  void draw() override;

 private:
  void releaseTexture();
  std::string text_;
  TextFormat format_;
  std::optional<TextFormat> disabledFormat_;
  bool wordWrap_ = false;
  std::shared_ptr<Image> image_;
  std::shared_ptr<Texture> texture_;
  float textW_ = 0, textH_ = 0;
};

}  // namespace platform
