#include "platform/prefs/sqlite_prefs_backend.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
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
#include <map>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "support/child_process.h"
#include "support/held_child.h"
#include "support/small_disk.h"
#include "support/sqlite_peek.h"

namespace ts {
namespace {

namespace fs = std::filesystem;
using test::CommittedInt;
using test::InChild;
using test::PrivateMounts;
using test::SmallDisk;

// A file that cannot be opened reads as an empty string, so callers that care check separately
// that it exists.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A xorshift generator with a fixed seed: the bytes look random but are the same on each run, so a
// failure can be repeated. A shorter result is the beginning of a longer one.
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

// Root reads and writes everything, so checks of permissions run as the
// "nobody" account in a child; other users are refused by the modes alone.
std::string DropRoot() {
  // For root, setuid changes the real, effective and saved ids together, so there is no way back.
  // Call it only inside InChild.
  if (geteuid() == 0 && setuid(65534) != 0) return "setuid(65534) failed";
  return "";
}

// Gives each test a folder of its own. The store lives one level deeper, in "data", which SetUp
// does not create: a test that damages the file first must make that folder itself, the others
// leave it to the store.
class SqlitePrefs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tightspot-prefs-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer and pattern
    // holds the real name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "data" / "prefs.sqlite";
    Log::Clear();
  }
  void TearDown() override {
    // The error code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Each call opens the file anew, so a second store sees only what the first one left on disk.
  PrefStore Open() { return PrefStore(SqlitePrefsBackend::Open(file_)); }

  // Files next to the store whose names mark them as moved aside.
  std::vector<fs::path> MovedAside() const {
    // The -wal and -shm companions are left out, so one damaged store counts once. The store's
    // folder must exist, or the iterator throws.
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
    // starts_with gives a bool, which adds 1 for a match and 0 otherwise.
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
  // Asking for a key must not create it, and opening a fresh store is no event worth a log line.
  EXPECT_FALSE(store.HasKey("NightMode"));
  EXPECT_TRUE(fs::is_regular_file(file_));
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SqlitePrefs, ValuesComeBackAfterReopening) {
  // Joins its parts in order, so key("CarSeconds", "12") gives "CarSeconds12". Keys put together
  // at run time must be found again below under the plain literal.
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
  // Keys are compared exactly: case counts here, and "CarSeconds02" further down is not
  // "CarSeconds2".
  EXPECT_EQ(store.GetInt("CONTROL"), 0);
  EXPECT_EQ(store.GetFloat("CarSeconds12"), 41.5f);
  EXPECT_EQ(store.GetFloat("CarSeconds2"), 7.25f);
  EXPECT_FALSE(store.HasKey("CarSeconds02"));
  EXPECT_EQ(store.GetInt("2Ring1"), 3);
  EXPECT_EQ(store.GetInt("vehicle3lock"), 1);
  // A stored zero reads the same as a missing key; only HasKey tells them apart.
  EXPECT_TRUE(store.HasKey("NightMode"));
  EXPECT_EQ(store.GetInt("NightMode"), 0);
  EXPECT_EQ(store.GetInt("Cash"), 40);
  // Nine writes but eight keys, because Cash was written twice.
  EXPECT_EQ(store.Size(), 8u);
}

TEST_F(SqlitePrefs, NumbersRoundTripExactlyWithTheirStorageClass) {
  // Values at the edges of float: signed zero, the smallest denormal, the largest magnitudes and
  // the infinities. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already
  // 16777216 before it is stored.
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
    // NaN is unequal to everything, itself included, so it is checked by kind and its bits are not
    // compared.
    if (std::isnan(floats[n])) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      // Compared byte by byte because -0.0f == 0.0f holds, and a lost sign would slip through an
      // ordinary comparison.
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
    // SQLITE_TRANSIENT makes SQLite copy the key, so the binding does not depend on the caller's
    // buffer.
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
    std::string kind = sqlite3_step(stmt) == SQLITE_ROW
                           ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                           : "missing";
    // The reset lets the same statement be bound and run again for the next key; the text was
    // copied into kind before it.
    sqlite3_reset(stmt);
    return kind;
  };
  // f0 is 0.1 and f1 is -0.0, so a float with no fraction must be kept as a real as well. i2 is
  // 2772.
  EXPECT_EQ(storage("f0"), "real");
  EXPECT_EQ(storage("f1"), "real");
  EXPECT_EQ(storage("i2"), "integer");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// The stored type is part of the value: a read of the other type does not convert, it gives the
// default, so Cash 5 reads as 0.0 when asked for as a float.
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
  test::HeldChild writer([&](const std::function<void()>& hold) {
    PrefStore store = Open();
    store.SetInt("Cash", 1234);
    store.SetFloat("CarSeconds12", 12.75f);
    store.SetInt("vehicle3lock", 1);
    if (GetParam() == WriterEnd::Killed) hold();
  });
  ASSERT_TRUE(writer.Told());
  if (GetParam() == WriterEnd::Killed) {
    ASSERT_TRUE(writer.Kill());
  } else {
    ASSERT_EQ(writer.Wait(), 0);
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
  // The store closes on return, so callers find a finished file. Entry n has the value n, and the
  // 40 extra characters in each key make the file grow faster.
  PrefStore store(SqlitePrefsBackend::Open(file));
  for (int n = 0; n < count; ++n)
    store.SetInt("CarLevelKey" + std::to_string(n) + std::string(40, 'x'), n);
}

// A store made by the game, then given something else by another program.
// (A prefs table of its own is made in an empty file.)
void AddToAStore(const fs::path& file, const char* sql) {
  if (!std::string(sql).starts_with("CREATE TABLE prefs")) MakeStoreWithEntries(file, 2);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// One way to spoil a store: make gets the path, whose folder already exists, and leaves a file
// there. The name becomes part of the test's name, so it must be letters and digits.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
};

class SqlitePrefsDamaged : public SqlitePrefs, public ::testing::WithParamInterface<Damage> {};

TEST_P(SqlitePrefsDamaged, FileIsMovedAsideWithOneClearLineAndAFreshStoreWorks) {
  fs::create_directories(file_.parent_path());
  GetParam().make(file_);
  // Taken before the store opens the file, so the moved copy can be compared with it byte for
  // byte.
  const std::string original = ReadBytes(file_);
  // CorruptPages runs a real store while it prepares the file, so the log is cleared only after
  // that.
  Log::Clear();

  {
    PrefStore store = Open();
    EXPECT_EQ(store.GetInt("Cash"), 0);
    store.SetInt("Cash", 77);
    // The fresh store must be on disk, not a fallback in memory. The cast is to a reference and
    // throws if the backend is of another kind.
    EXPECT_TRUE(dynamic_cast<const SqlitePrefsBackend&>(store.Backend()).Durable());
  }

  std::vector<fs::path> moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), original);
  // The reason between the brackets differs from one kind of damage to the next, so only the text
  // on both sides of it is compared.
  const std::string head = "Preference store " + file_.string() + " was damaged (";
  const std::string tail = "); moved it to " + moved[0].string() + " and started a fresh store";
  ASSERT_EQ(Log::Lines().size(), 1u);
  const std::string& line = Log::Lines().front();
  EXPECT_TRUE(line.starts_with(head) && line.ends_with(tail)) << line;
  EXPECT_EQ(Log::TakeNotices(), std::vector<std::string>{line});  // the player sees it

