#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Texture.h"
#include "platform/loader/LoadItem.h"
#include "platform/runtime/ApplicationFolder.h"

namespace platform {

// A queue of files of the application folder to load. Loading happens in
// pump() calls, a bounded amount each (at most maxItemsPerPump files, and no
// new file once timeBudgetMs has passed), so the main loop that pumps once a
// frame keeps drawing while a queue loads "in the background". A texture is
// decoded on a worker thread and uploaded a band of rows at a time across
// pumps, so a large picture stalls no frame either; items still finish in
// queue order.
//
// A file that is missing, unreadable, outside the folder (absolute paths and
// ".." are refused) or not valid for its kind fails: the error names the
// file, is logged and sent as "ioError", and the item counts as done; the
// queue goes on. After the last item, "complete" is sent; a queue with
// nothing in it completes on the first pump after start(). A cancelled queue
// sends nothing more.
//
// Events carry the item (std::shared_ptr<LoadItem>) as data: "itemComplete"
// after each item, "ioError" after a failed one; "complete" has no data.
class LoaderQueue : public EventDispatcher, public std::enable_shared_from_this<LoaderQueue> {
 public:
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* ITEM_COMPLETE = "itemComplete";
  static constexpr const char* IO_ERROR = "ioError";

  using ItemCallback = std::function<void(LoadItem&)>;

  // The folder is the run's application folder unless another is given.
  static std::shared_ptr<LoaderQueue> create(std::string name = "");
  static std::shared_ptr<LoaderQueue> create(std::string name, ApplicationFolder folder);
  ~LoaderQueue() override;

  const std::string& name() const { return name_; }

  // Appends a file; name defaults to the path. Appending after start() is
  // allowed until the queue has completed.
  std::shared_ptr<LoadItem> append(LoadKind kind, const std::string& path, const std::string& name = "",
                                   ItemCallback onComplete = {});
  std::shared_ptr<LoadItem> appendRaw(const std::string& path, const std::string& name = "", ItemCallback cb = {}) {
    return append(LoadKind::Raw, path, name, std::move(cb));
  }
  std::shared_ptr<LoadItem> appendXml(const std::string& path, const std::string& name = "", ItemCallback cb = {}) {
    return append(LoadKind::Xml, path, name, std::move(cb));
  }
  std::shared_ptr<LoadItem> appendTexture(const std::string& path, const std::string& name = "", ItemCallback cb = {}) {
    return append(LoadKind::Texture, path, name, std::move(cb));
  }
  std::shared_ptr<LoadItem> appendBitmap(const std::string& path, const std::string& name = "", ItemCallback cb = {}) {
    return append(LoadKind::Bitmap, path, name, std::move(cb));
  }

  // Queues it for pumping (pumpAll); loading begins at the next pump.
  void start();
  // Stops: no file is read and no event is sent from now on.
  void cancel();
  // Cancels, drops every listener and what the items hold.
  void dispose();

  bool isStarted() const { return started_; }
  bool isComplete() const { return complete_; }
  bool isCancelled() const { return cancelled_; }

  const std::vector<std::shared_ptr<LoadItem>>& items() const { return items_; }
  // The first item of that name, or null.
  std::shared_ptr<LoadItem> getItem(const std::string& name) const;
  std::size_t itemsTotal() const { return items_.size(); }
  std::size_t itemsDone() const { return next_; }
  std::size_t itemsFailed() const { return failed_; }
  // Share of the items done, 0..1 (1 for an empty queue).
  double progress() const;

  std::size_t maxItemsPerPump = 4;
  double timeBudgetMs = 8;
  // Milliseconds for the time budget (default: a steady clock).
  void setTimeSource(std::function<double()> nowMs) { nowMs_ = std::move(nowMs); }

  // Loads the next bounded batch of a started queue; true while work remains.
  bool pump();
  // Pumps every started queue once; the main loop calls it every iteration.
  static void pumpAll();
  // Started queues that have not completed or been cancelled.
  static std::size_t activeQueues();

 private:
  LoaderQueue(std::string name, ApplicationFolder folder);
  void load(LoadItem& item);
  // Moves the texture item on within the pump's budget; true once it is done, loaded or failed.
  bool advanceTexture(LoadItem& item, double pumpBegin);
  void finish(const std::shared_ptr<LoadItem>& item);

  std::string name_;
  ApplicationFolder folder_;
  std::vector<std::shared_ptr<LoadItem>> items_;
  std::size_t next_ = 0;
  std::size_t failed_ = 0;
  bool started_ = false;
  bool complete_ = false;
  bool cancelled_ = false;
  bool pumping_ = false;
  std::future<Texture::Decoded> startDecode(const LoadItem& item) const;
  // The texture item in progress: its decode, then its upload; and the decode of the texture item after it,
  // which runs while this one uploads.
  std::future<Texture::Decoded> decoding_, nextDecoding_;
  Texture::Decoded decoded_;
  std::shared_ptr<Texture> uploading_;
  int uploadedRows_ = 0;
  std::function<double()> nowMs_;
};

}  // namespace platform
