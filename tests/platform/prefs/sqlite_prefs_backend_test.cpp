#include "platform/prefs/sqlite_prefs_backend.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string Garbage(size_t size) {
  std::string bytes(size, '\0');
  uint32_t x = 2463534242u;
  for (char& c : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  return bytes;
}

// Runs `body` in a forked child and gives its exit code (or 128 + signal).
int InChild(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class SqlitePrefs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tightspot-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "data" / "prefs.sqlite";
    Log::SetEcho(false);
    Log::Clear();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    Log::SetEcho(true);
  }

  PrefStore Open() { return PrefStore(SqlitePrefsBackend::Open(file_)); }

  // Files next to the store whose names mark them as moved aside.
  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(file_.parent_path())) {
      std::string name = e.path().filename().string();
      if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        out.push_back(e.path());
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  size_t LinesStartingWith(const std::string& prefix) const {
    size_t n = 0;
    for (auto& line : Log::Lines()) n += line.starts_with(prefix);
    return n;
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(SqlitePrefs, FreshStoreReadsZeroForMissingKeys) {
  PrefStore store = Open();
  EXPECT_EQ(store.GetInt("Cash"), 0);
  EXPECT_EQ(store.GetInt("Cash", 0), 0);
  EXPECT_EQ(store.GetFloat("CarSeconds3"), 0.0f);
  EXPECT_FALSE(store.HasKey("NightMode"));
  EXPECT_TRUE(fs::is_regular_file(file_));
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SqlitePrefs, ValuesComeBackAfterReopening) {
  auto key = [](auto... parts) { return (std::string() + ... + std::string(parts)); };
  {
    PrefStore store = Open();
    store.SetInt("control", 1);
    store.SetInt("Controll", 2);
    store.SetFloat(key("CarSeconds", std::to_string(12)), 41.5f);
    store.SetFloat(key("CarSeconds", std::to_string(2)), 7.25f);
    store.SetInt(key(std::to_string(2), "Ring", std::to_string(1)), 3);
    store.SetInt(key("vehicle", std::to_string(3), "lock"), 1);
    store.SetInt("NightMode", 0);
    store.SetInt("Cash", 100);
    store.SetInt("Cash", 40);  // later writes replace
  }
  PrefStore store = Open();
  EXPECT_EQ(store.GetInt("control"), 1);
  EXPECT_EQ(store.GetInt("Controll"), 2);
  EXPECT_EQ(store.GetInt("CONTROL"), 0);
  EXPECT_EQ(store.GetFloat("CarSeconds12"), 41.5f);
  EXPECT_EQ(store.GetFloat("CarSeconds2"), 7.25f);
  EXPECT_FALSE(store.HasKey("CarSeconds02"));
  EXPECT_EQ(store.GetInt("2Ring1"), 3);
  EXPECT_EQ(store.GetInt("vehicle3lock"), 1);
  EXPECT_TRUE(store.HasKey("NightMode"));
  EXPECT_EQ(store.GetInt("NightMode"), 0);
  EXPECT_EQ(store.GetInt("Cash"), 40);
  EXPECT_EQ(store.Size(), 8u);
}

TEST_F(SqlitePrefs, NumbersRoundTripExactlyWithTheirStorageClass) {
  const float floats[] = {0.1f,
                          -0.0f,
                          1.0f / 3.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          16777217.0f,
                          std::numeric_limits<float>::quiet_NaN()};
  const int32_t ints[] = {0, -1, 2772, INT32_MIN, INT32_MAX};
  {
    PrefStore store = Open();
    for (size_t n = 0; n < std::size(floats); ++n)
      store.SetFloat("f" + std::to_string(n), floats[n]);
    for (size_t n = 0; n < std::size(ints); ++n) store.SetInt("i" + std::to_string(n), ints[n]);
  }
  PrefStore store = Open();
  for (size_t n = 0; n < std::size(floats); ++n) {
    float got = store.GetFloat("f" + std::to_string(n));
    SCOPED_TRACE(n);
    if (std::isnan(floats[n])) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(std::memcmp(&got, &floats[n], sizeof got), 0) << got << " vs " << floats[n];
    }
  }
  for (size_t n = 0; n < std::size(ints); ++n)
    EXPECT_EQ(store.GetInt("i" + std::to_string(n)), ints[n]);

  // Other tools reading the file see plain numbers of the right kind.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE key = ?", -1, &stmt, nullptr),
      SQLITE_OK);
  auto storage = [&](const char* key) {
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
    std::string kind = sqlite3_step(stmt) == SQLITE_ROW
                           ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                           : "missing";
    sqlite3_reset(stmt);
    return kind;
  };
  EXPECT_EQ(storage("f0"), "real");
  EXPECT_EQ(storage("f1"), "real");
  EXPECT_EQ(storage("i2"), "integer");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST_F(SqlitePrefs, ReadingWithTheOtherTypeGivesZeroButTheKeyExists) {
  {
    PrefStore store = Open();
    store.SetInt("Cash", 5);
    store.SetFloat("CarMinutes1", 2.0f);
    store.SetInt("Swapped", 9);
    store.SetFloat("Swapped", 1.5f);  // a write replaces the type too
  }
  PrefStore store = Open();
  EXPECT_EQ(store.GetFloat("Cash"), 0.0f);
  EXPECT_EQ(store.GetInt("Cash"), 5);
  EXPECT_EQ(store.GetInt("CarMinutes1"), 0);
  EXPECT_TRUE(store.HasKey("CarMinutes1"));
  EXPECT_EQ(store.GetInt("Swapped"), 0);
  EXPECT_EQ(store.GetFloat("Swapped"), 1.5f);
}

enum class WriterEnd { Exits, Killed };

class SqlitePrefsAcrossProcesses : public SqlitePrefs,
                                   public ::testing::WithParamInterface<WriterEnd> {};

// Each write is committed when it returns, so nothing the player did is lost
// when the game is closed or killed right after.
TEST_P(SqlitePrefsAcrossProcesses, NextProcessReadsWhatTheLastOneWrote) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    {
      PrefStore store = Open();
      store.SetInt("Cash", 1234);
      store.SetFloat("CarSeconds12", 12.75f);
      store.SetInt("vehicle3lock", 1);
      char ok = 'w';
      if (write(ready[1], &ok, 1) != 1) _exit(2);
      while (GetParam() == WriterEnd::Killed) pause();
    }
    // Not exit(): the test harness' teardown belongs to the parent.
    _exit(0);
  }
  close(ready[1]);
  char got = 0;
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  close(ready[0]);
  if (GetParam() == WriterEnd::Killed) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (GetParam() == WriterEnd::Killed) {
    ASSERT_TRUE(WIFSIGNALED(status));
  } else {
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  PrefStore store = Open();
  EXPECT_EQ(store.GetInt("Cash"), 1234);
  EXPECT_EQ(store.GetFloat("CarSeconds12"), 12.75f);
  EXPECT_EQ(store.GetInt("vehicle3lock"), 1);
  EXPECT_TRUE(MovedAside().empty());
}

