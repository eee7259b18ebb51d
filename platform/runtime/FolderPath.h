#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

// A file that cannot be found, read or written; the message names it.
class FileError : public std::runtime_error {
 public:
  FileError(std::filesystem::path file, const std::string& what)
      : std::runtime_error(file.string() + ": " + what), file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// root / relative, for a relative path that stays inside root: an absolute
// path or one with a ".." part throws FileError. "" is the root itself.
std::filesystem::path resolveInside(const std::filesystem::path& root, const std::string& relative);

}  // namespace platform
