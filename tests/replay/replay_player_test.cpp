// A run recorded as the bot wins a level plays again from its frames alone,
// in a fresh game, to the same result: every list of levels, one level each.

#include "replay/replay_player.h"

#include <gtest/gtest.h>

#include <string>

#include "app/game_app.h"
#include "app/replay_command.h"
#include "app/replay_file.h"
#include "platform/runtime/engine.h"
#include "replay/recorded_runs.h"
#include "replay/replay_codec.h"
#include "support/source_assets.h"

namespace ts {
namespace {

using test::Content;
using test::ListNamed;
using test::RecordedWin;

class RecordedWinPlaysAgain : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedWinPlaysAgain, ToTheSameResult) {
  const LevelList& list = ListNamed(GetParam());
  std::optional<Replay> run = RecordedWin(list, 1);
  ASSERT_TRUE(run) << "the bot did not win " << list.name << " level 2";
  EXPECT_TRUE(run->result.won);
  EXPECT_FALSE(run->frames.empty());
  // Through the bytes a file holds, as a shared replay comes.
  std::string why;
  std::optional<ReplayFile> file = CheckReplay(ReplayCodec::Encode(*run), Content(), &why);
  ASSERT_TRUE(file) << why;
  Engine engine;
  RegisterAllScenes(engine, SourceContent());
  std::string played;
  EXPECT_TRUE(PlayToEnd(engine, *file, &played)) << played;
  if (getenv("REPLAY_SAY"))
    printf("%s: %zu frames, %zu poses, %zu bytes: %s\n", std::string(list.name).c_str(),
           run->frames.size(), run->poses.size(), ReplayCodec::Encode(*run).size(), played.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryList, RecordedWinPlaysAgain,
                         ::testing::Values("car", "bus", "truck", "jeep", "pack2", "course",
                                           "truck_course"));

}  // namespace
}  // namespace ts
