/*
 * Runs RecordStore against real files: a test lays out a folder, opens a record by name, edits
 * data() in memory, calls flush() and then reads the files themselves. The data folder, its lock
 * and the open records belong to the whole process, so the order of setDataFolder(), open() and
 * reset() matters. Opening is where leftovers are cleared and damage is handled; flush() is where
 * the backup and the new version are written. TempDataFolder gathers the logged errors and
 * warnings that the tests search.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/runtime/records/RecordStore.h"
#include "tests/data/FileSizeLimit.h"
#include "tests/data/TempDataFolder.h"

using platform::RecordData;
using platform::RecordStore;
using testing_data::FileSizeLimit;
using testing_data::TempDataFolder;

namespace {

// Looks for a part only, because messages also carry paths that differ from run to run. An empty
// list gives false.
bool anyMentions(const std::vector<std::string>& messages, const std::string& part) {
  for (const auto& m : messages)
    if (m.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(RecordStore, WritesThroughAndReadsBackInOrder) {
  TempDataFolder folder;
  auto record = RecordStore::open("Sample");
  EXPECT_EQ(record, RecordStore::open("Sample"));  // one open record per name
  // The keys are added out of alphabetical order on purpose: a container that sorts them would
  // give another text after reading back.
  record->data()["zeta"] = 1;
  record->data()["alpha"] = RecordData::array({3, 2, 1});
  record->data()["mid"] = "text";
  ASSERT_TRUE(record->flush());
  const std::string written = record->data().dump();

  folder.restart();
  auto reread = RecordStore::open("Sample");
  // The old record is still held here, so its address cannot have been reused and the two pointers
  // can be compared.
  EXPECT_NE(reread, record);
  EXPECT_EQ(reread->data().dump(), written);
  EXPECT_FALSE(std::filesystem::exists(folder.file("Sample.json.tmp")));
}

TEST(RecordStore, ReadsNeverParseTheFileAgain) {
  TempDataFolder folder;
  auto record = RecordStore::open("Sample");
  record->data()["kept"] = true;
  ASSERT_TRUE(record->flush());
  // Changes the file behind the store's back; the true found below can then only come from memory.
  folder.write("Sample.json", "{\"kept\": false}");
  EXPECT_TRUE(RecordStore::open("Sample")->data()["kept"].get<bool>());
}

TEST(RecordStore, EveryWriteKeepsThePreviousVersionAsBackup) {
  TempDataFolder folder;
  auto record = RecordStore::open("Sample");
  record->data()["n"] = 1;
  ASSERT_TRUE(record->flush());
  // The first write has no earlier version to keep, so a backup appears only with the second,
  // which leaves 1 in the backup and 2 in the record.
  EXPECT_FALSE(std::filesystem::exists(folder.file("Sample.json.bak")));
  record->data()["n"] = 2;
  ASSERT_TRUE(record->flush());
  EXPECT_EQ(RecordData::parse(folder.read("Sample.json.bak"))["n"], 1);
  EXPECT_EQ(RecordData::parse(folder.read("Sample.json"))["n"], 2);
}

// No value in backup means that no backup file is laid out; expected is the whole content after
// opening.
struct DamageCase {
  const char* label;
  std::string content;
  std::optional<std::string> backup;
  RecordData expected;
};

TEST(RecordStore, DamagedFileIsMovedAsideAndTheBackupTried) {
  // The garbage case gives its length, 7, because a string built from the bare literal would stop
  // at the zero byte inside it.
  const std::vector<DamageCase> cases{
      {"truncated", R"({"n": 2, "list": [1, 2)", R"({"n": 1})", RecordData{{"n", 1}}},
      {"garbage", std::string("\x89PNG\0\x01\x02", 7), std::nullopt, RecordData::object()},
      {"not an object", "[1, 2, 3]", R"({"n": 1})", RecordData{{"n", 1}}},
      {"wrong types", R"({"n": "two"})", R"({"n": 1})", RecordData{{"n", 1}}},
      {"backup damaged too", R"({"n": )", R"({"n": "x"})", RecordData::object()},
      {"empty file", "", std::nullopt, RecordData::object()},
      // Deep enough to overflow the stack of any recursive reader or copy.
      {"nested too deep", R"({"x": )" + std::string(100000, '[') + std::string(100000, ']') + "}", R"({"n": 1})",
       RecordData{{"n", 1}}},
  };
  // The check returns an empty text for a good record and the complaint otherwise. A missing "n"
  // passes. For {"n": "two"} it complains, so the backup with 1 is taken; when the backup holds
  // "x" it complains again and the record starts empty.
  auto numberN = [](const RecordData& stored) -> std::string {
    if (stored.contains("n") && !stored["n"].is_number()) return "\"n\" should be a number";
    return "";
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDataFolder folder;
    folder.write("Sample.json", c.content);
    if (c.backup) folder.write("Sample.json.bak", *c.backup);

    auto record = RecordStore::open("Sample", numberN);
    EXPECT_EQ(record->data(), c.expected);
    EXPECT_TRUE(anyMentions(folder.errors, folder.file("Sample.json").string()));

    // The damaged content survives under a time-stamped name, also after a write.
    auto aside = folder.filesStartingWith("Sample.json.damaged-");
    // Has to stop the case on failure, since aside[0] is read below.
    ASSERT_EQ(aside.size(), 1u);
    // A later write must touch neither the name nor the bytes of the file set aside.
    record->data()["n"] = 3;
    ASSERT_TRUE(record->flush());
    EXPECT_EQ(folder.read(aside[0]), c.content);
    EXPECT_EQ(RecordData::parse(folder.read("Sample.json"))["n"], 3);
  }
}

// The three switches say which files the cut left behind.
struct CrashCase {
  const char* label;
  bool main, backup, temporary;
  int expected;  // value of "n" after the restart; 0: fresh start
};

// A write cut short between its steps leaves some of the three files.
TEST(RecordStore, AnInterruptedWriteLosesNoCompletedWrite) {
  const std::vector<CrashCase> cases{
      {"temporary beside the record", true, true, true, 2},
      {"temporary and backup only", false, true, true, 1},
      {"backup only", false, true, false, 1},
      {"half-written temporary alone", false, false, true, 0},
  };
  // Each file holds its own number: 2 in the record, 1 in the backup, 3 and 4 in the temporaries.
  // The value read back therefore names the file it came from.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDataFolder folder;
    if (c.main) folder.write("Sample.json", R"({"n": 2})");
    if (c.backup) folder.write("Sample.json.bak", R"({"n": 1})");
    // Both forms of temporary name, plain and with a suffix, have to be cleared at opening.
    if (c.temporary) {
      folder.write("Sample.json.tmp", R"({"n": 3, "cut)");
      folder.write("Sample.json.tmp-Xy12Zq", R"({"n": 4, "cut)");
    }

    auto record = RecordStore::open("Sample");
    EXPECT_EQ(record->data().value("n", 0), c.expected);
    EXPECT_TRUE(folder.filesStartingWith("Sample.json.tmp").empty());
    // A cut write is an expected event, not damage, so nothing is set aside.
    EXPECT_TRUE(folder.filesStartingWith("Sample.json.damaged-").empty());
  }
}

TEST(RecordStore, RefusedWriteKeepsMemoryAndStorageIntact) {
  TempDataFolder folder;
  auto record = RecordStore::open("Sample");
  record->data()["n"] = 1;
  ASSERT_TRUE(record->flush());

  record->data()["n"] = 2;
  // Lifts the record well above the 64 bytes allowed below, while the first version with only "n"
  // fitted.
  record->data()["filler"] = std::string(200, 'x');
  // Starts as true so that only a failed flush() can make it false.
  bool written = true;
  {
    FileSizeLimit limit(64);
    written = record->flush();
  }
  EXPECT_FALSE(written);
  // The system's own words for EFBIG must reach the log, so the error number has to be kept until
  // the message is built.
  EXPECT_TRUE(anyMentions(folder.errors, "cannot write: " + std::string(std::strerror(EFBIG))));
  EXPECT_EQ(record->data()["n"], 2);
  // Memory has moved on to 2, but the file still holds the last version written in full.
  EXPECT_EQ(RecordData::parse(folder.read("Sample.json"))["n"], 1);
  EXPECT_TRUE(folder.filesStartingWith("Sample.json.tmp").empty());
}

struct FailedWriteCase {
  const char* label;
  std::function<void(const TempDataFolder&)> spoil;
  const char* logged;
};

// Each fault holds for root too; the message keeps the cause.
TEST(RecordStore, FailedWritesAreLoggedWithTheirCause) {
  // The first fault puts a plain file in the folder's place. The second puts a folder that is not
  // empty at the record's name, which a rename cannot replace.
  const std::vector<FailedWriteCase> cases{
      {"a file where the data folder should be",
       [](const TempDataFolder& f) {
         std::filesystem::remove_all(f.path);
         std::ofstream(f.path) << "x";
       },
       "cannot create the folder: "},
      {"a folder where the record should be",
       [](const TempDataFolder& f) { std::filesystem::create_directories(f.file("Sample.json") / "blocker"); },
       "Sample.json: cannot replace: Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDataFolder folder;
    auto record = RecordStore::open("Sample");
    // Comes after opening, so that the fault meets flush() and not open().
    c.spoil(folder);
    record->data()["n"] = 2;
    EXPECT_FALSE(record->flush());
    EXPECT_TRUE(anyMentions(folder.errors, c.logged)) << (folder.errors.empty() ? "" : folder.errors.back());
    // This is the system's text for error number 0; finding it would mean that the cause was lost
    // before it was logged.
    EXPECT_FALSE(anyMentions(folder.errors, "Success"));
    // In the first case the path is now a plain file and cannot be listed.
    if (std::filesystem::is_directory(folder.path)) {
      EXPECT_TRUE(folder.filesStartingWith("Sample.json.tmp").empty());
    }
  }
}

// A link planted at the temporary file's old name must not carry the write
// out of the data folder.
TEST(RecordStore, WritesFollowNoPlantedLink) {
  TempDataFolder folder;
  TempDataFolder outside;
  outside.write("victim.txt", "keep me");
  // There is one data folder for the process and two temporary ones here, so the store is pointed
  // at the right one by name.
  RecordStore::setDataFolder(folder.path);
  auto record = RecordStore::open("Sample");
  // The links are made after opening, because opening clears leftover temporary files.
  for (const char* name : {"Sample.json.tmp", "Sample.json.tmp-000000"})
    std::filesystem::create_symlink(outside.file("victim.txt"), folder.file(name));
  record->data()["n"] = 1;
  ASSERT_TRUE(record->flush());
  EXPECT_EQ(outside.read("victim.txt"), "keep me");
  EXPECT_EQ(RecordData::parse(folder.read("Sample.json"))["n"], 1);
}

// A second copy of the game reads the progress but never writes over the
// first one's record, nor clears the first one's unfinished writes.
TEST(RecordStore, AFolderHeldByAnotherCopyIsOnlyRead) {
  TempDataFolder folder;
  // Lets go of the folder first, so that the lock below can be taken by the test.
  RecordStore::setDataFolder({});
  folder.write("Sample.json", R"({"n": 1})");
  folder.write("Sample.json.tmp-abcdef", R"({"n": 2, "cut)");
  int other = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(other, 0);
  // A flock lock belongs to the opened descriptor, not to the process, so this second opening
  // shuts the store out just as another running copy would.
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

  RecordStore::setDataFolder(folder.path);
  EXPECT_TRUE(RecordStore::dataFolderInUse());
  EXPECT_TRUE(anyMentions(folder.warnings, "in use by another copy of the game"));
  auto record = RecordStore::open("Sample");
  EXPECT_EQ(record->data()["n"], 1);
  record->data()["n"] = 3;
  // Reports success although nothing reaches the disk: the file still holds 1 and the other copy's
  // temporary file is the only one.
  EXPECT_TRUE(record->flush());
  EXPECT_EQ(RecordData::parse(folder.read("Sample.json"))["n"], 1);
  EXPECT_EQ(folder.filesStartingWith("Sample.json.tmp").size(), 1u);

  // Once the first copy is gone, the folder is ours.
  ::close(other);
  // The records opened while the folder was held are dropped, and the folder is unset and set
  // again so that the store tries for the lock anew.
  RecordStore::reset();
  RecordStore::setDataFolder({});
  RecordStore::setDataFolder(folder.path);
  EXPECT_FALSE(RecordStore::dataFolderInUse());
  record = RecordStore::open("Sample");
  record->data()["n"] = 4;
  EXPECT_TRUE(record->flush());
  EXPECT_EQ(RecordData::parse(folder.read("Sample.json"))["n"], 4);
  // With the lock held, opening may clear the unfinished write it had to leave alone before.
  EXPECT_TRUE(folder.filesStartingWith("Sample.json.tmp").empty());
}

TEST(RecordStore, NamesThatCouldLeaveTheFolderAreRefused) {
  TempDataFolder folder;
  // The rule is stricter than paths need: a space or a leading dot is refused as well as slashes.
  for (const char* name : {"", "../escape", "a/b", ".hidden", "name with space", "/abs"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(RecordStore::open(name), std::invalid_argument);
  }
  EXPECT_NO_THROW(RecordStore::open("Moravels_Rate_Manager"));
}

TEST(RecordStore, WithoutDataFolderRecordsStayInMemory) {
  TempDataFolder folder;
  RecordStore::setDataFolder({});
  auto record = RecordStore::open("Sample");
  record->data()["n"] = 1;
  // Having nowhere to write is not a failure, so callers work the same with or without a folder.
  EXPECT_TRUE(record->flush());
  EXPECT_TRUE(record->file().empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}