INSTANTIATE_TEST_SUITE_P(WriterEnds, SqlitePrefsAcrossProcesses,
                         ::testing::Values(WriterEnd::Exits, WriterEnd::Killed),
                         [](const auto& param_info) {
                           return param_info.param == WriterEnd::Exits ? "Exits" : "Killed";
                         });

// A store file made by the game, with enough entries to span several pages.
void MakeStoreWithEntries(const fs::path& file, int count) {
  PrefStore store(SqlitePrefsBackend::Open(file));
  for (int n = 0; n < count; ++n)
    store.SetInt("CarLevelKey" + std::to_string(n) + std::string(40, 'x'), n);
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
};

class SqlitePrefsDamaged : public SqlitePrefs, public ::testing::WithParamInterface<Damage> {};

TEST_P(SqlitePrefsDamaged, FileIsMovedAsideWithOneClearLineAndAFreshStoreWorks) {
  fs::create_directories(file_.parent_path());
  GetParam().make(file_);
  const std::string original = ReadBytes(file_);
  Log::Clear();

  {
    PrefStore store = Open();
    EXPECT_EQ(store.GetInt("Cash"), 0);
    store.SetInt("Cash", 77);
    EXPECT_TRUE(dynamic_cast<const SqlitePrefsBackend&>(store.Backend()).Durable());
  }

  std::vector<fs::path> moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), original);
  const std::string head = "Preference store " + file_.string() + " was damaged (";
  const std::string tail = "); moved it to " + moved[0].string() + " and started a fresh store";
  ASSERT_EQ(Log::Lines().size(), 1u);
  const std::string& line = Log::Lines().front();
  EXPECT_TRUE(line.starts_with(head) && line.ends_with(tail)) << line;

  Log::Clear();
  PrefStore reopened = Open();
  EXPECT_EQ(reopened.GetInt("Cash"), 77);
  EXPECT_TRUE(Log::Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqlitePrefsDamaged,
    ::testing::Values(
        Damage{"Garbage", [](const fs::path& f) { WriteBytes(f, Garbage(8192)); }},
        Damage{"ShortGarbage", [](const fs::path& f) { WriteBytes(f, "not a db"); }},
        Damage{"TextFile", [](const fs::path& f) { WriteBytes(f, std::string(600, 'a') + "\n"); }},
        Damage{"CorruptPages",
               [](const fs::path& f) {
                 MakeStoreWithEntries(f, 300);
                 std::string bytes = ReadBytes(f);
                 ASSERT_GT(bytes.size(), 4u * 4096);
                 std::string junk = Garbage(4096);
                 bytes.replace(2 * 4096, 4096, junk);  // the third page: inside the key index
                 WriteBytes(f, bytes);
               }},
        Damage{"OtherTable",
               [](const fs::path& f) {
                 sqlite3* db = nullptr;
                 sqlite3_open(f.c_str(), &db);
                 sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr,
                              nullptr, nullptr);
                 sqlite3_close(db);
               }},
        Damage{"PrefsTableOfAnotherShape",
               [](const fs::path& f) {
                 sqlite3* db = nullptr;
                 sqlite3_open(f.c_str(), &db);
                 sqlite3_exec(db, "CREATE TABLE prefs(key TEXT, value TEXT)", nullptr, nullptr,
                              nullptr);
                 sqlite3_close(db);
               }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A program killed mid-run leaves its latest writes in the -wal file. When
// the file is then found to be no store of ours, that log belongs to it: it
// must move along, not be replayed into the fresh store.
TEST_F(SqlitePrefs, DamagedFileTakesItsWriteAheadLogAlong) {
  fs::create_directories(file_.parent_path());
  pid_t pid = fork();
  if (pid == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(file_.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT);"
                 "INSERT INTO scores VALUES('pat')",
                 nullptr, nullptr, nullptr);
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const fs::path wal = file_.string() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  const std::string log = ReadBytes(wal), original = ReadBytes(file_);

  {
    PrefStore store = Open();
    store.SetInt("FirstRun", 3);
    EXPECT_TRUE(dynamic_cast<const SqlitePrefsBackend&>(store.Backend()).Durable());
  }
  std::vector<fs::path> moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), original);
  EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), log);
  EXPECT_EQ(Open().GetInt("FirstRun"), 3);
  EXPECT_EQ(LinesStartingWith("Preference store " + file_.string() +
                              " was damaged (unexpected table \"scores\")"),
            1u);
}

