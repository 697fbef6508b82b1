// The level board's locks: the open levels of the current pack lose their
// lock, as far as the pack's pointer says.

#include "front_end/level_locking.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

class LevelLockingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Add("LevelBoard", [this](Scene& s) {
      locking = &s.CreateObject("LevelLocking").AddComponent<LevelLocking>();
      SceneObject& locks = s.CreateObject("Locks");
      for (int k = 0; k < 15; ++k)
        locking->Locks1.push_back(locks.AddChild("1-" + std::to_string(k)));
      for (int k = 0; k < 20; ++k)
        locking->Locks2.push_back(locks.AddChild("2-" + std::to_string(k)));
    });
  }
  // The locks still shown: '#' locked, '.' open.
  std::string Locks(int pack) {
    std::string s;
    for (auto& lock : pack == 1 ? locking->Locks1 : locking->Locks2)
      s += lock->ActiveSelf() ? '#' : '.';
    return s;
  }

  Engine engine;
  LevelLocking* locking = nullptr;
};

TEST_F(LevelLockingTest, OpensTheLevelsUpToThePointerOfTheCurrentPack) {
  const struct {
    int mode, pointer1, pointer2;
    const char* locks1;
    const char* locks2;
    int temp;
    const char* log;
  } cases[] = {
      // Fresh store, mode 1: level 0 is open.
      {1, 0, 0, ".##############", "####################", 0, "0unlockNumber"},
      {1, 3, 9, "....###########", "####################", 3, "3unlockNumber"},
      {1, 14, 0, "...............", "####################", 14, "14unlockNumber"},
      {1, 15, 0, "...............", "####################", 15, "15unlockNumber"},
      {1, INT_MAX, 0, "...............", "####################", INT_MAX, "2147483647unlockNumber"},
      // A pointer below 0 still leaves the first level open.
      {1, -5, 0, ".##############", "####################", -5, "-5unlockNumber"},
      {2, 4, 0, "###############", ".###################", 0, "4unlockNumber"},
      {2, 4, 10, "###############", "...........#########", 10, "4unlockNumber"},
      {2, 0, 19, "###############", "....................", 19, "0unlockNumber"},
      {2, 0, 25, "###############", "....................", 19, "0unlockNumber"},
      // No pack chosen (or one that does not exist): no lock opens, the line is still written.
      {0, 3, 3, "###############", "####################", 0, "3unlockNumber"},
      {7, 3, 3, "###############", "####################", 0, "3unlockNumber"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " pointers " + std::to_string(c.pointer1) +
                 ", " + std::to_string(c.pointer2));
    engine.Prefs().SetInt("Mode", c.mode);
    engine.Prefs().SetInt("1LevelPointer", c.pointer1);
    engine.Prefs().SetInt("2LevelPointer", c.pointer2);
    ASSERT_TRUE(engine.LoadSceneNow("LevelBoard"));
    engine.Frame();
    EXPECT_EQ(LevelLocking::instance.Get(), locking);
    Log::Clear();
    locking->CheckLock();
    EXPECT_EQ(Locks(1), c.locks1);
    EXPECT_EQ(Locks(2), c.locks2);
    EXPECT_EQ(locking->temp, c.temp);
    EXPECT_EQ(Log::Count(c.log), 1u);
  }
}

}  // namespace
}  // namespace ts
