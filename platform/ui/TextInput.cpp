/*
 * Turns SDL keyboard and text events into edits of a UTF-8 string, shown by a label with a caret
 * quad over it. Taking the focus hooks the application's events and the stage's touches;
 * onSdlEvent() then routes keys to the editing methods, which change text_ and caret_, invalidate
 * and last of all send "change". draw() derives label, caret and size from that state. The caret
 * counts characters while the string is indexed in bytes, so positions go through byteAt() before
 * they touch text_.
 */
#include "platform/ui/TextInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/TextRenderer.h"

namespace platform {

namespace {
// Byte offsets of UTF-8 characters: offsets[i] is where character i starts.
std::vector<std::size_t> charOffsets(const std::string& s) {
  std::vector<std::size_t> out;
  // Bytes of the form 10xxxxxx continue a character and are skipped: "aé" is the bytes 61 C3 A9
  // and gives {0, 1}.
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
  return out;
}
int charCount(const std::string& s) { return int(charOffsets(s).size()); }
// The first `n` characters.
std::string firstChars(const std::string& s, int n) {
  auto off = charOffsets(s);
  return n >= int(off.size()) ? s : s.substr(0, off[std::size_t(std::max(0, n))]);
}
// Turns a character index into a byte offset. An index at or past the end gives s.size(), which
// works both as an insertion point and as the end of an erase: in "aé", index 1 gives 1 and index
// 2 gives 3.
std::size_t byteAt(const std::string& s, int index) {
  auto off = charOffsets(s);
  return index >= int(off.size()) ? s.size() : off[std::size_t(std::max(0, index))];
}

TextInput*& focusedField() {
  static TextInput* field = nullptr;  // not owned: cleared when the field lets go
  return field;
}
}  // namespace

TextInput::TextInput() {
  addEventListener(DisplayEvent::REMOVED_FROM_STAGE, [this](Event&) { clearFocus(); });
}

TextInput::~TextInput() {
  if (focusedField() == this) focusedField() = nullptr;
  // The hook's lambda captures this, so it must not outlive the field. The id is handed back only
  // to the Application that issued it; hookOwner_ is null once clearFocus() has run.
  if (hookOwner_ == &Application::instance()) Application::instance().removeEventHook(hook_);
}

void TextInput::initialize() {
  label_ = std::make_shared<Label>();
  addChild(label_);
  caretQuad_ = std::make_shared<Quad>(2, 10);
  caretQuad_->touchable = false;
  caretQuad_->visible = false;
  addChild(caretQuad_);
  addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    if (const TouchEvent* te = TouchEvent::from(e)) onTouch(*te);
  });
}

void TextInput::setText(const std::string& text) {
  std::string cut = maxChars_ > 0 ? firstChars(text, maxChars_) : text;
  // The caret goes to the end even when the text is unchanged, but "change" is sent only for a
  // real difference, so a listener that writes the same text back does not recurse.
  caret_ = charCount(cut);
  if (cut == text_) return;
  text_ = cut;
  invalidate();
  dispatchEventWith(ControlEvent::CHANGE);
}

void TextInput::setMaxChars(int count) {
  maxChars_ = std::max(0, count);
  if (maxChars_ > 0 && charCount(text_) > maxChars_) setText(text_);
}

void TextInput::setCaretIndex(int index) {
  caret_ = std::clamp(index, 0, charCount(text_));
  invalidate();
}

void TextInput::setTextFormat(const TextFormat& format) {
  format_ = format;
  invalidate();
}

void TextInput::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
  if (background_) background_->removeFromParent(true);
  background_ = std::move(skin);
  // The new skin joins the display list in draw(), not here.
  if (background_) background_->touchable = true;
  invalidate();
}

void TextInput::setPadding(float all) {
  padding_ = all;
  invalidate();
}

void TextInput::insertText(const std::string& utf8) {
  if (!isEditable || utf8.empty()) return;
  std::string add = utf8;
  // Only the room left is filled: with maxChars_ 5 and "abc" in the field, inserting "defg" adds
  // "de". A full field leaves nothing to add and sends no "change".
  if (maxChars_ > 0) add = firstChars(add, std::max(0, maxChars_ - charCount(text_)));
  if (add.empty()) return;
  // The insertion point is computed from the old caret, which then advances by characters, not
  // bytes.
  text_.insert(byteAt(text_, caret_), add);
  caret_ += charCount(add);
  invalidate();
  dispatchEventWith(ControlEvent::CHANGE);
}

void TextInput::deleteBackward() {
  if (!isEditable || caret_ == 0) return;
  // Erases from one character start to the next, so a multi-byte character goes as a whole: in
  // "aé" with the caret at 2, bytes 1 and 2 are removed.
  std::size_t from = byteAt(text_, caret_ - 1), to = byteAt(text_, caret_);
  text_.erase(from, to - from);
  --caret_;
  invalidate();
  dispatchEventWith(ControlEvent::CHANGE);
}

void TextInput::deleteForward() {
  if (!isEditable || caret_ >= charCount(text_)) return;
  // The caret index stays, since the following text moves up to it.
  std::size_t from = byteAt(text_, caret_), to = byteAt(text_, caret_ + 1);
  text_.erase(from, to - from);
  invalidate();
  dispatchEventWith(ControlEvent::CHANGE);
}