TEST_F(SqlitePrefs, SecondDamageDoesNotOverwriteTheFirstMovedFile) {
  fs::create_directories(file_.parent_path());
  const std::string first = Garbage(5000), second = "second damage " + Garbage(3000);
  WriteBytes(file_, first);
  { PrefStore store = Open(); }
  WriteBytes(file_, second);  // within the same second: the same time stamp
  { PrefStore store = Open(); }

  std::vector<fs::path> moved = MovedAside();
  ASSERT_EQ(moved.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(moved[0]), ReadBytes(moved[1])};
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected = {first, second};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(contents, expected);
  EXPECT_EQ(LinesStartingWith("Preference store " + file_.string() + " was damaged ("), 2u);
}

TEST_F(SqlitePrefs, EmptyFileIsAFreshStoreNotDamage) {
  fs::create_directories(file_.parent_path());
  WriteBytes(file_, "");
  {
    PrefStore store = Open();
    store.SetInt("FirstRun", 3);
  }
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_EQ(Open().GetInt("FirstRun"), 3);
}

TEST_F(SqlitePrefs, FolderWhereTheFileShouldBeIsLeftAloneAndTheRunGoesOnInMemory) {
  fs::create_directories(file_ / "keep");
  WriteBytes(file_ / "keep" / "note.txt", "mine");
  PrefStore store = Open();
  store.SetInt("Cash", 5);
  EXPECT_EQ(store.GetInt("Cash"), 5);
  EXPECT_FALSE(dynamic_cast<const SqlitePrefsBackend&>(store.Backend()).Durable());
  EXPECT_EQ(store.Backend().Describe(), "memory");
  EXPECT_EQ(ReadBytes(file_ / "keep" / "note.txt"), "mine");
  EXPECT_TRUE(MovedAside().empty());
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines().front(), "Preference store " + file_.string() +
                                      " cannot be used (it is not a regular file); settings of "
                                      "this run will not be kept");
}

