#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testing_support {

// A folder made for this test alone (mkdtemp), removed with everything in it
// when the object goes: two test runs on one machine never share files.
class UniqueTempFolder {
 public:
  explicit UniqueTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error(pattern + ": cannot make a temporary folder");
    path_ = pattern;
  }
  ~UniqueTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  UniqueTempFolder(const UniqueTempFolder&) = delete;
  UniqueTempFolder& operator=(const UniqueTempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
