/*
 * Gives a test its own data folder and points the process-wide record store and log sink at it for
 * as long as the object lives. Logged errors and all other messages are collected in two lists
 * that tests can inspect. Because store and sink are shared, objects must not overlap: a second
 * one takes both over, and the end of either one detaches them.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/runtime/records/RecordStore.h"

namespace testing_data {

namespace fs = std::filesystem;

// A fresh data folder per test, bound to the record store, and a log capture.
class TempDataFolder {
 public:
  TempDataFolder() {
    // The counter separates folders within a process, the process id those of parallel processes.
    static std::atomic<int> counter{0};
    path =
        fs::temp_directory_path() / ("moravels-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path);
    fs::create_directories(path);
    platform::RecordStore::reset();
    platform::RecordStore::setDataFolder(path);
    // The sink holds `this`, so the object must stay where it is until the destructor has cleared
    // the sink.
    platform::log::setSink([this](platform::log::Level level, const std::string& message) {
      if (level == platform::log::Level::Error)
        errors.push_back(message);
      else
        warnings.push_back(message);
    });
  }
  ~TempDataFolder() {
    platform::log::setSink({});
    platform::RecordStore::reset();
    platform::RecordStore::setDataFolder({});
    std::error_code ec;
    // Entries cannot be removed from a folder without write access, so the owner's rights are
    // restored first in case a test took them away.
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }

  fs::path file(const std::string& name) const { return path / name; }

  void write(const std::string& name, const std::string& text) const {
    std::ofstream out(path / name, std::ios::binary);
    out << text;
  }

  // A missing file reads as an empty string, just like an empty one.
  std::string read(const std::string& name) const {
    std::ifstream in(path / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Files whose name starts with `prefix`.
  std::vector<std::string> filesStartingWith(const std::string& prefix) const {
    // Directory iteration has no set order, so callers must not rely on the order of the names.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(path)) {
      std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    return found;
  }

  // Reopen as a new run would: the next open reads storage again.
  void restart() const { platform::RecordStore::reset(); }

  fs::path path;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

}  // namespace testing_data