TEST_F(SqlitePrefs, FolderThatCannotBeMadeLeavesTheRunInMemory) {
  WriteBytes(dir_ / "data", "a file where the folder should be");
  PrefStore store = Open();
  store.SetFloat("CarSeconds1", 3.5f);
  EXPECT_EQ(store.GetFloat("CarSeconds1"), 3.5f);
  EXPECT_EQ(LinesStartingWith("Preference store " + file_.string() +
                              " cannot be used (cannot create folder "),
            1u);
}

// An unreadable file counts as damaged: the game cannot use it, but it is
// kept for whoever can. Root reads everything, so the store is opened by an
// unprivileged child then.
TEST_F(SqlitePrefs, UnreadableFileIsMovedAsideNotDeleted) {
  MakeStoreWithEntries(file_, 3);
  const std::string original = ReadBytes(file_);
  fs::permissions(file_, fs::perms::none);
  const bool root = geteuid() == 0;
  if (root) {
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(file_.parent_path(), fs::perms::all);
  }
  Log::Clear();
  int code = InChild([&] {
    if (root && setuid(65534) != 0) return 10;
    PrefStore store = Open();
    if (store.HasKey("CarLevelKey0" + std::string(40, 'x'))) return 11;
    store.SetInt("Cash", 9);
    if (!dynamic_cast<const SqlitePrefsBackend&>(store.Backend()).Durable()) return 12;
    bool logged = false;
    for (auto& line : Log::Lines())
      logged = logged || line.find(" was damaged (cannot be read") != std::string::npos;
    return logged ? 0 : 13;
  });
  ASSERT_EQ(code, 0);
  std::vector<fs::path> moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), original);
}

// A full disk: writes fail, the game goes on with the values in memory, the
// failure is logged once, and what was saved before stays intact.
TEST_F(SqlitePrefs, FullDiskIsLoggedOnceAndKeepsValuesInMemory) {
  MakeStoreWithEntries(file_, 5);
  int code = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    PrefStore store = Open();
    rlimit limit{256 * 1024, 256 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    for (int n = 0; n < 400; ++n)
      store.SetInt("Big" + std::to_string(n) + std::string(1500, 'k'), n);
    for (int n = 0; n < 400; ++n) {
      if (store.GetInt("Big" + std::to_string(n) + std::string(1500, 'k')) != n) return 11;
    }
    size_t failures = 0;
    for (auto& line : Log::Lines())
      failures += line.find(" could not save \"") != std::string::npos;
    return failures == 1 ? 0 : 20 + static_cast<int>(std::min<size_t>(failures, 9));
  });
  ASSERT_EQ(code, 0);

  Log::Clear();
  PrefStore store = Open();
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_EQ(store.GetInt("CarLevelKey4" + std::string(40, 'x')), 4);
  EXPECT_EQ(store.GetInt("Big1" + std::string(1500, 'k')), 1);  // saved before the disk filled
}

// A file the player may read but not write: what was saved still counts,
// changes live for this run only, and the file is not taken for damaged.
TEST_F(SqlitePrefs, ReadOnlyFileStillLoadsAndLogsItsFailedWriteOnce) {
  {
    PrefStore store = Open();
    store.SetInt("Cash", 300);
  }
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const bool root = geteuid() == 0;
  if (root) {
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(file_.parent_path(), fs::perms::all);
  }
  const std::string original = ReadBytes(file_);
  int code = InChild([&] {
    if (root && setuid(65534) != 0) return 10;
    Log::Clear();
    PrefStore store = Open();
    if (store.GetInt("Cash") != 300) return 11;
    store.SetInt("Cash", 100);
    store.SetInt("Controll", 2);
    if (store.GetInt("Cash") != 100 || store.GetInt("Controll") != 2) return 12;
    size_t failures = 0;
    for (auto& line : Log::Lines())
      failures += line.find(" could not save \"Cash\" (") != std::string::npos;
    return failures == 1 && Log::Lines().size() == 1 ? 0 : 13;
  });
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_EQ(ReadBytes(file_), original);
}

}  // namespace
}  // namespace ts
