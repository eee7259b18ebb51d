#include "platform/runtime/records/RecordFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace platform::recordfile {

namespace {

std::runtime_error fileError(const fs::path& file, const std::string& what) {
  return std::runtime_error(file.string() + ": " + what);
}

std::string errnoText() { return std::strerror(errno); }

// Reads and checks one candidate file; returns the fault, or nothing when good.
std::optional<std::string> readInto(const fs::path& file, const RecordValidator& validate, RecordData& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot be read";
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return "cannot be read";
  bool tooDeep = false;
  const std::string content = text.str();
  RecordData parsed = parseBoundedJson<RecordData>(content, &tooDeep);
  if (tooDeep) return "nests deeper than " + std::to_string(kJsonMaxDepth) + " levels";
  if (parsed.is_discarded()) return "is not valid JSON";
  if (!parsed.is_object()) return "does not hold a JSON object";
  if (validate) {
    std::string fault = validate(parsed);
    if (!fault.empty()) return fault;
  }
  out = std::move(parsed);
  return std::nullopt;
}

std::string timeStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
  return buffer;
}

// Keeps a damaged file for inspection instead of overwriting it.
bool moveAside(const fs::path& file) {
  fs::path target = file.string() + ".damaged-" + timeStamp();
  for (int n = 1; fs::exists(target); ++n) target = file.string() + ".damaged-" + timeStamp() + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    log::error(file.string() + ": damaged and cannot be moved aside (" + ec.message() + ")");
    return false;
  }
  log::warning(file.string() + ": moved aside to " + target.filename().string());
  return true;
}

void writeAll(int fd, const std::string& text, const fs::path& file) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileError(file, "cannot write: " + errnoText());
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename is done; durability of the entry is best effort
  ::fsync(fd);
  ::close(fd);
}

// The current file becomes the backup: a hard link where the file system has
// them, else a copy.
void keepBackup(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  fs::path bak = backupOf(file);
  fs::remove(bak, ec);
  fs::create_hard_link(file, bak, ec);
  if (!ec) return;
  fs::copy_file(file, bak, fs::copy_options::overwrite_existing, ec);
  if (ec) log::warning(bak.string() + ": backup not kept (" + ec.message() + ")");
}

// Removes what cut-short writes left: the temporary files beside the record.
void removeTemporaries(const fs::path& file) {
  const std::string prefix = temporaryOf(file).filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path found = it->path();
    if (found.filename().string().rfind(prefix, 0) != 0) continue;
    std::error_code removed;
    if (fs::remove(found, removed)) log::warning(found.string() + ": unfinished write discarded");
  }
}

}  // namespace

fs::path backupOf(const fs::path& file) { return file.string() + ".bak"; }
fs::path temporaryOf(const fs::path& file) { return file.string() + ".tmp"; }

Loaded load(const fs::path& file, const RecordValidator& validate, bool tidy) {
  Loaded result;
  std::error_code ec;
  // A temporary file means a write was cut short before its rename: the
  // record file (or its backup) still holds the last complete write.
  if (tidy) removeTemporaries(file);

  for (const fs::path& candidate : {file, backupOf(file)}) {
    if (!fs::exists(candidate, ec)) continue;
    RecordData data;
    std::optional<std::string> fault = readInto(candidate, validate, data);
    if (!fault) {
      if (candidate != file) log::warning(file.string() + ": restored from " + candidate.filename().string());
      result.data = std::move(data);
      return result;
    }
    log::error(candidate.string() + ": " + *fault);
    if (!tidy || !moveAside(candidate)) result.writable = false;
  }
  return result;
}

void write(const fs::path& file, const RecordData& data) {
  const fs::path folder = file.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw fileError(folder, "cannot create the folder: " + ec.message());

  // A name of its own, created exclusively: nothing planted at that name
  // (a symbolic link, another writer's file) is followed or truncated.
  std::string pattern = temporaryOf(file).string() + "-XXXXXX";
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) throw fileError(temporaryOf(file), "cannot create: " + errnoText());
  const fs::path tmp = pattern;
  const std::string text = data.dump(2);
  try {
    writeAll(fd, text, tmp);
    if (::fsync(fd) != 0) throw fileError(tmp, "cannot sync: " + errnoText());
  } catch (...) {
    ::close(fd);
    fs::remove(tmp, ec);
    throw;
  }
  if (::close(fd) != 0) {
    const std::string cause = errnoText();
    fs::remove(tmp, ec);
    throw fileError(tmp, "cannot close: " + cause);
  }

  keepBackup(file);
  fs::rename(tmp, file, ec);
  if (ec) {
    const std::string cause = ec.message();
    fs::remove(tmp, ec);
    throw fileError(file, "cannot replace: " + cause);
  }
  syncFolder(folder);
}

}  // namespace platform::recordfile
