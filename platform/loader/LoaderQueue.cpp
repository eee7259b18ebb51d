/*
 * Loads queued files in small steps on the thread that calls pumpAll. pump() takes items in order
 * from next_: load() does the other kinds in one go, while advanceTexture() may need several pumps
 * for a picture decoded on another thread. finish() then moves next_ on and tells the listeners.
 * Callbacks may cancel the queue or append to it, so cancelled_ and the list's size are read again
 * after them. The texture members belong to the item at next_, except nextDecoding_, which belongs
 * to the one after.
 */
#include "platform/loader/LoaderQueue.h"

#include <SDL_thread.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/bitmap/Bitmap.h"
#include "platform/core/Log.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Renderer.h"
#include "platform/display/Texture.h"
#include "platform/loader/ImageDecoder.h"

namespace platform {

namespace {
// Started queues, in the order they started.
std::vector<std::weak_ptr<LoaderQueue>>& running() {
  // Weak entries keep no queue alive: a queue whose owner lets go of it is dropped at the next
  // pumpAll().
  static std::vector<std::weak_ptr<LoaderQueue>> list;
  return list;
}

double steadyMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// 1-based line and column of a byte offset.
std::string lineAndColumn(const std::string& text, std::ptrdiff_t offset) {
  std::size_t end = std::min(text.size(), std::size_t(std::max<std::ptrdiff_t>(0, offset)));
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n')
      ++line, column = 1;
    else
      ++column;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
// Runs one step of an item's load; what it throws marks the item failed, naming the file.
template <typename Fn>
void failOnError(LoadItem& item, Fn&& step) {
  // The error ends here as the item's status and text, so a bad file does not break off pump().
  try {
    step();
  } catch (const FileError& e) {
    item.status = LoadItem::Status::Failed;
    item.error = std::string("cannot load ") + e.what();
  } catch (const std::exception& e) {
    item.status = LoadItem::Status::Failed;
    item.error = e.what();
  }
}
}  // namespace

std::shared_ptr<LoaderQueue> LoaderQueue::create(std::string name) {
  return create(std::move(name), applicationFolder());
}

std::shared_ptr<LoaderQueue> LoaderQueue::create(std::string name, ApplicationFolder folder) {
  // The constructor is private, which rules out make_shared. A shared_ptr must own the queue,
  // because start() and pump() ask for one to itself.
  return std::shared_ptr<LoaderQueue>(new LoaderQueue(std::move(name), std::move(folder)));
}

LoaderQueue::LoaderQueue(std::string name, ApplicationFolder folder)
    : name_(std::move(name)), folder_(std::move(folder)), nowMs_(steadyMs) {}

LoaderQueue::~LoaderQueue() = default;

std::shared_ptr<LoadItem> LoaderQueue::append(LoadKind kind, const std::string& path, const std::string& name,
                                              ItemCallback onComplete) {
  auto item = std::make_shared<LoadItem>();
  item->kind = kind;
  item->path = path;
  item->name = name.empty() ? path : name;
  item->onComplete = std::move(onComplete);
  if (complete_ || cancelled_) {
    log::warning("loader '" + name_ + "': '" + path + "' appended to a finished queue is not loaded");
    // This item stays Pending and outside items_, so the queue never calls its onComplete.
    return item;
  }
  items_.push_back(item);
  return item;
}

void LoaderQueue::start() {
  // A second entry in the list would have the queue pumped twice a round.
  if (started_ || cancelled_) return;
  started_ = true;
  running().push_back(weak_from_this());
}

void LoaderQueue::cancel() { cancelled_ = true; }

void LoaderQueue::dispose() {
  cancel();
  removeAllEventListeners();
  // Letting go of a std::async future waits for its task, so disposing during a decode blocks
  // until that decode ends.
  decoding_ = {};
  nextDecoding_ = {};
  decoded_ = {};
  uploading_.reset();
  for (auto& item : items_) {
    item->release();
    item->onComplete = nullptr;
  }
}

std::shared_ptr<LoadItem> LoaderQueue::getItem(const std::string& name) const {
  for (const auto& item : items_)
    if (item->name == name) return item;
  return nullptr;
}

// Counts finished items: 1 of 4 gives 0.25, and a half-uploaded texture adds nothing.
double LoaderQueue::progress() const { return items_.empty() ? 1.0 : double(next_) / double(items_.size()); }

void LoaderQueue::load(LoadItem& item) {
  const std::string shown = "file '" + item.path + "'";
  failOnError(item, [&] {
    std::string bytes = folder_.readFile(item.path);
    switch (item.kind) {
      case LoadKind::Raw:
        item.bytes = std::move(bytes);
        break;
      case LoadKind::Xml: {
        auto doc = std::make_shared<pugi::xml_document>();
        // load_buffer parses its own copy, so bytes is unchanged when lineAndColumn looks up the
        // error offset, and may go once the document is built.
        pugi::xml_parse_result r = doc->load_buffer(bytes.data(), bytes.size());
        if (!r)
          throw std::runtime_error(shown + ": XML error at " + lineAndColumn(bytes, r.offset) + ": " + r.description());
        item.xml = std::move(doc);
        break;
      }
      case LoadKind::Texture:  // not reached: advanceTexture makes textures
        item.texture = Texture::fromEncoded(bytes.data(), bytes.size(), shown);
        break;
      case LoadKind::Bitmap:
        item.bitmap = std::make_shared<Bitmap>(decodeImage(bytes, shown));
        break;
    }
    item.status = LoadItem::Status::Loaded;
  });
}

std::future<Texture::Decoded> LoaderQueue::startDecode(const LoadItem& item) const {
  // The task gets copies of the folder and path and touches neither queue nor item. What it throws
  // is kept in the future and comes out at get().
  return std::async(std::launch::async, [folder = folder_, path = item.path] {
    // SDL keeps an error buffer for each thread that calls it and frees it only on threads it
    // started; each decode runs on a fresh thread, so free it here, also when the decode throws.
    struct SdlThreadState {
      ~SdlThreadState() { SDL_TLSCleanup(); }
    } sdlThreadState;
    const std::string bytes = folder.readFile(path);
    return Texture::decode(bytes.data(), bytes.size(), "file '" + path + "'");
  });
}

bool LoaderQueue::advanceTexture(LoadItem& item, double pumpBegin) {
  // Rows uploaded between two looks at the clock: a few milliseconds of copying.
  constexpr int BAND_ROWS = 128;
  bool pending = false;
  failOnError(item, [&] {
    // Neither is set on the first call for an item. It then takes over the decode started ahead,
    // if there is one; later calls skip this and resume.
    if (!decoding_.valid() && !uploading_)
      decoding_ = nextDecoding_.valid() ? std::move(nextDecoding_) : startDecode(item);
    if (decoding_.valid()) {
      // Waits no longer than the budget's rest: with 8 ms allowed and 3 used, up to 5 ms. With
      // nothing left it just looks whether the decode is ready.
      const double left = std::max(0.0, timeBudgetMs - (nowMs_() - pumpBegin));
      if (decoding_.wait_for(std::chrono::duration<double, std::milli>(left)) != std::future_status::ready) {
        pending = true;
        return;
      }
      // Started before get(), which may throw, so a broken picture does not hold up its successor.
      // Only the direct successor is decoded ahead; that is why line-up with the item that later
      // takes nextDecoding_ is certain.
      if (next_ + 1 < items_.size() && items_[next_ + 1]->kind == LoadKind::Texture)
        nextDecoding_ = startDecode(*items_[next_ + 1]);
      decoded_ = decoding_.get();
      uploading_ = Texture::unfilled(decoded_.width, decoded_.height);
      uploadedRows_ = 0;
    }
    GpuTexture* gpu = uploading_->gpuTexture();
    const std::size_t rowBytes = std::size_t(decoded_.width) * 4;
    while (uploadedRows_ < decoded_.height) {
      const int rows = std::min(BAND_ROWS, decoded_.height - uploadedRows_);
      Renderer::current()->uploadRegion(*gpu, 0, uploadedRows_, decoded_.width, rows,
                                        decoded_.pixels.get() + std::size_t(uploadedRows_) * rowBytes);
      uploadedRows_ += rows;
      // Checked after a band, so each call uploads at least one even with the budget spent. A
      // picture of 300 rows goes up as 128, 128 and 44, and the last band ends the item without a
      // look at the clock.
      if (uploadedRows_ < decoded_.height && nowMs_() - pumpBegin >= timeBudgetMs) {
        pending = true;
        return;
      }
    }
    item.texture = std::move(uploading_);
    item.status = LoadItem::Status::Loaded;
  });
  // A pending item keeps its decode, pixels and row count for the next pump. The cleanup below
  // leaves nextDecoding_ alone.
  if (pending) return false;
  // Done either way: the picture's pixels go now.
  decoding_ = {};
  decoded_ = {};
  uploading_.reset();
  return true;
}

void LoaderQueue::finish(const std::shared_ptr<LoadItem>& item) {
  // Moved on first, so callbacks asking for progress() see this item counted.
  ++next_;
  if (item->failed()) {
    ++failed_;
    log::error("loader '" + name_ + "': " + item->error);
  }
  if (item->onComplete) item->onComplete(*item);
  // The item's callback or a listener may have cancelled the queue, after which no event may
  // follow.
  if (cancelled_) return;
  dispatchEventWith(ITEM_COMPLETE, item);
  if (cancelled_) return;
  if (item->failed()) dispatchEventWith(IO_ERROR, item);
}

bool LoaderQueue::pump() {
  // pumping_ turns away a listener that calls pump() from inside a pump; it gets false although
  // work may remain.
  if (!started_ || cancelled_ || complete_ || pumping_) return false;
  auto self = shared_from_this();  // listeners may drop the last outside reference
  pumping_ = true;
  double begin = nowMs_();
  std::size_t done = 0;
  while (next_ < items_.size() && !cancelled_) {
    if (done >= std::max<std::size_t>(1, maxItemsPerPump)) break;
    // The first item is exempt, so a tiny budget still makes headway. With 8 ms and files of 5 ms
    // each, the second starts at 5 and the third waits for the next pump.
    if (done > 0 && nowMs_() - begin >= timeBudgetMs) break;
    // A copy of the pointer, because a callback that appends may move the vector's storage.
    auto item = items_[next_];
    if (item->kind == LoadKind::Texture) {
      if (!advanceTexture(*item, begin)) break;
    } else {
      load(*item);
    }
    ++done;
    finish(item);
  }
  pumping_ = false;
  if (cancelled_) return false;
  if (next_ >= items_.size()) {
    // Set before the event, so a listener that appends now gets the warning and not an item that
    // waits for ever.
    complete_ = true;
    dispatchEventWith(COMPLETE);
    return false;
  }
  return true;
}

void LoaderQueue::pumpAll() {
  // Callbacks may start queues and so grow the list during the loop. Those queues get their first
  // pump in the next round.
  auto snapshot = running();
  for (const auto& weak : snapshot)
    if (auto q = weak.lock()) q->pump();
  std::erase_if(running(), [](const std::weak_ptr<LoaderQueue>& w) {
    auto q = w.lock();
    return !q || q->complete_ || q->cancelled_;
  });
}

std::size_t LoaderQueue::activeQueues() {
  std::size_t n = 0;
  // Finished queues stay listed until the next pumpAll(), so they are skipped here.
  for (const auto& w : running())
    if (auto q = w.lock(); q && !q->complete_ && !q->cancelled_) ++n;
  return n;
}

}  // namespace platform
