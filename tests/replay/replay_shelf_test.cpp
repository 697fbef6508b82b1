// Where replays are kept, in the real store file: a best run lands with the
// win that made it the best, a kill of the real program while it saves
// leaves the old best run or the new one and never half of one, and a
// damaged replay is dropped with one line while the progress stays.

#include "replay/replay_shelf.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/sqlite_prefs_backend.h"
#include "replay/replay_codec.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// What a store file holds as committed, read as another program would.
struct Committed {
  std::optional<double> minutes, seconds;  // the best time of car level 3
  std::optional<std::string> best, last;   // its replays
};

Committed Peek(const fs::path& file) {
  Committed c;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return c;
  }
  auto one = [db](const char* sql, const char* key, auto read) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) read(stmt);
    }
    sqlite3_finalize(stmt);
  };
  const char* pref = "SELECT value FROM prefs WHERE key = ?1";
  one(pref, "CarMinutes2", [&](sqlite3_stmt* s) { c.minutes = sqlite3_column_double(s, 0); });
  one(pref, "CarSeconds2", [&](sqlite3_stmt* s) { c.seconds = sqlite3_column_double(s, 0); });
  const char* rec = "SELECT bytes FROM recordings WHERE key = ?1";
  auto blob = [](std::optional<std::string>& into) {
    return [&into](sqlite3_stmt* s) {
      into = std::string(static_cast<const char*>(sqlite3_column_blob(s, 0)),
                         static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    };
  };
  one(rec, "best/car/2", blob(c.best));
  one(rec, "last/car/2", blob(c.last));
  sqlite3_close(db);
  return c;
}

// Car level 3, backed into its bay three times, each sooner than the last:
// three wins, each a new best time and a new best run.
std::string ThreeWins() {
  std::string script = "set-int CarLevelID 2\nset-int CarLevelNum 3\n";
  for (const char* start : {"2.5", "1.5", "0.5"}) {
    script += std::string("scene CarDay\nwait ") + start + R"(
click /Canvas/Controls/Gear
press /Canvas/Controls/Accelerator
wait 3.4
release /Canvas/Controls/Accelerator
wait 4.5
expect-active /Canvas/FinishMenu true
)";
  }
  return script;
}

class ReplayShelfStore : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("TIGHTSPOT_BIN")) GTEST_SKIP() << "TIGHTSPOT_BIN is set by ctest";
    std::ofstream(Script()) << ThreeWins();
  }
  fs::path Script() const { return dir_.Path() / "wins.play"; }
  fs::path Data(int run) const { return dir_.Path() / ("data" + std::to_string(run)); }
  // Runs the program on the script; killed after `killAfter` (when given).
  // Its exit code, or -1 when it was killed.
  int Run(int run, std::optional<std::chrono::microseconds> killAfter,
          const std::string& killBeforeCommit = "") {
    const char* bin = std::getenv("TIGHTSPOT_BIN");
    const std::string data = Data(run).string(), script = Script().string();
    pid_t pid = fork();
    if (pid == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      if (!killBeforeCommit.empty())
        setenv("TIGHTSPOT_KILL_BEFORE_COMMIT", killBeforeCommit.c_str(), 1);
      execl(bin, bin, "--headless", "--data-dir", data.c_str(), "--play", script.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    if (killAfter) {
      std::this_thread::sleep_for(*killAfter);
      kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Whatever was left, the best run is whole and is the run of the best
  // time kept beside it; the last run is whole.
  void ExpectWholeAndAgreeing(int run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const Committed c = Peek(Data(run) / "prefs.sqlite");
    EXPECT_EQ(c.best.has_value(), c.seconds.has_value());
    if (c.best) {
      std::string why;
      std::optional<Replay> best = ReplayCodec::Decode(*c.best, &why);
      ASSERT_TRUE(best) << why;
      EXPECT_TRUE(best->result.won);
      EXPECT_EQ(best->result.minutes, static_cast<float>(*c.minutes));
      EXPECT_EQ(best->result.clockSeconds, static_cast<float>(*c.seconds));
    }
    if (c.last) {
      std::string why;
      EXPECT_TRUE(ReplayCodec::Decode(*c.last, &why)) << why;
    }
  }
  test::TempDir dir_;
};

TEST_F(ReplayShelfStore, EveryWinKeepsItsBestRunBesideItsBestTime) {
  ASSERT_EQ(Run(0, std::nullopt), 0);
  ExpectWholeAndAgreeing(0);
  const Committed c = Peek(Data(0) / "prefs.sqlite");
  ASSERT_TRUE(c.best);
  // The third win was the best: the sooner the car set off, the more time left.
  EXPECT_EQ(*c.minutes, 2);
  EXPECT_NEAR(*c.seconds, 53.3, 0.3);
}

TEST_F(ReplayShelfStore, AKillWhileSavingLeavesTheOldBestRunOrTheNewNeverHalf) {
  // Stopped before each of its commits in turn: the one it never made is
  // missing whole, with the best time it would have brought.
  int run = 1;
  for (int commit = 1; commit < 60; ++commit, ++run) {
    if (Run(run, std::nullopt, std::to_string(commit)) == 0) break;  // past its last commit
    ExpectWholeAndAgreeing(run);
  }
  EXPECT_GT(run, 5) << "the program made too few commits to stop it in between";
  // And killed at moments of its run, some in the middle of a commit.
  for (int k = 0; k < 8; ++k, ++run) {
    Run(run, std::chrono::microseconds(25000 + 12000 * k));
    ExpectWholeAndAgreeing(run);
  }
}

TEST(ReplayShelf, ADamagedReplayIsDroppedWithOneLineAndTheProgressStays) {
  Log::SetEcho(false);
  test::TempDir dir;
  const fs::path file = dir.Path() / "prefs.sqlite";
  Replay run;
  run.level = {"car", 2, 2, "CarDay"};
  run.frames.resize(30);
  run.result.won = true;
  {
    PrefStore prefs(SqlitePrefsBackend::Open(file));
    prefs.SetInt("Cash", 1200);
    ReplayShelf(prefs).Keep(LevelListId::Car, run);
  }
  {
    // The bytes of the best run spoilt in the file, as a bad sector would.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE recordings SET bytes = substr(bytes, 1, length(bytes) - 9) "
                           "WHERE key = 'best/car/2'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  Log::Clear();
  PrefStore prefs(SqlitePrefsBackend::Open(file));
  ReplayShelf shelf(prefs);
  EXPECT_FALSE(shelf.Best(run.level));
  EXPECT_TRUE(Log::Contains(
      "replay best/car/2 dropped: damaged or truncated: its checksum does not match"));
  EXPECT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(prefs.GetRecording("best/car/2"), "");
  EXPECT_TRUE(shelf.Last(run.level));  // the other one is sound
  EXPECT_EQ(prefs.GetInt("Cash"), 1200);
}

}  // namespace
}  // namespace ts
