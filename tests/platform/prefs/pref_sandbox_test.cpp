// A sandbox keeps play from leaving anything in the store: writes are read
// back while it lives and forgotten after, never reaching the file, except
// the keys it lets through; a transaction inside it holds nothing back, and
// no recording (a replay) is kept either.

#include "platform/prefs/pref_sandbox.h"

#include <gtest/gtest.h>

#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "platform/prefs/sqlite_prefs_backend.h"
#include "support/sqlite_peek.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

using test::CommittedInt;

TEST(PrefSandbox, WritesAreSeenWhileItLivesThenForgottenButKeptKeysStay) {
  test::TempDir dir;
  const auto file = dir.Path() / "prefs.sqlite";
  PrefStore store(SqlitePrefsBackend::Open(file));
  store.SetInt("Cash", 1000);
  {
    PrefSandbox trial(store, [](std::string_view key) { return key == "SoundVolume"; });
    EXPECT_TRUE(store.InSandbox());
    store.SetInt("Cash", 1300);
    store.SetFloat("CarMinutes0", 2);
    store.SetInt("SoundVolume", 40);
    {
      PrefTransaction win(store);
      store.SetInt("CarLevelNum", 2);
    }
    {
      PrefSandbox inner(store, nullptr);  // joins the outer one
      store.SetInt("CarID", 4);
    }
    store.SetRecording("car 0 best", "a run");
    EXPECT_TRUE(store.InSandbox());
    EXPECT_EQ(store.GetInt("Cash"), 1300);
    EXPECT_EQ(store.GetFloat("CarMinutes0"), 2);
    EXPECT_TRUE(store.HasKey("CarLevelNum"));
    EXPECT_EQ(CommittedInt(dir.Path() / "prefs.sqlite", "Cash"), 1000);
    EXPECT_EQ(CommittedInt(file, "CarLevelNum"), std::nullopt);
    EXPECT_EQ(CommittedInt(file, "SoundVolume"), 40);
    EXPECT_EQ(store.GetRecording("car 0 best"), "a run");
  }
  EXPECT_FALSE(store.InSandbox());
  EXPECT_EQ(store.GetInt("Cash"), 1000);
  EXPECT_FALSE(store.HasKey("CarMinutes0"));
  EXPECT_FALSE(store.HasKey("CarID"));
  EXPECT_EQ(store.GetInt("SoundVolume"), 40);
  EXPECT_EQ(store.GetRecording("car 0 best"), "") << "no run of it kept either";
  PrefStore again(SqlitePrefsBackend::Open(file));
  EXPECT_EQ(again.GetInt("Cash"), 1000);
  EXPECT_FALSE(again.HasKey("CarLevelNum"));
  EXPECT_EQ(again.GetRecording("car 0 best"), "");
}

}  // namespace
}  // namespace ts
