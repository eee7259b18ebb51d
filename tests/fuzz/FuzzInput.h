#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"

namespace fuzzing {

// The input as text.
inline std::string text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The readers log what they refuse; a run of millions keeps quiet.
inline void silenceLog() {
  static const bool once = [] {
    platform::log::setSink([](platform::log::Level, const std::string&) {});
    return true;
  }();
  (void)once;
}

// A folder of this process's own, made once and reused by every input; in
// memory where the system offers it, since records sync every write.
inline const std::filesystem::path& scratchFolder(const char* name) {
  static const std::filesystem::path folder = [name] {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace fuzzing
