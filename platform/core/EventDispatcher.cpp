/*
 * Delivers events to the listeners registered for their type, then optionally to each bubbling
 * parent. Entries are shared between the list and running dispatches, so a removed flag reaches
 * snapshots already taken. The shared alive_ flag outlives its dispatcher and tells a running
 * dispatch to stop before it touches freed members.
 */
#include "platform/core/EventDispatcher.h"

#include <algorithm>

namespace platform {

namespace {
// One counter serves all dispatchers, so an id from one never matches a listener on another. The
// first id is 1.
ListenerId nextListenerId() {
  static ListenerId next = 0;
  return ++next;
}
}  // namespace

EventDispatcher::EventDispatcher() : alive_(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() {
  *alive_ = false;
  for (auto& e : entries_) e->removed = true;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
  auto entry = std::make_shared<Entry>(Entry{nextListenerId(), type, std::move(listener)});
  entries_.push_back(entry);
  return entry->id;
}

// An unknown or already removed id is ignored.
void EventDispatcher::removeEventListener(ListenerId id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
  if (it == entries_.end()) return;
  (*it)->removed = true;
  entries_.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
  std::erase_if(entries_, [&type](const auto& e) {
    if (e->type != type) return false;
    e->removed = true;
    return true;
  });
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& e : entries_) e->removed = true;
  entries_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(entries_.begin(), entries_.end(), [&type](const auto& e) { return e->type == type; });
}

void EventDispatcher::invokeListeners(Event& event) {
  std::vector<std::shared_ptr<Entry>> snapshot;
  for (const auto& e : entries_)
    if (e->type == event.type) snapshot.push_back(e);
  if (snapshot.empty()) return;
  // This copy keeps the flag readable after a listener has destroyed this object and its alive_
  // member.
  auto alive = alive_;
  event.currentTarget = this;
  for (const auto& e : snapshot) {
    if (!*alive) return;
    if (e->removed) continue;
    // The listener may remove itself; keep its callable alive while it runs.
    Listener call = e->listener;
    call(event);
  }
}

// stopPropagation only ends the climb to parents; the remaining listeners on the current
// dispatcher still run.
void EventDispatcher::dispatchEvent(Event& event) {
  event.target = this;
  auto alive = alive_;
  invokeListeners(event);
  // The alive test must come before bubbleParent(), a virtual call on this object.
  if (!event.bubbles || !*alive) return;
  EventDispatcher* parent = bubbleParent();
  while (parent && !event.propagationStopped()) {
    auto parentAlive = parent->alive_;
    parent->invokeListeners(event);
    if (!*parentAlive) return;
    // The next parent is looked up only after the listeners ran, so a change they make to the
    // hierarchy affects the rest of the path.
    parent = parent->bubbleParent();
  }
}

void EventDispatcher::dispatchEventWith(const std::string& type, std::any data, bool bubbles) {
  Event event(type, std::move(data), bubbles);
  dispatchEvent(event);
}

}  // namespace platform
