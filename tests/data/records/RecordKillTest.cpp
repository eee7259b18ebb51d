// A writer of progress records killed (SIGKILL) at random moments: after
// every kill the game's own loader finds the last or the next complete
// record, never a lost or damaged one, and the backup is sound.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "platform/runtime/records/RecordStore.h"
#include "tests/data/TempDataFolder.h"

using platform::RecordData;
using platform::RecordStore;
using testing_data::TempDataFolder;

namespace {

// A record is whole when its check and its filler agree with its counter.
std::string checkWhole(const RecordData& stored) {
  if (!stored.contains("n") || !stored["n"].is_number_integer()) return "no counter";
  const long long n = stored["n"].get<long long>();
  if (stored.value("check", -1LL) != n * 7 + 3) return "check does not match the counter";
  if (stored.value("filler", std::string()) != std::string(4000 + n % 97, 'a' + char(n % 26))) return "filler cut";
  return "";
}

// The driver: opens the record as the game does and writes ever newer ones,
// telling `done` after each write.
[[noreturn]] void writeForever(int done) {
  auto record = RecordStore::open("Progress", checkWhole);
  long long n = record->data().value("n", 0LL);
  for (;;) {
    ++n;
    record->data()["n"] = n;
    record->data()["check"] = n * 7 + 3;
    record->data()["filler"] = std::string(4000 + n % 97, 'a' + char(n % 26));
    if (!record->flush()) ::_exit(3);
    if (::write(done, "w", 1) != 1) ::_exit(4);
  }
}

int killsToRun() {
  const char* given = std::getenv("MORAVELS_KILL_TEST_ROUNDS");
  return given ? std::max(1, std::atoi(given)) : 200;
}

}  // namespace

TEST(RecordKill, AKilledWriterLosesNoCompleteRecord) {
  TempDataFolder folder;
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> pause(0, 10000);  // microseconds: a write with its syncs takes a few ms
  long long last = 0, written = 0;
  const int rounds = killsToRun();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    RecordStore::reset();
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(done[0]);
      writeForever(done[1]);
    }
    ::close(done[1]);
    // After the first write of this round, at any moment of the writes that follow.
    char first = 0;
    const bool wrote = ::read(done[0], &first, 1) == 1;
    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    ::kill(child, SIGKILL);
    ::close(done[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(wrote && WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

    folder.errors.clear();
    auto record = RecordStore::open("Progress", checkWhole);
    const long long n = record->data().value("n", 0LL);
    EXPECT_TRUE(folder.errors.empty()) << folder.errors.front();
    EXPECT_EQ(checkWhole(record->data()), "");
    EXPECT_GT(n, last) << "the round's first write, or a later one, is lost";
    written += n - last;
    last = n;
    if (std::filesystem::exists(folder.file("Progress.json.bak"))) {
      const RecordData backup = RecordData::parse(folder.read("Progress.json.bak"), nullptr, false);
      EXPECT_EQ(checkWhole(backup), "");
      EXPECT_LE(backup.value("n", 0LL), n);
    }
    EXPECT_TRUE(folder.filesStartingWith("Progress.json.damaged-").empty());
    EXPECT_TRUE(folder.filesStartingWith("Progress.json.tmp").empty());
    if (HasFailure()) break;
  }
  std::cout << "kills " << rounds << ", complete records read back " << written << "\n";
}
