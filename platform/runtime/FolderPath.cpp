/*
 * Joins a relative path to a root after refusing absolute paths and those with a ".." part. Parts
 * are compared whole and nothing is folded first, so "a/../b" is refused while "..a" passes.
 */
#include "platform/runtime/FolderPath.h"

namespace platform {

std::filesystem::path resolveInside(const std::filesystem::path& root, const std::string& relative) {
  std::filesystem::path rel(relative);
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
    throw FileError(rel, "refused: an absolute path where a path inside " + root.string() + " is expected");
  for (const auto& part : rel) {
    if (part == "..") throw FileError(rel, "refused: the path leaves " + root.string());
  }
  return relative.empty() ? root : root / rel;
}

}  // namespace platform