  Log::Clear();
  // The second start finds a good file: the value is there and nothing is reported again.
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
               }},
        // The same columns, but a rule of its own on what may be stored.
        Damage{"PrefsTableWithACheck",
               [](const fs::path& f) {
                 AddToAStore(f,
                             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER "
                             "NOT NULL, value CHECK(value < 100))");
               }},
        Damage{"TriggerThatAbortsWrites",
               [](const fs::path& f) {
                 AddToAStore(f,
                             "CREATE TRIGGER no_cash BEFORE UPDATE ON prefs "
                             "BEGIN SELECT RAISE(ABORT, 'no'); END");
               }},
        Damage{"TriggerThatChangesWrites",
               [](const fs::path& f) {
                 AddToAStore(f,
                             "CREATE TRIGGER more AFTER INSERT ON prefs "
                             "BEGIN UPDATE prefs SET value = 99999 WHERE key = 'Cash'; END");
               }},
        Damage{
            "View",
            [](const fs::path& f) { AddToAStore(f, "CREATE VIEW coins AS SELECT * FROM prefs"); }},
        Damage{"IndexOfItsOwn",
               [](const fs::path& f) { AddToAStore(f, "CREATE INDEX by_value ON prefs(value)"); }}),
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
    // Killed without sqlite3_close, since closing the last connection would copy the log into the
    // file and delete it.
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const fs::path wal = file_.string() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  // Both files are read before the store opens them, because opening a database with a leftover
  // log can change either one.
  const std::string log = ReadBytes(wal), original = ReadBytes(file_);

  {
    PrefStore store = Open();
    store.SetInt("FirstRun", 3);
    EXPECT_TRUE(dynamic_cast<const SqlitePrefsBackend&>(store.Backend()).Durable());
  }
  std::vector<fs::path> moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), original);
  // The log keeps the moved file's full name plus "-wal", so SQLite still finds the pair together.
  EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), log);
  // Read through a new store, which shows that the fresh file was written and that the old log did
  // not get in its way.
  EXPECT_EQ(Open().GetInt("FirstRun"), 3);
  EXPECT_EQ(LinesStartingWith("Preference store " + file_.string() +
                              " was damaged (unexpected table \"scores\")"),
            1u);
}

