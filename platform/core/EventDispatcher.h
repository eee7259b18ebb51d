#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class EventDispatcher;

// A named event. `data` carries whatever the sender attaches (a level id, a
// progress value); `target` is the dispatcher that sent it and is valid only
// during the dispatch.
struct Event {
  explicit Event(std::string t, std::any d = {}, bool bubble = false)
      : type(std::move(t)), data(std::move(d)), bubbles(bubble) {}

  std::string type;
  std::any data;
  bool bubbles = false;
  EventDispatcher* target = nullptr;
  EventDispatcher* currentTarget = nullptr;

  void stopPropagation() { stopped = true; }
  bool propagationStopped() const { return stopped; }

  // Typed access to `data`; returns fallback when it holds something else.
  template <typename T>
  T dataAs(T fallback = T{}) const {
    if (const T* v = std::any_cast<T>(&data)) return *v;
    return fallback;
  }

 private:
  bool stopped = false;
};

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// Dispatches named events to listeners. A dispatch walks a snapshot of the
// listeners: one added during the dispatch is not called by it, one removed
// is not called after its removal. A listener may destroy the dispatcher.
class EventDispatcher {
 public:
  EventDispatcher();
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  ListenerId addEventListener(const std::string& type, Listener listener);
  void removeEventListener(ListenerId id);
  void removeEventListeners(const std::string& type);
  void removeAllEventListeners();
  bool hasEventListener(const std::string& type) const;

  void dispatchEvent(Event& event);
  void dispatchEventWith(const std::string& type, std::any data = {}, bool bubbles = false);

 protected:
  // The next dispatcher a bubbling event visits (a display object's parent).
  virtual EventDispatcher* bubbleParent() const { return nullptr; }
  // Calls this dispatcher's listeners only (no bubbling); lets subclasses
  // walk a chain of their own (the stage's touch dispatch).
  void invokeListeners(Event& event);

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    Listener listener;
    bool removed = false;
  };

  std::vector<std::shared_ptr<Entry>> entries_;
  std::shared_ptr<bool> alive_;
};

}  // namespace platform
