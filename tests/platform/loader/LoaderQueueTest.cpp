/*
 * Drives LoaderQueue by hand against real files in a temporary folder. The fixture writes the
 * input files, captures error logs and records completion and failure events as strings. A test
 * appends items to a queue, starts it and then pumps, since loading advances in pumps and not in
 * start(). The set of active queues, the current renderer and the log sink are shared by the whole
 * process, so a test has to pump or cancel its queues to an end, and TearDown puts the other two
 * back.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bitmap/Bitmap.h"
#include "platform/core/Log.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Texture.h"
#include "platform/loader/LoaderQueue.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
class LoaderTest : public ::testing::Test {
 protected:
  // The folder name joins the random seed and the test name, so tests do not share files. The seed
  // can repeat between runs, which is why leftovers are removed before anything is written.
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("moravels-loader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "text");
    write("text/textos.xml", "<content><play><en>Play</en></play></content>");
    write("interface/a.bin", "AAAA");
    write("interface/b.bin", "BB");
    write("broken.xml", "<content>\n  <open>\n</content>");
    // A half-transparent red picture, 3 wide and 2 high: unequal sides reveal swapped dimensions,
    // and the alpha of 0x80 reveals a decoder that loses or premultiplies transparency.
    Bitmap pic(3, 2, true, 0x80FF0000);
    pic.encodePng((root / "interface/pic.png").string());
    // The sink captures this fixture, so TearDown must clear it before the fixture is destroyed.
    // Messages below Error are ignored, which lets a test compare errors.size() with its number of
    // failed items.
    log::setSink([this](log::Level l, const std::string& m) {
      if (l == log::Level::Error) errors.push_back(m);
    });
  }
  void TearDown() override {
    log::setSink({});
    Renderer::setCurrent(nullptr);
    fs::remove_all(root);
  }
  // Creates missing parent folders first, because ofstream does not. Binary mode keeps newlines as
  // written, and the temporary stream is flushed and closed at the end of the statement, so the
  // file is complete when write() returns.
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  // Both listeners write to log_, so its order is the order in which the events arrived. A failed
  // item appears as "ioError:" plus the item's name, not its path; the event carries the item as a
  // shared_ptr.
  std::shared_ptr<LoaderQueue> queue(const std::string& name = "0") {
    auto q = LoaderQueue::create(name, ApplicationFolder(root));
    q->addEventListener(LoaderQueue::COMPLETE, [this](Event&) { log_.push_back("complete"); });
    q->addEventListener(LoaderQueue::IO_ERROR,
                        [this](Event& e) { log_.push_back("ioError:" + e.dataAs<std::shared_ptr<LoadItem>>()->name); });
    return q;
  }
  // Pumps until every queue is done (bounded).
  void pumpUntilIdle() {
    // The limit of 100 rounds turns a queue that never finishes into failed expectations instead
    // of a hung test run.
    for (int i = 0; i < 100 && LoaderQueue::activeQueues() > 0; ++i) LoaderQueue::pumpAll();
  }
  fs::path root;
  std::vector<std::string> errors;
  std::vector<std::string> log_;
};
}  // namespace

TEST_F(LoaderTest, LoadsEachKindInQueueOrderThenCompletes) {
  Renderer::setCurrent(NullRenderer::create());
  auto q = queue();
  std::vector<std::string> order;
  // The item callback runs when an item is finished with, so this list shows completion order
  // independently of the events in log_.
  auto note = [&](LoadItem& item) { order.push_back(item.name); };
  q->appendRaw("interface/a.bin", "a", note);
  q->appendXml("text/textos.xml", "texts", note);
  q->appendBitmap("interface/pic.png", "bitmap", note);
  q->appendTexture("interface/pic.png", "texture", note);
  q->start();
  EXPECT_TRUE(order.empty());  // nothing happens before the first pump
  pumpUntilIdle();
  EXPECT_EQ((std::vector<std::string>{"a", "texts", "bitmap", "texture"}), order);
  EXPECT_EQ((std::vector<std::string>{"complete"}), log_);
  EXPECT_EQ("AAAA", q->getItem("a")->bytes);
  // The parsed document stays with the item after completion, as do the bytes, bitmap and texture
  // checked around it, so results can be fetched by name once the queue is done.
  EXPECT_STREQ("Play", q->getItem("texts")->xml->child("content").child("play").child_value("en"));
  auto bmp = q->getItem("bitmap")->bitmap;
  ASSERT_TRUE(bmp);
  EXPECT_EQ(3, bmp->width());
  EXPECT_EQ(0x80FF0000u, bmp->getPixel(1, 1));
  ASSERT_TRUE(q->getItem("texture")->texture);
  EXPECT_FLOAT_EQ(2, q->getItem("texture")->texture->height());
  EXPECT_TRUE(q->isComplete());
  EXPECT_DOUBLE_EQ(1.0, q->progress());
}

TEST_F(LoaderTest, EachPumpDoesABoundedAmount) {
  auto q = queue();
  for (int i = 0; i < 5; ++i) q->appendRaw("interface/a.bin", "a" + std::to_string(i));
  // Two limits apply to a pump, an item count and a time budget. With the clock frozen the count
  // decides: 2 of the 5 files are done. With a clock that jumps 10 at each reading the budget is
  // spent at once, yet one more file is loaded, giving 3. That minimum of one is what keeps a slow
  // machine from stalling the queue for ever.
  q->maxItemsPerPump = 2;
  // Time stands still, so only the item count bounds the first pump (a slow
  // machine must not make the real clock cut it short).
  q->setTimeSource([] { return 0.0; });
  q->start();
  EXPECT_TRUE(q->pump());
  EXPECT_EQ(2u, q->itemsDone());
  double fakeNow = 0;
  q->setTimeSource([&] { return fakeNow += 10; });  // every file takes longer than the budget
  EXPECT_TRUE(q->pump());
  EXPECT_EQ(3u, q->itemsDone());  // still one file per pump
  pumpUntilIdle();
  EXPECT_EQ(5u, q->itemsDone());
  EXPECT_EQ(1u, log_.size());
}

TEST_F(LoaderTest, LargeTexturesUploadInBandsAcrossPumpsAndKeepTheQueueOrder) {
  auto renderer = NullRenderer::create();
  Renderer::setCurrent(renderer);
  Bitmap tall(4, 300, true, 0xFF00FF00);
  tall.encodePng((root / "interface/tall.png").string());
  // This file exists but holds no PNG data, so it fails in decoding, while missing.png fails in
  // reading. Both follow the large texture to show that they wait their turn behind it.
  write("interface/notAPicture.png", "PNG?");
  auto q = queue();
  std::vector<std::string> order;
  auto note = [&](LoadItem& item) { order.push_back(item.name); };
  q->appendTexture("interface/tall.png", "tall", note);
  q->appendTexture("interface/notAPicture.png", "bad", note);
  q->appendTexture("interface/missing.png", "missing", note);
  q->appendRaw("interface/a.bin", "after", note);
  // Every look at the clock finds the budget spent: each pump uploads one band of rows.
  double fakeNow = 0;
  q->setTimeSource([&] { return fakeNow += 10; });
  q->start();
  // Clears the upload counter after the setup, so that the count below covers just the bands of
  // the tall texture.
  renderer->reset();
  // The decode runs on its own thread: pumps find it unfinished until it is done (bounded in real time).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The loop ends when the item leaves Pending or the deadline passes. Until then no callback may
  // have run: the items behind the texture must not overtake it, even while it is still decoding
  // or partly uploaded.
  while (q->getItem("tall")->status == LoadItem::Status::Pending && std::chrono::steady_clock::now() < deadline) {
    EXPECT_TRUE(order.empty());
    q->pump();
  }
  // The 300 rows split into 128 + 128 + 44, so the last band is a short one and must not read past
  // the bitmap.
  EXPECT_EQ(3, renderer->uploads);  // 300 rows in bands of 128
  ASSERT_TRUE(q->getItem("tall")->texture);
  EXPECT_FLOAT_EQ(300, q->getItem("tall")->texture->height());
  q->setTimeSource([] { return 0.0; });  // a pump may wait its budget for a decode
  pumpUntilIdle();
  // Failed items reach their callback too, in their queue position; the failure itself shows in
  // the item's error text and in the IO_ERROR event.
  EXPECT_EQ((std::vector<std::string>{"tall", "bad", "missing", "after"}), order);
  EXPECT_EQ((std::vector<std::string>{"ioError:bad", "ioError:missing", "complete"}), log_);
  EXPECT_NE(std::string::npos, q->getItem("bad")->error.find("interface/notAPicture.png"));
  EXPECT_NE(std::string::npos, q->getItem("missing")->error.find("interface/missing.png"));
}

// Five failures of different kinds come before one good file. A failure counts as done as well as
// failed, hence 6 done and 5 failed, and the queue still ends with a single "complete".
TEST_F(LoaderTest, BadFilesAreNamedCountedAndTheQueueGoesOn) {
  auto q = queue();
  q->appendRaw("interface/missing.bin", "missing");
  q->appendXml("broken.xml", "broken");
  q->appendBitmap("interface/a.bin", "notAnImage");
  // Absolute paths and paths that climb out of the root are turned down with "refused" in the
  // error, which sets them apart from files that are merely absent.
  q->appendRaw("/etc/passwd", "absolute");
  q->appendRaw("../outside.bin", "escape");
  q->appendRaw("interface/b.bin", "fine");
  q->start();
  pumpUntilIdle();
  EXPECT_EQ((std::vector<std::string>{"ioError:missing", "ioError:broken", "ioError:notAnImage", "ioError:absolute",
                                      "ioError:escape", "complete"}),
            log_);
  EXPECT_EQ(6u, q->itemsDone());
  EXPECT_EQ(5u, q->itemsFailed());
  EXPECT_TRUE(q->getItem("fine")->loaded());
  EXPECT_NE(std::string::npos, q->getItem("missing")->error.find("interface/missing.bin"));
  EXPECT_NE(std::string::npos, q->getItem("broken")->error.find("broken.xml"));
  EXPECT_NE(std::string::npos, q->getItem("broken")->error.find("line 3"));
  EXPECT_NE(std::string::npos, q->getItem("notAnImage")->error.find("interface/a.bin"));
  EXPECT_NE(std::string::npos, q->getItem("absolute")->error.find("refused"));
  EXPECT_NE(std::string::npos, q->getItem("escape")->error.find("refused"));
  ASSERT_EQ(5u, errors.size());  // each one logged
  EXPECT_NE(std::string::npos, errors[0].find("missing.bin"));
}

// Completion is not raised inside start(), so a listener added straight after start() still hears
// it. The second pumpAll() checks that it is raised once and that the finished queue has left the
// active set.
TEST_F(LoaderTest, AnEmptyQueueCompletesOnTheNextPump) {
  auto q = queue();
  q->start();
  EXPECT_TRUE(log_.empty());
  LoaderQueue::pumpAll();
  EXPECT_EQ((std::vector<std::string>{"complete"}), log_);
  LoaderQueue::pumpAll();
  EXPECT_EQ(1u, log_.size());
  EXPECT_EQ(0u, LoaderQueue::activeQueues());
}

TEST_F(LoaderTest, CancelStopsEverythingEvenFromAnItemCallback) {
  auto q = queue();
  int calls = 0;
  // Cancelling inside the callback of "a" must take effect before the queue does anything more:
  // the ITEM_COMPLETE event for "a" itself is dropped, "b" stays unloaded and no COMPLETE follows.
  q->appendRaw("interface/a.bin", "a", [&](LoadItem&) { ++calls, q->cancel(); });
  q->appendRaw("interface/b.bin", "b", [&](LoadItem&) { ++calls; });
  int itemEvents = 0;
  q->addEventListener(LoaderQueue::ITEM_COMPLETE, [&](Event&) { ++itemEvents; });
  q->start();
  pumpUntilIdle();
  EXPECT_EQ(1, calls);
  EXPECT_EQ(0, itemEvents);
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(q->isCancelled());
  EXPECT_FALSE(q->getItem("b")->loaded());

  // The same holds for a queue cancelled between start() and its first pump.
  auto later = queue("1");
  later->appendRaw("interface/a.bin");
  later->start();
  later->cancel();
  pumpUntilIdle();
  EXPECT_TRUE(log_.empty());
}

TEST_F(LoaderTest, AQueueDroppedByItsCompleteListenerIsSafe) {
  auto q = queue();
  q->appendRaw("interface/a.bin");
  bool done = false;
  // The lambda captures q by reference, so q.reset() gives up the test's own pointer while the
  // event is still being dispatched. The pump must therefore not depend on its caller to keep the
  // queue alive.
  q->addEventListener(LoaderQueue::COMPLETE, [&](Event&) { done = true, q->dispose(), q.reset(); });
  q->start();
  pumpUntilIdle();
  EXPECT_TRUE(done);
  EXPECT_FALSE(q);
}

TEST_F(LoaderTest, QueuesLoadSideBySideAndCompleteInEitherOrder) {
  // Both queues carry the same name, so a name is a label and not a unique key.
  auto textures = queue("3"), xml = queue("3");
  // One item per pump means the two files need two pumps, while the single XML file is done in the
  // first. So "xml" completes first although "textures" was started first.
  textures->maxItemsPerPump = 1;
  textures->appendRaw("interface/a.bin");
  textures->appendRaw("interface/b.bin");
  xml->appendXml("text/textos.xml");
  std::vector<std::string> completes;
  textures->addEventListener(LoaderQueue::COMPLETE, [&](Event&) { completes.push_back("textures"); });
  xml->addEventListener(LoaderQueue::COMPLETE, [&](Event&) { completes.push_back("xml"); });
  textures->start();
  xml->start();
  EXPECT_EQ(2u, LoaderQueue::activeQueues());
  pumpUntilIdle();
  EXPECT_EQ((std::vector<std::string>{"xml", "textures"}), completes);
  EXPECT_EQ("3", textures->name());
}
