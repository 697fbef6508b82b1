// Costs of the preference store as the game uses it: reads come from memory,
// every write is committed to the SQLite file before it returns. The bare
// SQLite write of the same statement shows what the store adds on top.
//
// The file lives in a fresh folder under the system's temp folder (set TMPDIR
// to measure another disk).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "platform/prefs/sqlite_prefs_backend.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "tightspot-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  fs::path File() const { return path_ / "prefs.sqlite"; }

 private:
  fs::path path_;
};

// The mean hides what a single write costs: every thousand pages SQLite
// copies the log back into the file and syncs it, a rare slow write. So each
// write is also timed on its own and the median and the 99th percentile are
// reported as counters (in microseconds).
class WriteTimes {
 public:
  template <typename F>
  void Time(F&& write) {
    auto start = std::chrono::steady_clock::now();
    write();
    times_.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  void Report(benchmark::State& state) {
    if (times_.empty()) return;
    std::sort(times_.begin(), times_.end());
    state.counters["median_us"] = times_[times_.size() / 2];
    state.counters["p99_us"] = times_[times_.size() * 99 / 100];
  }

 private:
  std::vector<double> times_;
};

// A store the size of a well-played install: a few hundred keys.
void Fill(ts::PrefStore& store) {
  for (int level = 0; level < 55; ++level) {
    store.SetFloat("CarMinutes" + std::to_string(level), 1.0f);
    store.SetFloat("CarSeconds" + std::to_string(level), 30.5f);
    store.SetInt("1L" + std::to_string(level), 3);
  }
  store.SetInt("CarLevelNum", 12);
}

void BM_PrefStoreRead(benchmark::State& state) {
  BenchDir dir;
  ts::PrefStore store(ts::SqlitePrefsBackend::Open(dir.File()));
  Fill(store);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt("CarLevelNum"));
  }
}
BENCHMARK(BM_PrefStoreRead)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PrefStoreDurableWrite(benchmark::State& state) {
  BenchDir dir;
  ts::PrefStore store(ts::SqlitePrefsBackend::Open(dir.File()));
  Fill(store);
  int32_t cash = 0;
  WriteTimes times;
  for (auto _ : state) {
    times.Time([&] { store.SetInt("Cash", ++cash); });
  }
  times.Report(state);
  state.counters["durable"] =
      dynamic_cast<const ts::SqlitePrefsBackend&>(store.Backend()).Durable() ? 1 : 0;
}
BENCHMARK(BM_PrefStoreDurableWrite)->Repetitions(5)->ReportAggregatesOnly(true);

// A purchase: the coins less the price and the owned flag. Held in one
// transaction it is one commit; as two plain writes, two.
void BM_PrefStorePurchase(benchmark::State& state) {
  const bool together = state.range(0) == 1;
  BenchDir dir;
  ts::PrefStore store(ts::SqlitePrefsBackend::Open(dir.File()));
  Fill(store);
  int32_t cash = 1 << 30;
  WriteTimes times;
  for (auto _ : state) {
    times.Time([&] {
      if (together) {
        ts::PrefTransaction buy(store);
        store.SetInt("Cash", --cash);
        store.SetInt("Car3", 3);
      } else {
        store.SetInt("Cash", --cash);
        store.SetInt("Car3", 3);
      }
    });
  }
  times.Report(state);
}
BENCHMARK(BM_PrefStorePurchase)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("in_one_transaction")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BareSqliteWrite(benchmark::State& state) {
  BenchDir dir;
  sqlite3* db = nullptr;
  sqlite3_open_v2(dir.File().c_str(), &db,
                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &put, nullptr);
  int32_t cash = 0;
  WriteTimes times;
  bool failed = false;
  for (auto _ : state) {
    times.Time([&] {
      sqlite3_bind_text(put, 1, "Cash", 4, SQLITE_STATIC);
      sqlite3_bind_int(put, 2, 0);
      sqlite3_bind_int(put, 3, ++cash);
      failed = failed || sqlite3_step(put) != SQLITE_DONE;
      sqlite3_reset(put);
    });
  }
  if (failed) state.SkipWithError("a write failed");
  times.Report(state);
  sqlite3_finalize(put);
  sqlite3_close_v2(db);
}
BENCHMARK(BM_BareSqliteWrite)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
