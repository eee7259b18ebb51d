#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFormat.h"

union SDL_Event;

namespace platform {

class Quad;
class TouchEvent;

// A one-line text field. A tap gives it the focus (one field at a time);
// while focused it takes SDL text input and editing keys (Backspace, Delete,
// arrows, Home, End; Return sends "enter"), shows a caret, and loses the
// focus to a touch elsewhere or when it leaves the stage. Every edit sends
// "change". maxChars (0: no limit) counts characters, not bytes.
class TextInput : public Control {
 public:
  static constexpr const char* FOCUS_IN = "focusIn";
  static constexpr const char* FOCUS_OUT = "focusOut";
  static constexpr const char* ENTER = "enter";

  TextInput();
  ~TextInput() override;

  const std::string& text() const { return text_; }
  // Cut to maxChars; the caret goes to the end.
  void setText(const std::string& text);
  int maxChars() const { return maxChars_; }
  void setMaxChars(int count);
  // Caret position in characters from the start.
  int caretIndex() const { return caret_; }
  void setCaretIndex(int index);

  bool isEditable = true;
  bool displayAsPassword = false;
  void setTextFormat(const TextFormat& format);
  void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
  void setPadding(float all);

  bool hasFocus() const { return focused_; }
  void setFocus();
  void clearFocus();

  // Editing, as keys and text input do it.
  void insertText(const std::string& utf8);
  void deleteBackward();
  void deleteForward();

  // The label that shows the text (after initialisation).
  const std::shared_ptr<Label>& textDisplay() const { return label_; }
  // The whole box takes touches.
  std::shared_ptr<DisplayObject> hitTest(Point localPoint, bool forTouch = false) override;
  void dispose() override;

 protected:
  void initialize() override;
  void draw() override;

 private:
  void onTouch(const TouchEvent& event);
  void onSdlEvent(const SDL_Event& event);
  void listenToStage(bool on);
  std::string shownText() const;

  std::string text_;
  int maxChars_ = 0;
  int caret_ = 0;
  bool focused_ = false;
  float padding_ = 0;
  TextFormat format_;
  std::shared_ptr<DisplayObject> background_;
  std::shared_ptr<Label> label_;
  std::shared_ptr<Quad> caretQuad_;
  Application::HookId hook_ = 0;
  Application* hookOwner_ = nullptr;
  std::weak_ptr<DisplayObject> stageListened_;
  ListenerId stageListener_ = 0;
};

}  // namespace platform