std::string TextInput::shownText() const {
  if (!displayAsPassword) return text_;
  // One asterisk per character, not per byte, keeps caret_ valid as an index into the shown text.
  return std::string(std::size_t(charCount(text_)), '*');
}

void TextInput::setFocus() {
  if (focused_ || !isEnabled()) return;
  // The other field must let go first: its clearFocus() stops SDL text input, which would switch
  // off the input started below if it ran later.
  if (TextInput* other = focusedField(); other && other != this) other->clearFocus();
  focusedField() = this;
  focused_ = true;
  Application& app = Application::instance();
  hookOwner_ = &app;
  hook_ = app.addEventHook([this](const SDL_Event& e) { onSdlEvent(e); });
  // Without SDL's video subsystem the focus still works; only the system's text input is left
  // alone.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
  listenToStage(true);
  invalidate();
  dispatchEventWith(FOCUS_IN);
}

void TextInput::clearFocus() {
  if (!focused_) return;
  // Cleared before anything else so that a nested call returns at once. FOCUS_OUT goes out last,
  // when the hook and stage listener are gone and a listener may move the focus again.
  focused_ = false;
  if (focusedField() == this) focusedField() = nullptr;
  if (hookOwner_ == &Application::instance()) Application::instance().removeEventHook(hook_);
  hookOwner_ = nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
  listenToStage(false);
  invalidate();
  dispatchEventWith(FOCUS_OUT);
}

void TextInput::listenToStage(bool on) {
  // Dropping the earlier registration first keeps at most one stage listener. The weak pointer
  // remembers which stage holds it, so removal does not depend on the field still being on that
  // stage.
  if (auto old = stageListened_.lock()) old->removeEventListener(stageListener_);
  stageListened_.reset();
  if (!on) return;
  auto st = stage();
  if (!st) return;
  stageListened_ = st;
  // A touch that begins anywhere but on the field takes the focus away.
  stageListener_ = st->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    const TouchEvent* te = TouchEvent::from(e);
    if (!te) return;
    for (const auto& t : te->touches())
      if (t.phase == TouchPhase::BEGAN && !t.isTouching(this)) return clearFocus();
  });
}

std::shared_ptr<DisplayObject> TextInput::hitTest(Point p, bool forTouch) {
  if (forTouch && (!visible || !touchable)) return nullptr;
  // Returns the field itself, not the label or skin under the point.
  if (p.x >= 0 && p.y >= 0 && p.x < actualWidth() && p.y < actualHeight()) return shared_from_this();
  return nullptr;
}

void TextInput::onTouch(const TouchEvent& event) {
  if (!isEnabled()) return;
  if (auto t = event.getTouch(this, TouchPhase::ENDED)) {
    Point p = t->getLocation(this);
    // A finger that slides off the box before lifting does not give the focus.
    if (p.x >= 0 && p.y >= 0 && p.x < actualWidth() && p.y < actualHeight()) setFocus();
  }
}

void TextInput::onSdlEvent(const SDL_Event& e) {
  if (!focused_) return;
  auto self = shared_from_this();  // a "change" listener may drop the last reference
  if (e.type == SDL_TEXTINPUT) {
    insertText(e.text.text);
  } else if (e.type == SDL_KEYDOWN) {
    switch (e.key.keysym.sym) {
      case SDLK_BACKSPACE:
        deleteBackward();
        break;
      case SDLK_DELETE:
        deleteForward();
        break;
      case SDLK_LEFT:
        // Left at index 0 and Right at the end rely on setCaretIndex() to clamp.
        setCaretIndex(caret_ - 1);
        break;
      case SDLK_RIGHT:
        setCaretIndex(caret_ + 1);
        break;
      case SDLK_HOME:
        setCaretIndex(0);
        break;
      case SDLK_END:
        setCaretIndex(charCount(text_));
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        dispatchEventWith(ENTER);
        break;
      default:
        break;
    }
  }
}

void TextInput::draw() {
  // Index 0 keeps the skin behind the label and caret.
  if (background_ && background_->parent().get() != this) addChildAt(background_, 0);
  label_->setTextFormat(format_);
  label_->setText(shownText());
  // The label has to be laid out now because its actual size is read just below.
  label_->initializeNow();
  label_->validate();
  float lineH = std::max(label_->actualHeight(), format_.size);
  float w = widthOr(label_->actualWidth() + 2 * padding_);
  float h = heightOr(lineH + 2 * padding_);
  if (background_) {
    background_->x = background_->y = 0;
    resizeDisplayObject(*background_, w, h);
  }
  label_->x = padding_;
  label_->y = padding_;
  std::string before = shownText();
  before = firstChars(before, caret_);
  // The caret sits after the measured width of the shown characters before it: index 3 in "hello"
  // measures "hel", or "***" for a password.
  float caretX = float(TextRenderer::measure(before, format_).width);
  caretQuad_->x = padding_ + caretX;
  caretQuad_->y = padding_;
  caretQuad_->setHeight(lineH);
  caretQuad_->setColor(format_.color);
  caretQuad_->visible = focused_ && isEditable;
  setActualSize(w, h);
}

void TextInput::dispose() {
  if (isDisposed()) return;
  // Releases the event hook and stage listener before the base class tears the control down.
  clearFocus();
  Control::dispose();
}

}  // namespace platform