TEST_F(SqlitePrefs, SecondDamageDoesNotOverwriteTheFirstMovedFile) {
  fs::create_directories(file_.parent_path());
  // The two contents differ in length and in their first bytes, so the check below can tell if one
  // was kept twice.
  const std::string first = Garbage(5000), second = "second damage " + Garbage(3000);
  WriteBytes(file_, first);
  { PrefStore store = Open(); }
  WriteBytes(file_, second);  // within the same second: the same time stamp
  { PrefStore store = Open(); }

  std::vector<fs::path> moved = MovedAside();
  ASSERT_EQ(moved.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(moved[0]), ReadBytes(moved[1])};
  // The names do not say which file was moved first in a way the test relies on, so both lists are
  // sorted and compared as sets.
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected = {first, second};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(contents, expected);
  EXPECT_EQ(LinesStartingWith("Preference store " + file_.string() + " was damaged ("), 2u);
}

// SQLite takes a file of zero length as a new, empty database, and the store must do the same
// instead of moving it aside.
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
  // Creates a folder at the store's own path, with a file inside that must survive.
  fs::create_directories(file_ / "keep");
  WriteBytes(file_ / "keep" / "note.txt", "mine");
  PrefStore store = Open();
  store.SetInt("Cash", 5);
  EXPECT_EQ(store.GetInt("Cash"), 5);
  // Values still work within the run, but the backend has to admit that they will not last.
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
  // A regular file holds the name "data", so the folder for the store cannot be created.
  WriteBytes(dir_ / "data", "a file where the folder should be");
  PrefStore store = Open();
  store.SetFloat("CarSeconds1", 3.5f);
  EXPECT_EQ(store.GetFloat("CarSeconds1"), 3.5f);
  // The rest of the line is left open, so the test does not depend on how the system words the
  // error.
  EXPECT_EQ(LinesStartingWith("Preference store " + file_.string() +
                              " cannot be used (cannot create folder "),
            1u);
}

// The cast throws std::bad_cast if the store runs on a backend of another type.
const SqlitePrefsBackend& SqliteOf(const PrefStore& store) {
  return dynamic_cast<const SqlitePrefsBackend&>(store.Backend());
}

// The "nobody" account of DropRoot must reach the store's folder.
void LetEveryoneThrough(const fs::path& dir, const fs::path& dataDir) {
  // Without root there is no change of account, so the modes can stay. With root they must open
  // up, because mkdtemp makes a folder only its owner may enter.
  if (geteuid() != 0) return;
  fs::permissions(dir, fs::perms::all);
  fs::permissions(dataDir, fs::perms::all);
}

// Another user's file (after one run with sudo) is not damaged: it stays
// where it is, the run plays in memory and says so, and once its permissions
// are mended the progress is back. Mode 000 makes it unreadable; as root the
// store is opened by the "nobody" account, which mode 000 does stop.
TEST_F(SqlitePrefs, UnreadableFileIsLeftInPlaceAndPlaysAgainOnceReadable) {
  MakeStoreWithEntries(file_, 3);
  // Has to be read before the mode is taken away; afterwards an ordinary user would get an empty
  // string.
  const std::string original = ReadBytes(file_);
  // The key of entry 2 as MakeStoreWithEntries spells it; its value is 2.
  const std::string key2 = "CarLevelKey2" + std::string(40, 'x');
  fs::permissions(file_, fs::perms::none);
  LetEveryoneThrough(dir_, file_.parent_path());
  const std::string expected = "Preference store " + file_.string() +
                               " cannot be read (Permission denied); the file is left as it is, "
                               "and this run plays without it and keeps nothing";
  std::string problem = InChild([&]() -> std::string {
    if (std::string e = DropRoot(); !e.empty()) return e;
    Log::Clear();
    PrefStore store = Open();
    // The saved entries must not show up, as the file could not be read at all.
    CHILD_CHECK(!store.HasKey(key2));
    store.SetInt("Cash", 9);
    CHILD_CHECK(store.GetInt("Cash") == 9);
    CHILD_CHECK(!SqliteOf(store).Durable());
    CHILD_CHECK(store.Backend().Describe() == "memory");
    CHILD_CHECK(Log::Lines().size() == 1);
    CHILD_CHECK(Log::Lines().front() == expected);
    // Taking the notices also shows that the player is told the same text as the log, and once.
    CHILD_CHECK(Log::TakeNotices() == std::vector<std::string>{expected});
    return "";
  });
  EXPECT_EQ(problem, "");
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_TRUE(fs::exists(file_));

  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(file_), original);
  Log::Clear();
  PrefStore store = Open();
  EXPECT_EQ(store.GetInt(key2), 2);
  // Cash 9 lived only in the child's memory and must not have reached the file.
  EXPECT_FALSE(store.HasKey("Cash"));
  EXPECT_TRUE(SqliteOf(store).Durable());
  EXPECT_TRUE(Log::Lines().empty());
}

