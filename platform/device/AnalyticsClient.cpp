/*
 * Collects events as JSON objects in memory and appends them as lines to a local file. The add
 * methods and reportUnhandledError all end in enqueue, which stamps the time; flush then adds the
 * build and session and hands each line to appendLine, which rotates the file when needed. Until
 * start() has set the build, the session and the started flag, flush returns at once and the queue
 * only grows. Nothing here locks, so calls must come from one thread at a time.
 */
#include "platform/device/AnalyticsClient.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>

#include "platform/core/Log.h"
#include "platform/device/WallClock.h"
#include "platform/runtime/DocumentsFolder.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<AnalyticsClient>& slot() {
  static std::unique_ptr<AnalyticsClient> client;
  return client;
}

std::string fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable gives a null pointer, from which a std::string must not be built.
  return value ? value : "";
}

const char* severityName(AnalyticsClient::Severity severity) {
  switch (severity) {
    case AnalyticsClient::Severity::Debug:
      return "debug";
    case AnalyticsClient::Severity::Info:
      return "info";
    case AnalyticsClient::Severity::Warning:
      return "warning";
    case AnalyticsClient::Severity::Error:
      return "error";
    case AnalyticsClient::Severity::Critical:
      return "critical";
  }
  // Reached only by a value outside the enumerators, which a cast can produce.
  return "error";
}

}  // namespace

AnalyticsKeys AnalyticsKeys::resolve(const std::string& builtSecretKey, const std::string& builtGameKey) {
  AnalyticsKeys keys;
  // Each key is resolved on its own, so one may come from the build and the other from the
  // environment.
  keys.secretKey = builtSecretKey.empty() ? fromEnvironment("MORAVELS_SECRET_KEY") : builtSecretKey;
  keys.gameKey = builtGameKey.empty() ? fromEnvironment("MORAVELS_GAME_KEY") : builtGameKey;
  return keys;
}

AnalyticsClient& AnalyticsClient::instance() {
  auto& client = slot();
  if (!client) client = std::make_unique<AnalyticsClient>();
  return *client;
}

void AnalyticsClient::resetInstance() { slot().reset(); }

void AnalyticsClient::start(const AnalyticsKeys& keys, const std::string& build) {
  keys_ = keys;
  build_ = build;
  session_ = wallClockMs();
  started_ = true;
  // Only whether the keys are there: their values stay out of the log.
  log::info(std::string("analytics: started, build ") + build + (hasKeys() ? "" : ", no keys (events kept locally)"));
  // Must follow started_ = true, as flush does nothing before that. Events queued earlier get this
  // build and session but keep their own timestamps.
  flush();
}

fs::path AnalyticsClient::eventFile() const { return (folder_.empty() ? dataFolder() : folder_) / FILE_NAME; }

void AnalyticsClient::addDesignEvent(const std::string& eventId, double value) {
  enqueue({{"category", "design"}, {"event_id", eventId}, {"value", value}});
}

void AnalyticsClient::addErrorEvent(Severity severity, const std::string& message) {
  enqueue({{"category", "error"}, {"severity", severityName(severity)}, {"message", message}});
}

void AnalyticsClient::enqueue(nlohmann::json event) {
  // Stamped when it happened, not when it is written.
  event["ts"] = wallClockMs();
  queue_.push_back(std::move(event));
  if (started_) flush();
}

void AnalyticsClient::flush() {
  if (!started_) return;
  std::vector<nlohmann::json> events;
  // The queue is emptied before the writing starts, so a line that cannot be written is logged and
  // not tried again.
  events.swap(queue_);
  for (auto& event : events) {
    event["build"] = build_;
    event["session"] = session_;
    // Indent -1 keeps the event on one line. Text that is not valid UTF-8 gets replacement
    // characters, where the default handler would throw.
    appendLine(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

void AnalyticsClient::appendLine(const std::string& line) {
  const fs::path file = eventFile();
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const auto size = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
  // The 1 counts the newline. With a cap of 100 and a file of 90 bytes, a line of 9 still fits (90
  // + 9 + 1 = 100) and one of 10 rotates first. An empty file is not rotated, so a single line
  // longer than the cap is still written.
  if (!ec && size > 0 && size + line.size() + 1 > cap_) {
    fs::rename(file, file.parent_path() / ROTATED_FILE_NAME, ec);
    // After a failed rename the line below goes to the old file, past the cap.
    if (ec) log::warning(file.string() + ": cannot rotate the analytics file: " + ec.message());
  }
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << line << '\n';
  out.flush();
  if (!out) log::warning(file.string() + ": cannot write the analytics event");
}

bool AnalyticsClient::captureErrors(const std::function<void()>& fn, const std::string& where) {
  std::string what;
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "unknown error";
  }
  reportUnhandledError(where.empty() ? what : where + ": " + what);
  return false;
}

void AnalyticsClient::reportUnhandledError(const std::string& what) {
  log::error("unhandled error: " + what);
  addErrorEvent(Severity::Error, what);
}

std::function<void(const std::string&)> AnalyticsClient::unhandledErrorHandler() {
  // Captures nothing and looks the client up at each call, so the handler stays usable after
  // resetInstance().
  return [](const std::string& what) { AnalyticsClient::instance().reportUnhandledError(what); };
}

}  // namespace platform
