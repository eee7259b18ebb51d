#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// The two keys of the analytics service. They are held in memory only:
// never written to a file, never logged.
struct AnalyticsKeys {
  std::string secretKey;
  std::string gameKey;

  // A value given at build time wins; an empty one is read from the
  // environment (MORAVELS_SECRET_KEY, MORAVELS_GAME_KEY); missing: empty.
  static AnalyticsKeys resolve(const std::string& builtSecretKey, const std::string& builtGameKey);
};

// The client of the game analytics service. Design and error events are
// queued and appended as JSON lines to a file in the data folder; the file
// is rotated (the previous one kept as ".1") when a line would take it past
// the size cap. Events sent before start() wait in the queue.
//
// It is also the last-resort capture of unhandled errors: the main loop runs
// each handler through captureErrors (or gives unhandledErrorHandler() to
// the application), so an error that escapes becomes an error event, is
// logged, and goes no further.
class AnalyticsClient {
 public:
  enum class Severity { Debug, Info, Warning, Error, Critical };

  static constexpr const char* FILE_NAME = "analytics.jsonl";
  static constexpr const char* ROTATED_FILE_NAME = "analytics.1.jsonl";
  static constexpr std::size_t DEFAULT_FILE_CAP = 256 * 1024;

  static AnalyticsClient& instance();
  // A fresh client for the next test.
  static void resetInstance();

  void start(const AnalyticsKeys& keys, const std::string& build);
  bool started() const { return started_; }
  // Both keys are present; without them events are still kept locally.
  bool hasKeys() const { return !keys_.secretKey.empty() && !keys_.gameKey.empty(); }
  const std::string& build() const { return build_; }

  // The folder the event file lives in (default: the runtime's data folder).
  void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  std::filesystem::path eventFile() const;
  void setFileSizeCap(std::size_t bytes) { cap_ = bytes; }

  void addDesignEvent(const std::string& eventId, double value = 1);
  void addErrorEvent(Severity severity, const std::string& message);
  // Writes the queue out (done after every event once started).
  void flush();
  std::size_t queuedEvents() const { return queue_.size(); }

  // Runs fn; an exception that escapes it is reported and suppressed.
  // Returns false when one escaped.
  bool captureErrors(const std::function<void()>& fn, const std::string& where = "");
  void reportUnhandledError(const std::string& what);
  std::function<void(const std::string&)> unhandledErrorHandler();

 private:
  void enqueue(nlohmann::json event);
  void appendLine(const std::string& line);

  AnalyticsKeys keys_;
  std::string build_;
  bool started_ = false;
  std::int64_t session_ = 0;
  std::filesystem::path folder_;
  std::size_t cap_ = DEFAULT_FILE_CAP;
  std::vector<nlohmann::json> queue_;
};

}  // namespace platform