// What stands in the way of writing: the file's mode, the folder's mode or the file system itself.
enum class ReadOnlyBy { File, Folder, Mount };
// How the run before ended, which decides whether a -wal file is still lying beside the store.
enum class LastRun { Closed, Killed };

struct ReadOnlyCase {
  const char* name;
  ReadOnlyBy by;
  LastRun last;
};

class SqlitePrefsReadOnly : public SqlitePrefs,
                            public ::testing::WithParamInterface<ReadOnlyCase> {};

// A store the player may read but not write: a read-only file, a read-only
// folder (no -shm can be made beside it) or a read-only file system. What was
// saved plays, the player hears once that nothing will be kept, the run's
// writes live in memory, and the file is neither changed nor moved. A killed
// last run leaves its latest progress in the -wal; it must be read too.
TEST_P(SqlitePrefsReadOnly, PlaysTheStoredProgressAndSaysNothingWillBeKept) {
  const ReadOnlyCase& c = GetParam();
  // The earlier run that leaves progress behind. In the Killed cases it does not return: the
  // signal comes while the store is open, so its log stays.
  auto play = [&] {
    PrefStore store = Open();
    store.SetInt("Cash", 300);
    store.SetFloat("CarSeconds4", 21.5f);
    store.SetInt("Car2", 3);
    if (c.last == LastRun::Killed) raise(SIGKILL);
  };
  if (c.last == LastRun::Closed) {
    play();
  } else {
    ASSERT_EQ(InChild([&] {
                play();
                return std::string("not killed");
              }),
              "the child died of signal 9");
    // Confirms that the kill left something in the log; otherwise the case would not test reading
    // it.
    ASSERT_GT(fs::file_size(file_.string() + "-wal"), 0u);
  }
  const fs::path wal = file_.string() + "-wal";
  const std::string original = ReadBytes(file_);
  // An empty string stands for no log, and the comparison at the end is skipped then.
  const std::string originalLog = fs::exists(wal) ? ReadBytes(wal) : "";
  const fs::path data = file_.parent_path();
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  // A folder needs its execute bits to be entered. With read permission alone, the file inside
  // could not be opened.
  const auto readAndEnter =
      readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  if (c.by == ReadOnlyBy::File) fs::permissions(file_, readOnly);
  if (c.by == ReadOnlyBy::Folder) {
    // The files are changed while the folder is still writable, and its companions are included,
    // so none of them can be written either.
    for (auto& e : fs::directory_iterator(data)) fs::permissions(e.path(), readOnly);
  }
  LetEveryoneThrough(dir_, data);
  // Must come after LetEveryoneThrough, which opens the folder to everyone and would undo this
  // mode.
  if (c.by == ReadOnlyBy::Folder) fs::permissions(data, readAndEnter);

  const std::string expected = "Preference store " + file_.string() +
                               " is read-only; playing with the progress it holds, but nothing of "
                               "this run will be kept";
  std::string problem = InChild([&]() -> std::string {
    if (c.by == ReadOnlyBy::Mount) {
      // It takes two mounts: the kernel ignores the read-only flag when a bind mount is first
      // made, so it is set by the remount. This way root stays root, since a read-only mount stops
      // root as well.
      if (!PrivateMounts() || mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
          mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        return "skip: no read-only mount can be made here";
      }
    } else if (std::string e = DropRoot(); !e.empty()) {
      return e;
    }
    Log::Clear();
    PrefStore store = Open();
    CHILD_CHECK(store.GetInt("Cash") == 300);
    CHILD_CHECK(store.GetFloat("CarSeconds4") == 21.5f);
    CHILD_CHECK(store.GetInt("Car2") == 3);
    CHILD_CHECK(SqliteOf(store).ReadOnly());
    CHILD_CHECK(!SqliteOf(store).Durable());
    // Both ways of writing, alone and in a transaction, must work in memory without a second line
    // in the log.
    store.SetInt("Cash", 100);
    {
      PrefTransaction buy(store);
      store.SetInt("Car5", 3);
    }
    CHILD_CHECK(store.GetInt("Cash") == 100 && store.GetInt("Car5") == 3);
    CHILD_CHECK(Log::Lines().size() == 1);
    CHILD_CHECK(Log::Lines().front() == expected);
    CHILD_CHECK(Log::TakeNotices() == std::vector<std::string>{expected});
    return "";
  });
  // Permissions are given back before any skip or check, so the files can be read again and
  // TearDown can delete the folder. The folder comes first, because its entries cannot be changed
  // without write and enter rights being settled.
  fs::permissions(data, fs::perms::owner_all);
  for (auto& e : fs::directory_iterator(data))
    fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write);
  // "skip: " is six characters long, so the rest is the reason alone.
  if (problem.starts_with("skip: ")) GTEST_SKIP() << problem.substr(6);
  EXPECT_EQ(problem, "");
  EXPECT_TRUE(MovedAside().empty());
  // Neither the file nor its log may change by a single byte, even though the store was opened and
  // written to.
  EXPECT_EQ(ReadBytes(file_), original);
  if (!originalLog.empty()) {
    EXPECT_EQ(ReadBytes(wal), originalLog);
  }

  Log::Clear();
  // With the rights restored, Cash is the 300 of the first run, not the 100 the read-only run held
  // in memory.
  PrefStore store = Open();
  EXPECT_EQ(store.GetInt("Cash"), 300);
  EXPECT_EQ(store.GetInt("Car2"), 3);
  EXPECT_FALSE(store.HasKey("Car5"));
  EXPECT_TRUE(Log::Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SqlitePrefsReadOnly,
    ::testing::Values(ReadOnlyCase{"FileAfterClosing", ReadOnlyBy::File, LastRun::Closed},
                      ReadOnlyCase{"FileAfterAKill", ReadOnlyBy::File, LastRun::Killed},
                      ReadOnlyCase{"FolderAfterClosing", ReadOnlyBy::Folder, LastRun::Closed},
                      ReadOnlyCase{"FolderAfterAKill", ReadOnlyBy::Folder, LastRun::Killed},
                      ReadOnlyCase{"MountAfterClosing", ReadOnlyBy::Mount, LastRun::Closed},
                      ReadOnlyCase{"MountAfterAKill", ReadOnlyBy::Mount, LastRun::Killed}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Counts lines, not occurrences: a line that has the text twice adds one.
size_t LinesContaining(const std::string& part) {
  size_t n = 0;
  for (auto& line : Log::Lines()) n += line.find(part) != std::string::npos;
  return n;
}

// The log of every write grows until SQLite's next checkpoint, so a nearly
// full disk is often filled by the store itself: a checkpoint gives the room
// back, and not one write may be lost to it.
TEST_F(SqlitePrefs, DiskFilledByTheStoresOwnLogLosesNoWrite) {
  const fs::path file = dir_ / "disk" / "prefs.sqlite";
  std::string problem = InChild([&]() -> std::string {
    SmallDisk disk;
    // 256 KiB, small enough that the log of 3000 separate commits would not fit without
    // checkpoints along the way.
    if (!disk.Make(file.parent_path(), 256 * 1024)) return "no small disk can be made";
    Log::Clear();
    {
      PrefStore store(SqlitePrefsBackend::Open(file));
      for (int n = 1; n <= 3000; ++n) {
        // Every 500th write is a purchase of two keys: n = 500 writes Car1 and n = 3000 writes
        // Car6, so transactions meet the full disk too.
        if (n % 500 == 0) {
          PrefTransaction buy(store);
          store.SetInt("Cash", n);
          store.SetInt("Car" + std::to_string(n / 500), 3);
        } else {
          store.SetInt("Cash", n);
        }
        // Checked in the file after each write, not in the store, which would answer from memory
        // even if the write had failed.
        if (CommittedInt(file, "Cash") != n)
          return "n=" + std::to_string(n) + " " +
                 (Log::Lines().empty() ? "" : Log::Lines().back().substr(0, 300));
      }
    }
    CHILD_CHECK(LinesContaining(" could not save ") == 0);
    CHILD_CHECK(Log::TakeNotices().empty());
    // Opened inside the child, because a mounted disk is gone once the child ends.
    PrefStore store(SqlitePrefsBackend::Open(file));
    CHILD_CHECK(store.GetInt("Cash") == 3000);
    CHILD_CHECK(store.GetInt("Car6") == 3);
    return "";
  });
  EXPECT_EQ(problem, "");
}

// Filled by something else: the writes fail, the player hears it once, the
// run goes on with the values in memory, a purchase does not land half, and
// once there is room again the next write saves everything that was held.
TEST_F(SqlitePrefs, FullDiskIsToldOnceAndEverythingHeldIsSavedOnceThereIsRoom) {
  const fs::path file = dir_ / "disk" / "prefs.sqlite";
  // The key itself is over 1500 characters long, so a few of these writes already use up a page
  // and soon reach any room still left.
  auto big = [](int n) { return "Big" + std::to_string(n) + std::string(1500, 'k'); };
  std::string problem = InChild([&]() -> std::string {
    SmallDisk disk;
    if (!disk.Make(file.parent_path(), 512 * 1024)) return "no small disk can be made";
    Log::Clear();
    int bigs = 0;
    {
      PrefStore store(SqlitePrefsBackend::Open(file));
      store.SetInt("Cash", 1000);
      store.SetInt("CarLevelNum", 7);
      disk.Fill();
      // Some writes may still fit after Fill, so it goes on until the first failure is logged. The
      // bound of 300 ends the loop if none ever comes.
      while (LinesContaining(" could not save \"") == 0 && bigs < 300) {
        store.SetInt(big(bigs), bigs);
        ++bigs;
      }
      CHILD_CHECK(LinesContaining(" could not save \"") == 1);
      // bigs was raised after the write, so the key that failed is the one numbered bigs - 1.
      CHILD_CHECK(LinesStartingWith("Preference store " + file.string() + " could not save \"" +
                                    big(bigs - 1) + "\" (") == 1);
      store.SetInt("Cash", 700);
      {
        PrefTransaction buy(store);
        // 700 - 300 = 400: the purchase builds on a value that is itself held in memory only.
        store.SetInt("Cash", store.GetInt("Cash") - 300);
        store.SetInt("Car3", 3);
      }
      for (int n = 0; n < bigs; ++n) CHILD_CHECK(store.GetInt(big(n)) == n);
      CHILD_CHECK(store.GetInt("Cash") == 400 && store.GetInt("Car3") == 3);
      // The file still has the state from before the disk was full, without any part of the
      // purchase.
      CHILD_CHECK(CommittedInt(file, "Cash") == 1000);
      CHILD_CHECK(!CommittedInt(file, "Car3"));
      CHILD_CHECK(CommittedInt(file, "CarLevelNum") == 7);
      CHILD_CHECK(LinesContaining(" could not save \"") == 1);

      disk.Free();
      // A write to an unrelated key is what brings the held ones along; the checks below look for
      // them in the file.
      store.SetInt("CarID", 3);
      CHILD_CHECK(CommittedInt(file, "Cash") == 400);
      CHILD_CHECK(CommittedInt(file, "Car3") == 3);
      CHILD_CHECK(CommittedInt(file, "CarID") == 3);
      CHILD_CHECK(LinesStartingWith("Preference store " + file.string() + " saves again; ") == 1);
      // The log also has the line about saving again, but the player's notices hold only the one
      // about the failure.
      std::vector<std::string> told = Log::TakeNotices();
      CHILD_CHECK(told.size() == 1 && told.front().find(" could not save \"") != std::string::npos);
    }
    PrefStore store(SqlitePrefsBackend::Open(file));
    // A new store has nothing in memory from before, so each key, including the one whose write
    // failed, must come from the file.
    for (int n = 0; n < bigs; ++n) CHILD_CHECK(store.GetInt(big(n)) == n);
    CHILD_CHECK(store.GetInt("Cash") == 400 && store.GetInt("Car3") == 3);
    CHILD_CHECK(LinesContaining(" could not save ") == 1);
    return "";
  });
  EXPECT_EQ(problem, "");
}

// A write refused by the file itself (here a trigger another program slipped
// in while the game ran) is told with the reason SQLite gave, not the "not an
// error" left behind once the failed transaction is rolled back, and it is
// held and kept trying as on a full disk.
TEST_F(SqlitePrefs, AFailedWriteIsToldWithItsOwnReason) {
  PrefStore store = Open();
  store.SetInt("Cash", 100);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TRIGGER refuse BEFORE UPDATE ON prefs "
                         "BEGIN SELECT RAISE(ABORT, 'no writes here'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  Log::Clear();
  {
    PrefTransaction buy(store);
    store.SetInt("Cash", 40);
    store.SetInt("Car2", 3);
  }
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_TRUE(Log::Lines().front().starts_with("Preference store " + file_.string() +
                                               " could not save \"Cash\" (no writes here); "))
      << Log::Lines().front();
  EXPECT_EQ(CommittedInt(file_, "Cash"), 100);
  ASSERT_EQ(sqlite3_exec(other, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store.SetInt("CarID", 2);
  EXPECT_EQ(CommittedInt(file_, "Cash"), 40);
  EXPECT_EQ(CommittedInt(file_, "Car2"), 3);
}

// What the store's folder holds, byte for byte: every file but the -shm,
// the shared memory through which every reader, even one that writes
// nothing, tells writers what it reads.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (auto& e : fs::directory_iterator(folder))
    if (!e.path().string().ends_with("-shm")) out[e.path().filename()] = ReadBytes(e.path());
  return out;
}

// Two copies of the game on one store: the one that opened it first owns it.
// The second plays with what the store holds, is told once that its progress
// will not be kept, and writes nothing, not even when it ends; the owner's
// writes go on landing, so no purchase of either is lost or doubled.
TEST_F(SqlitePrefs, ASecondCopyReadsTheStoreAndWritesNothingEver) {
  PrefStore owner = Open();
  owner.SetInt("Cash", 9000);
  owner.SetInt("Truck0", 3);
  const auto before = FolderBytes(file_.parent_path());
  Log::Clear();
  {
    PrefStore second = Open();
    EXPECT_TRUE(SqliteOf(second).NotOurs());
    EXPECT_FALSE(SqliteOf(second).Durable());
    EXPECT_EQ(second.GetInt("Cash"), 9000);
    EXPECT_EQ(second.GetInt("Truck0"), 3);
    {
      PrefTransaction buy(second);
      second.SetInt("Cash", second.GetInt("Cash") - 1500);
      second.SetInt("vehicle2lock", 1);
    }
    second.SetFloat("CarSeconds3", 12.5f);
    EXPECT_EQ(second.GetInt("Cash"), 7500);
  }
  EXPECT_TRUE(FolderBytes(file_.parent_path()) == before);
  const std::string told = "Preference store " + file_.string() +
                           " is in use by another copy of the game; playing with the progress it "
                           "holds, but this run's progress will not be kept";
  EXPECT_EQ(Log::Lines(), std::deque<std::string>{told});
  EXPECT_EQ(Log::TakeNotices(), std::vector<std::string>{told});

  {
    PrefTransaction buy(owner);
    owner.SetInt("Cash", owner.GetInt("Cash") - 1200);
    owner.SetInt("Jeep1", 2772);
  }
  EXPECT_EQ(CommittedInt(file_, "Cash"), 7800);
  EXPECT_EQ(CommittedInt(file_, "Jeep1"), 2772);
  EXPECT_FALSE(CommittedInt(file_, "vehicle2lock"));
}

// The lock is the system's: a copy killed with -9 leaves nothing locked, and
// the next copy owns the store with everything the killed one saved.
TEST_F(SqlitePrefs, AKilledOwnerLeavesTheStoreFreeForTheNextCopy) {
  test::HeldChild owner([&](const std::function<void()>& hold) {
    PrefStore store = Open();
    store.SetInt("Cash", 4321);
    hold();
  });
  ASSERT_TRUE(owner.Told());
  {
    PrefStore second = Open();
    EXPECT_TRUE(SqliteOf(second).NotOurs());
    EXPECT_EQ(second.GetInt("Cash"), 4321);
  }
  ASSERT_TRUE(owner.Kill());

  Log::Clear();
  PrefStore next = Open();
  EXPECT_TRUE(SqliteOf(next).Durable());
  EXPECT_EQ(next.GetInt("Cash"), 4321);
  next.SetInt("Cash", 4000);
  EXPECT_EQ(CommittedInt(file_, "Cash"), 4000);
  EXPECT_TRUE(Log::Lines().empty());
}

// What the page does when the browser says another tab holds the store: the
// same mode, switched on from outside. Nothing is written, nothing is made,
// and even a damaged file stays exactly where and as it is.
TEST_F(SqlitePrefs, AStoreOwnedElsewhereIsReadAndNeverWritten) {
  SqlitePrefsBackend::Options tab;
  tab.rollbackJournal = true;
  tab.lockBeside = false;
  tab.ownedBy = "another tab of the game";
  int commits = 0;
  tab.committed = [&commits] { ++commits; };
  {
    SqlitePrefsBackend::Options page = tab;
    page.ownedBy.clear();
    PrefStore first(SqlitePrefsBackend::Open(file_, page));
    first.SetInt("Cash", 650);
  }
  commits = 0;
  const std::string where = "Preference store " + file_.string() + " is in use by another tab";
  struct Case {
    const char* name;
    std::function<void()> make;
    int cash;
    const char* told;
  } cases[] = {
      {"sound", [] {}, 650,
       " of the game; playing with the progress it holds, but this run's "
       "progress will not be kept"},
      {"damaged", [&] { WriteBytes(file_, Garbage(5000)); }, 0,
       " of the game; it cannot be read (file is not a database), so this run plays without "
       "it, but this run's progress will not be kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    const auto before = FolderBytes(file_.parent_path());
    Log::Clear();
    {
      PrefStore store(SqlitePrefsBackend::Open(file_, tab));
      EXPECT_TRUE(SqliteOf(store).NotOurs());
      EXPECT_EQ(store.GetInt("Cash"), c.cash);
      store.SetInt("Cash", 5);
    }
    EXPECT_TRUE(FolderBytes(file_.parent_path()) == before);
    EXPECT_EQ(Log::Lines(), std::deque<std::string>{where + c.told});
    EXPECT_EQ(commits, 0);
  }
}

struct FullAtStartCase {
  const char* name;
  bool stored;     // a store with progress is there before the disk fills
  int roomAfter;   // the disk has room again after this many writes; -1: never
  bool freedLast;  // room comes back after the last write, before the run ends
};

class SqlitePrefsFullAtStart : public SqlitePrefs,
                               public ::testing::WithParamInterface<FullAtStartCase> {};

// A disk already full when the game starts: the stored progress plays, the
// player hears once that the run's progress waits for room, a purchase is
// held whole, and once there is room again everything held is saved, at the
// next write or at the end of the run.
TEST_P(SqlitePrefsFullAtStart, PlaysTheStoredProgressAndSavesOnceThereIsRoom) {
  const FullAtStartCase& c = GetParam();
  const fs::path file = dir_ / "disk" / "prefs.sqlite";
  std::string problem = InChild([&]() -> std::string {
    SmallDisk disk;
    if (!disk.Make(file.parent_path(), 384 * 1024)) return "no small disk can be made";
    if (c.stored) {
      PrefStore store(SqlitePrefsBackend::Open(file));
      store.SetInt("Cash", 4321);
      store.SetFloat("CarSeconds4", 21.5f);
    }
    disk.Fill();
    Log::Clear();
    {
      PrefStore store(SqlitePrefsBackend::Open(file));
      CHILD_CHECK(SqliteOf(store).Waiting());
      CHILD_CHECK(store.GetInt("Cash") == (c.stored ? 4321 : 0));
      CHILD_CHECK(store.GetFloat("CarSeconds4") == (c.stored ? 21.5f : 0.0f));
      CHILD_CHECK(Log::Lines().size() == 1);
      CHILD_CHECK(Log::Lines().front().starts_with("Preference store " + file.string() +
                                                   " cannot be written now ("));
      CHILD_CHECK(Log::Lines().front().ends_with(
          "); playing with the progress it holds, and this run's progress is kept in memory and "
          "saved as soon as the store can be written again"));
      CHILD_CHECK(Log::TakeNotices().size() == 1);
      for (int n = 0; n < 3; ++n) {
        if (n == c.roomAfter) disk.Free();
        PrefTransaction buy(store);
        store.SetInt("Cash", store.GetInt("Cash") + 1000);
        store.SetInt("Jeep" + std::to_string(n), 2772);
      }
      if (c.roomAfter < 0)
        CHILD_CHECK(CommittedInt(file, "Cash") == (c.stored ? 4321 : 0) ||
                    !CommittedInt(file, "Cash"));
      if (c.freedLast) disk.Free();
    }
    const bool saved = c.roomAfter >= 0 || c.freedLast;
    const int cash = (c.stored ? 4321 : 0) + (saved ? 3000 : 0);
    CHILD_CHECK(LinesContaining(" could not save ") == (saved ? 0u : 1u));
    if (!saved) disk.Free();
    PrefStore store(SqlitePrefsBackend::Open(file));
    CHILD_CHECK(SqliteOf(store).Durable());
    CHILD_CHECK(store.GetInt("Cash") == (c.stored ? 4321 : 0) + (saved ? 3000 : 0));
    CHILD_CHECK(store.GetInt("Cash") == cash);
    CHILD_CHECK(store.GetInt("Jeep2") == (saved ? 2772 : 0));
    CHILD_CHECK(store.GetFloat("CarSeconds4") == (c.stored ? 21.5f : 0.0f));
    return "";
  });
  EXPECT_EQ(problem, "");
}

INSTANTIATE_TEST_SUITE_P(Ways, SqlitePrefsFullAtStart,
                         ::testing::Values(FullAtStartCase{"RoomAtTheSecondWrite", true, 1, false},
                                           FullAtStartCase{"RoomBeforeTheRunEnds", true, -1, true},
                                           FullAtStartCase{"NoRoomAllRun", true, -1, false},
                                           FullAtStartCase{"NoStoreYet", false, 2, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace ts
