#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/FolderPath.h"

namespace platform {

// The user's documents folder, where the game writes files for the player
// (the shared picture card). Paths are relative and may not leave it.
class DocumentsFolder {
 public:
  explicit DocumentsFolder(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path resolve(const std::string& relative) const { return resolveInside(root_, relative); }

  // Creates missing folders; replaces an existing file. FileError on failure.
  std::filesystem::path writeFile(const std::string& relative, std::string_view bytes) const;
  std::string readFile(const std::string& relative) const;

 private:
  std::filesystem::path root_;
};

// The XDG documents directory until set (main sets documents/ under --data-dir).
DocumentsFolder& documentsFolder();
void setDocumentsFolder(std::filesystem::path root);
std::filesystem::path defaultDocumentsPath();

// The folder of saved data: SDL's preference path until set (--data-dir).
const std::filesystem::path& dataFolder();
void setDataFolder(std::filesystem::path root);

}  // namespace platform
