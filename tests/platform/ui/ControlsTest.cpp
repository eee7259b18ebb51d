/*
 * Checks the smaller controls by their numbers: sizes, positions, selected indices and event
 * counts. Most tests build a control with plain quads as skins, add it to the stage, tap it or set
 * a value, and then read its state. Where the layout matters, validate() or draw() has to run
 * before the reading; the stretched and tiled images have no pieces to measure until they are
 * drawn. The text tests also change font settings that are shared outside the fixture.
 */
#include <filesystem>

#include "UiFixture.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/PickerList.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Scale3Image.h"
#include "platform/ui/Scale9Image.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextRenderer.h"
#include "platform/ui/TiledImage.h"
#include "platform/ui/ToggleButton.h"

using namespace platform;

namespace {
class ControlsTest : public UiTest {
 protected:
  // Resets the shared Application after the base class has torn down its part, so nothing
  // registered with it carries over into the next test.
  void TearDown() override {
    UiTest::TearDown();
    Application::resetInstance();
  }
  // Every piece of a skin: its box in the skin.
  static std::vector<Rectangle> pieces(TextureSkin& skin) {
    // Keeps the order of the children, which the tests index by: of nine pieces, 0 is the top
    // left, 4 the middle and 8 the bottom right.
    std::vector<Rectangle> out;
    for (const auto& c : skin.children()) out.push_back(c->bounds());
    return out;
  }
  void draw() { renderer->render(*stage); }
};

// The label test skips itself where this file is absent, so text measuring goes unchecked there.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

TEST_F(ControlsTest, EveryControlCarriesAnyValueInItsSlot) {
  struct Level {
    std::string id;
  };
  auto b = std::make_shared<Button>();
  // The slot is a std::any, so the reader must name the exact type that was stored; a
  // std::any_cast to another type throws std::bad_any_cast.
  b->storedValue = Level{"Pack0Level3"};
  auto l = std::make_shared<Label>();
  l->storedValue = 42;
  EXPECT_EQ("Pack0Level3", std::any_cast<Level>(b->storedValue).id);
  EXPECT_EQ(42, std::any_cast<int>(l->storedValue));
  std::shared_ptr<Control> asControl = b;
  EXPECT_FALSE(asControl->storedValue.type() == typeid(int));
}

TEST_F(ControlsTest, PageIndicatorStepsTowardTheTappedSide) {
  auto p = std::make_shared<PageIndicator>();
  p->gap = 10;
  p->setNormalSymbolFactory([] { return std::make_shared<Quad>(20, 20, 0x333333); });
  p->setSelectedSymbolFactory([] { return std::make_shared<Quad>(20, 20, 0xFFFFFF); });
  p->setPageCount(4);  // symbols at 0, 30, 60, 90
  int changes = 0;
  p->addEventListener(ControlEvent::CHANGE, [&](Event&) { ++changes; });
  stage->addChild(p);
  // Four symbols of 20 and three gaps of 10: 80 + 30 = 110.
  EXPECT_FLOAT_EQ(110, p->actualWidth());
  // x = 100 lies on the last symbol (90 to 110), yet the selection moves by one only: in this mode
  // just the side of the tap counts.
  tap(100, 10);  // after the selected one: next
  EXPECT_EQ(1, p->selectedIndex());
  tap(5, 10);  // before it: back
  EXPECT_EQ(0, p->selectedIndex());
  tap(5, 10);  // already first: stays
  EXPECT_EQ(0, p->selectedIndex());
  // Three taps but two changes, as the tap on the first page had nowhere to go.
  EXPECT_EQ(2, changes);
  p->validate();
  auto* selected = dynamic_cast<Quad*>(p->symbols()[0].get());
  ASSERT_TRUE(selected);
  EXPECT_EQ(0xFFFFFFu, selected->color());

  // Now the symbol under the tap is taken: 95 falls within 90 to 110, so the selection jumps from
  // 0 straight to 3.
  p->interaction = PageIndicator::Interaction::Precise;
  tap(95, 10);
  EXPECT_EQ(3, p->selectedIndex());
  p->setPageCount(2);  // the selection follows a shrinking count
  EXPECT_EQ(1, p->selectedIndex());
}

TEST_F(ControlsTest, ProgressBarFillFollowsTheValueWithinThePadding) {
  auto bar = std::make_shared<ProgressBar>();
  // The fill's own 10 x 10 size doesn't matter, since the bar sets its width and height.
  auto bg = std::make_shared<Quad>(200, 30), fill = std::make_shared<Quad>(10, 10);
  bar->setBackgroundSkin(bg);
  bar->setFillSkin(fill);
  bar->setPadding(5);
  bar->setMinimum(0);
  bar->setMaximum(100);
  stage->addChild(bar);
  EXPECT_FALSE(fill->visible);  // 0: no fill
  bar->setValue(50);
  bar->validate();
  // The padding leaves 200 - 2 * 5 = 190 across, and 50 of 100 is half of that, 95. The height is
  // the full 30 - 2 * 5 = 20 at any value above the minimum.
  EXPECT_FLOAT_EQ(95, fill->width());
  EXPECT_FLOAT_EQ(20, fill->height());
  EXPECT_FLOAT_EQ(5, fill->x);
  bar->setValue(250);  // kept within the range
  EXPECT_FLOAT_EQ(100, bar->value());
  bar->validate();
  EXPECT_FLOAT_EQ(190, fill->width());
}

TEST_F(ControlsTest, ListMakesARendererPerItemAndSelectsOnTap) {
  auto list = std::make_shared<List>();
  list->setItemRendererName("color");
  list->setItemRendererFactory([] {
    auto r = std::make_shared<ToggleButton>();
    // Leaves the selected state to the list; a renderer that toggled itself on the tap as well
    // would work against it.
    r->isToggle = false;
    r->setDefaultSkin(std::make_shared<Quad>(50, 20));
    return r;
  });
  auto row = std::make_shared<HorizontalLayout>();
  list->setLayout(row);
  // Wrapped in std::string because std::any keeps the exact type: a bare literal would be held as
  // a const char*, and the casts to std::string below would throw.
  list->setDataProvider({std::string("red"), std::string("green"), std::string("blue")});
  int changes = 0;
  list->addEventListener(ControlEvent::CHANGE, [&](Event&) { ++changes; });
  stage->addChild(list);
  ASSERT_EQ(3u, list->itemRenderers().size());
  EXPECT_EQ("color", list->itemRenderers()[1]->name);
  EXPECT_EQ("green", std::any_cast<std::string>(list->itemRenderers()[1]->storedValue));
  EXPECT_FLOAT_EQ(150, list->actualWidth());
  // The renderers are 50 wide and lie side by side, so 120 falls on the third, which spans 100 to
  // 150.
  tap(120, 10);
  EXPECT_EQ(2, list->selectedIndex());
  EXPECT_EQ("blue", std::any_cast<std::string>(*list->selectedItem()));
  EXPECT_TRUE(std::dynamic_pointer_cast<ToggleButton>(list->itemRenderers()[2])->isSelected());
  EXPECT_FALSE(std::dynamic_pointer_cast<ToggleButton>(list->itemRenderers()[0])->isSelected());
  EXPECT_EQ(1, changes);
  list->setSelectedIndex(7);  // outside: ignored
  EXPECT_EQ(2, list->selectedIndex());
}

TEST_F(ControlsTest, PickerListOpensAListAndTakesThePick) {
  auto picker = std::make_shared<PickerList>();
  picker->button()->setDefaultSkin(std::make_shared<Quad>(100, 30));
  picker->setDataProvider({std::string("en"), std::string("es")});
  picker->listWidth = 100;
  picker->listHeight = 60;
  picker->listFactory = [] {
    auto list = std::make_shared<List>();
    list->setItemRendererFactory([] {
      auto r = std::make_shared<Button>();
      r->setDefaultSkin(std::make_shared<Quad>(100, 30));
      return r;
    });
    return list;
  };
  int changes = 0;
  picker->addEventListener(ControlEvent::CHANGE, [&](Event&) { ++changes; });
  stage->addChild(picker);
  // The first item is selected from the start, without a pick.
  EXPECT_EQ("en", picker->button()->label());
  tap(10, 10);
  ASSERT_TRUE(picker->isOpen());
  auto list = picker->list();
  // (800 - 100) / 2 = 350, from the stage's width and listWidth.
  EXPECT_FLOAT_EQ(350, list->x);  // centred on the stage
  // The point is taken from the row itself, 5 px inside it, so the test needn't know where the
  // list and its rows end up.
  Point second = list->itemRenderers()[1]->localToGlobal({5, 5});
  tap(second.x, second.y);
  EXPECT_FALSE(picker->isOpen());
  EXPECT_EQ(1, picker->selectedIndex());
  EXPECT_EQ("es", picker->button()->label());
  EXPECT_EQ(1, changes);
  EXPECT_EQ(1, stage->numChildren());  // list and its overlay gone

  tap(10, 10);
  ASSERT_TRUE(picker->isOpen());
  tap(790, 590);  // beside the list: closes unchanged
  EXPECT_FALSE(picker->isOpen());
  EXPECT_EQ(1, changes);
}

TEST_F(ControlsTest, TextInputEditsAtTheCaretWithinMaxChars) {
  auto input = std::make_shared<TextInput>();
  input->setMaxChars(5);
  input->setBackgroundSkin(std::make_shared<Quad>(320, 50));
  int changes = 0;
  input->addEventListener(ControlEvent::CHANGE, [&](Event&) { ++changes; });
  stage->addChild(input);
  input->setSize(320, 50);
  // "ñ" is two bytes in UTF-8, so this text is 4 bytes but 3 characters. The limit and the caret
  // both count characters.
  input->insertText("añb");  // multi-byte characters count once
  input->setCaretIndex(1);
  // Three of five characters are used, so "XY" goes in after the "a" and "Z" is dropped. The caret
  // moves from 1 to 3, behind what was inserted.
  input->insertText("XYZ");  // only two fit
  EXPECT_EQ("aXYñb", input->text());
  EXPECT_EQ(3, input->caretIndex());
  input->deleteBackward();
  EXPECT_EQ("aXñb", input->text());
  input->setCaretIndex(2);
  // Takes the "ñ" after the caret with both its bytes; removing one would leave broken UTF-8.
  input->deleteForward();
  EXPECT_EQ("aXb", input->text());
  // Two insertions and two deletions; moving the caret is no change.
  EXPECT_EQ(4, changes);
  input->isEditable = false;
  input->insertText("q");
  EXPECT_EQ("aXb", input->text());
  // Setting the text from code works even though editing is off, but the limit of 5 still holds.
  input->setText("abcdefgh");
  EXPECT_EQ("abcde", input->text());
}

TEST_F(ControlsTest, TextInputTakesFocusOnTapAndLosesItToATouchElsewhere) {
  auto input = std::make_shared<TextInput>();
  input->setBackgroundSkin(std::make_shared<Quad>(320, 50));
  input->setSize(320, 50);
  auto other = std::make_shared<TextInput>();
  other->setBackgroundSkin(std::make_shared<Quad>(320, 50));
  other->setSize(320, 50);
  other->y = 100;
  stage->addChild(input);
  stage->addChild(other);
  tap(10, 10);
  EXPECT_TRUE(input->hasFocus());
  tap(10, 110);  // one field at a time
  EXPECT_FALSE(input->hasFocus());
  EXPECT_TRUE(other->hasFocus());
  tap(500, 500);
  EXPECT_FALSE(other->hasFocus());
  // Focus given from code is lost as well when the field leaves the stage, so a removed field
  // doesn't stay the focused one.
  other->setFocus();
  other->removeFromParent();
  EXPECT_FALSE(other->hasFocus());
}

TEST_F(ControlsTest, Scale3KeepsTheEndsAndStretchesTheMiddle) {
  auto tex = Texture::fromBitmap(Bitmap(150, 40));
  Scale3Image s(tex, 50, 50);
  s.setSize(400, 40);
  draw();  // pieces are made on the first drawing
  auto holder = std::make_shared<Scale3Image>(tex, 50, 50);
  holder->setSize(400, 40);
  stage->addChild(holder);
  draw();
  auto p = pieces(*holder);
  ASSERT_EQ(3u, p.size());
  EXPECT_FLOAT_EQ(50, p[0].width);
  // At the texture's own height of 40 the ends keep their 50, so the middle takes 400 - 50 - 50 =
  // 300 and the last piece starts at 350.
  EXPECT_FLOAT_EQ(300, p[1].width);
  EXPECT_FLOAT_EQ(350, p[2].x);
  EXPECT_FLOAT_EQ(50, p[2].width);
  holder->setSize(60, 20);  // ends scale with the height, then share a short length
  draw();
  p = pieces(*holder);
  // Height 20 is half the texture's 40, so the ends shrink from 50 to 25 and the middle gets 60 -
  // 25 - 25 = 10.
  EXPECT_FLOAT_EQ(25, p[0].width);
  EXPECT_FLOAT_EQ(10, p[1].width);
  EXPECT_FLOAT_EQ(25, p[2].width);
  // `s` isn't on the stage, so its size holds without any drawing.
  EXPECT_FLOAT_EQ(400, s.skinWidth());
}

TEST_F(ControlsTest, Scale9AndTiledImageCoverTheirBox) {
  auto tex = Texture::fromBitmap(Bitmap(150, 60));
  auto nine = std::make_shared<Scale9Image>(tex, Rectangle{50, 20, 50, 20});
  nine->setSize(300, 100);
  auto tiled = std::make_shared<TiledImage>(Texture::fromBitmap(Bitmap(64, 64)));
  tiled->setSize(150, 70);
  stage->addChild(nine);
  stage->addChild(tiled);
  draw();
  auto p = pieces(*nine);
  ASSERT_EQ(9u, p.size());
  EXPECT_EQ((Rectangle{0, 0, 50, 20}), p[0]);
  // The corners keep 50 x 20, which leaves the middle 300 - 2 * 50 = 200 by 100 - 2 * 20 = 60.
  EXPECT_EQ((Rectangle{50, 20, 200, 60}), p[4]);
  EXPECT_EQ((Rectangle{250, 80, 50, 20}), p[8]);
  auto t = pieces(*tiled);
  ASSERT_EQ(6u, t.size());  // 3 columns x 2 rows
  // 150 across is 64 + 64 + 22 and 70 down is 64 + 6, so the last tile is cut to what remains of
  // the box.
  EXPECT_EQ((Rectangle{128, 64, 22, 6}), t[5]);
  // The tiled image lies on top but ends at 150 x 70, so this point reaches the one below. The hit
  // is the image itself and not one of its pieces.
  EXPECT_EQ(nine, stage->hitTest({299, 99}, true));
}

TEST_F(ControlsTest, LabelDrawsTextWithTheTrueTypeFont) {
  if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no DejaVu font at " << kFont;
  TextRenderer::setDefaultFontFile(kFont);
  auto label = std::make_shared<Label>("Music");
  label->setTextFormat({"", 30, 0xFFFFFF, TextAlign::LEFT});
  stage->addChild(label);
  EXPECT_GT(label->actualWidth(), 40);
  EXPECT_GT(label->actualHeight(), 25);
  float oneLine = label->actualHeight();

  auto wrapped = std::make_shared<Label>("Sound effects of the game");
  wrapped->setTextFormat({"", 30, 0xFFFFFF, TextAlign::CENTER});
  wrapped->setWordWrap(true);
  // NAN leaves the height open, so the label works it out from the lines that wrapping at 150
  // gives.
  wrapped->setSize(150, NAN);
  stage->addChild(wrapped);
  EXPECT_FLOAT_EQ(150, wrapped->actualWidth());
  EXPECT_GE(wrapped->actualHeight(), 3 * oneLine);

  // Text drawn through a button label reaches the renderer as a texture.
  auto b = std::make_shared<Button>();
  b->setLabel("Play");
  b->setDefaultLabelFormat({"", 20, 0x331111});
  b->setPadding(0, 16, 0, 16);
  stage->addChild(b);
  // The side paddings alone make 16 + 16 = 32; anything beyond that is the measured text.
  EXPECT_GT(b->actualWidth(), 32);
  renderer->reset();
  draw();
  EXPECT_FALSE(renderer->draws.empty());
  // The default font outlives the fixture, so it is taken back here. The checks above are EXPECTs,
  // which carry on after a failure; a failing ASSERT would return before this line.
  TextRenderer::setDefaultFontFile({});
}

TEST_F(ControlsTest, AMissingFontIsReportedOnceAndDrawsNothing) {
  TextRenderer::registerFont("Broken", "/nonexistent/font.ttf");
  // Two labels on the same font, so a second failed attempt to load it would show up as a second
  // error.
  auto a = std::make_shared<Label>("x"), b = std::make_shared<Label>("y");
  a->setTextFormat({"Broken", 20});
  b->setTextFormat({"Broken", 20});
  stage->addChild(a);
  stage->addChild(b);
  ASSERT_EQ(1u, errors.size());
  EXPECT_NE(std::string::npos, errors[0].find("/nonexistent/font.ttf"));
  EXPECT_FLOAT_EQ(0, a->actualWidth());
}
