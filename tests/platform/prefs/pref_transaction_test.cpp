/*
 * Checks that preference writes made inside a transaction reach storage together, when the
 * outermost transaction ends. The file cases start from a SQLite store holding 1000 coins and
 * compare two views: the store's own reads, which see held writes at once, and CommittedInt, which
 * sees what the file holds. A child process killed before or after the end of a purchase shows
 * that it lands whole or not at all. The last case counts commits through a memory backend.
 */
#include "platform/prefs/pref_transaction.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/sqlite_prefs_backend.h"
#include "support/held_child.h"
#include "support/sqlite_peek.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

using test::CommittedInt;

class PrefTransactionOnFile : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    // This store closes when SetUp returns, so each test opens the file anew.
    PrefStore store(SqlitePrefsBackend::Open(file_));
    store.SetInt("Cash", 1000);
  }

  // Must stay declared before file_, whose initialiser uses its path.
  test::TempDir dir_;
  fs::path file_ = dir_.Path() / "prefs.sqlite";
};

TEST_F(PrefTransactionOnFile, WritesAreHeldUntilTheOutermostEndsAndReadAtOnce) {
  PrefStore store(SqlitePrefsBackend::Open(file_));
  {
    PrefTransaction buy(store);
    EXPECT_TRUE(store.InTransaction());
    store.SetInt("Cash", store.GetInt("Cash") - 300);
    EXPECT_EQ(store.GetInt("Cash"), 700);
    {
      PrefTransaction inner(store);  // joins the outer one
      store.SetInt("Car3", 3);
      // Reads the held 700, not the committed 1000, so the total becomes 650.
      store.SetInt("Cash", store.GetInt("Cash") - 50);
    }
    // The inner one's end commits nothing; the file still has the old coins and no Car3 at all.
    EXPECT_TRUE(store.InTransaction());
    EXPECT_EQ(store.GetInt("Car3"), 3);
    EXPECT_EQ(CommittedInt(file_, "Cash"), 1000);
    EXPECT_EQ(CommittedInt(file_, "Car3"), std::nullopt);
  }
  EXPECT_FALSE(store.InTransaction());
  EXPECT_EQ(CommittedInt(file_, "Cash"), 650);
  EXPECT_EQ(CommittedInt(file_, "Car3"), 3);

  store.SetInt("CarID", 3);  // outside a transaction: committed at once
  EXPECT_EQ(CommittedInt(file_, "CarID"), 3);
  EXPECT_TRUE(Log::Lines().empty());
}

enum class KilledAt { InsideTheTransaction, AfterItEnded };

class PrefTransactionKilled : public PrefTransactionOnFile,
                              public ::testing::WithParamInterface<KilledAt> {};

// A purchase killed halfway leaves the coins and the vehicle as they were;
// killed after it ended, both have landed.
TEST_P(PrefTransactionKilled, PurchaseLandsWholeOrNotAtAll) {
  test::HeldChild buyer([&](const std::function<void()>& hold) {
    PrefStore store(SqlitePrefsBackend::Open(file_));
    {
      PrefTransaction buy(store);
      store.SetInt("Cash", store.GetInt("Cash") - 400);
      // Stops between the two writes, the worst moment: the coins are already lowered to 600 in
      // the store, the vehicle not yet added.
      if (GetParam() == KilledAt::InsideTheTransaction) hold();
      store.SetInt("Car2", 3);
    }
    // The transaction has ended but the store is still open, so the values must have landed
    // without the store being closed.
    hold();
  });
  // Waits for the child to reach its hold; a kill before that could fall ahead of the writes.
  ASSERT_TRUE(buyer.Told());
  ASSERT_TRUE(buyer.Kill());

  PrefStore store(SqlitePrefsBackend::Open(file_));
  if (GetParam() == KilledAt::InsideTheTransaction) {
    EXPECT_EQ(store.GetInt("Cash"), 1000);
    EXPECT_FALSE(store.HasKey("Car2"));
  } else {
    EXPECT_EQ(store.GetInt("Cash"), 600);
    EXPECT_EQ(store.GetInt("Car2"), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, PrefTransactionKilled,
                         ::testing::Values(KilledAt::InsideTheTransaction, KilledAt::AfterItEnded),
                         [](const auto& param_info) {
                           return param_info.param == KilledAt::InsideTheTransaction
                                      ? "InsideTheTransaction"
                                      : "AfterItEnded";
                         });

TEST(PrefTransaction, OneCommitPerOutermostTransactionAndNoneWhenNothingWasWritten) {
  auto backend = std::make_unique<MemoryPrefsBackend>();
  // Taken before the move, since the store then owns the backend; usable only while store lives.
  MemoryPrefsBackend& memory = *backend;
  PrefStore store(std::move(backend));
  { PrefTransaction idle(store); }
  EXPECT_EQ(memory.Writes(), 0u);
  {
    PrefTransaction reward(store);
    store.SetInt("Cash", 300);
    store.SetInt("Cash", 600);  // the latest value of a key is what lands
    // Declared last, so destroyed first: it leaves the commit to reward, and three sets make one
    // write.
    PrefTransaction inner(store);
    store.SetFloat("CarSeconds4", 12.5f);
  }
  EXPECT_EQ(memory.Writes(), 1u);
  std::vector<PrefEntry> stored = memory.LoadAll();
  // Cash was set twice but is stored once. CarSeconds4 comes first because 'r' sorts before 's'.
  ASSERT_EQ(stored.size(), 2u);  // in key order
  EXPECT_EQ(stored[0].key, "CarSeconds4");
  EXPECT_EQ(stored[1].key, "Cash");
  EXPECT_EQ(stored[1].value, PrefValue::Int(600));
}

}  // namespace
}  // namespace ts
