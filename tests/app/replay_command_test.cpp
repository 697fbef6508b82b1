// `tightspot --replay FILE --headless`, the real program on real files: a
// recorded win plays to the recorded result (exit 0, one line), a replay of
// a level that has changed since is refused (exit 1), and a file that is no
// sound replay gives one line and exit 2.

#include "app/replay_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/replay_file.h"
#include "platform/core/log.h"
#include "platform/runtime/engine.h"
#include "replay/recorded_runs.h"
#include "replay/replay_codec.h"
#include "replay/replay_player.h"
#include "replay/replay_watch.h"
#include "scenes/replay_parts.h"
#include "support/program_run.h"
#include "support/source_assets.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

size_t Lines(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class ReplayCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("TIGHTSPOT_BIN")) GTEST_SKIP() << "TIGHTSPOT_BIN is set by ctest";
  }
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path file = dir_.Path() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  test::ProgramRun Play(const fs::path& file) {
    return test::RunProgram(std::getenv("TIGHTSPOT_BIN"), {"--replay", file.string(), "--headless"},
                            dir_.Path() / "run");
  }
  test::TempDir dir_;
};

TEST_F(ReplayCommand, ARecordedWinPlaysToItsResult) {
  std::optional<Replay> run = test::RecordedWin(test::ListNamed("course"), 2);
  ASSERT_TRUE(run);
  const test::ProgramRun ran = Play(Write("win.replay", ReplayCodec::Encode(*run)));
  EXPECT_EQ(ran.exitCode, 0) << ran.out << ran.err;
  EXPECT_EQ(Lines(ran.out), 1u) << ran.out;
  EXPECT_NE(ran.out.find("Course level 3 (Course): won, "), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find(": as recorded"), std::string::npos) << ran.out;
  EXPECT_EQ(ran.err, "");

  // Its layout since changed (as an edit of the level would), or its result
  // told otherwise: it is not the run any more.
  Replay moved = *run;
  moved.level.levelPrint ^= 1;
  const test::ProgramRun refused = Play(Write("moved.replay", ReplayCodec::Encode(moved)));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.out.find("refused: the level's layout has changed"), std::string::npos)
      << refused.out;
  Replay boasted = *run;
  boasted.result.seconds -= 1;
  const test::ProgramRun boast = Play(Write("boast.replay", ReplayCodec::Encode(boasted)));
  EXPECT_EQ(boast.exitCode, 1);
  EXPECT_NE(boast.out.find("not as recorded"), std::string::npos) << boast.out;
}

TEST_F(ReplayCommand, AFileThatIsNoSoundReplayGivesOneLine) {
  Replay sample;
  sample.level = {"car", 0, 0, "CarDay"};
  sample.frames.resize(10);
  const std::string good = ReplayCodec::Encode(sample);
  std::string damaged = good;
  damaged[damaged.size() / 2] ^= 1;
  Replay alien = sample;
  alien.level.list = "boats";
  Replay wrongScene = sample;
  wrongScene.level.scene = "Garage";
  Replay noSuchLevel = sample;
  noSuchLevel.level.level = noSuchLevel.level.layout = 200;
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"damaged", damaged, "checksum"},
      {"truncated", good.substr(0, good.size() / 2), "checksum"},
      {"oversized", std::string(ReplayCodec::kMaxBytes + 10, '\0'), "too large"},
      {"not a replay", "hello\n", "not a replay"},
      {"a list the game has not", ReplayCodec::Encode(alien), "level list this game does not have"},
      {"another scene", ReplayCodec::Encode(wrongScene), "not one of the car list's"},
      {"a level the list has not", ReplayCodec::Encode(noSuchLevel), "does not have"},
  };
  for (const auto& c : cases) {
    const test::ProgramRun ran = Play(Write("bad.replay", c.bytes));
    EXPECT_EQ(ran.exitCode, 2) << c.what;
    EXPECT_EQ(Lines(ran.err), 1u) << c.what << ": " << ran.err;
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << c.what << ": " << ran.err;
    EXPECT_EQ(ran.out, "") << c.what;
  }
  const test::ProgramRun missing = Play(dir_.Path() / "nowhere.replay");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
}

// Saved from the watching as a file and opened again, a replay is the same
// file; a bad file opened gives one notice and plays nothing.
TEST(ReplayFiles, ASavedReplayOpensAsTheSameFile) {
  test::TempDir dir;
  std::optional<Replay> run = test::RecordedWin(test::ListNamed("pack2"), 0);
  ASSERT_TRUE(run);
  Engine engine;
  RegisterAllScenes(engine, SourceContent());
  engine.Device().SetFileSaver(SaveReplaysIn(dir.Path()));
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  engine.Frame();
  WatchReplay(engine, {*run, LevelListId::Pack2, "Timed pack level 1"},
              [](Scene& s, ReplayPlayer& p) -> ReplayWatch& { return BuildReplayWatch(s, p); });
  engine.RunFrames(2);
  ASSERT_TRUE(engine.AsidePlaying());
  engine.ActiveScene().FindComponent<ReplayWatch>()->SaveFile();
  const std::string said =
      engine.ActiveScene().FindPath("/ReplayCanvas/Saved")->GetComponent<Label>()->text;
  const std::string name = ReplayFileName(run->level, run->recordedAt);
  EXPECT_EQ(name.rfind("pack2-level-1-", 0), 0u) << name;
  EXPECT_EQ(said, "Saved: " + (dir.Path() / "replays" / name).string());
  const fs::path saved = dir.Path() / "replays" / name;
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(Slurp(saved), ReplayCodec::Encode(*run));

  std::string why;
  std::optional<ReplayFile> opened = ReadReplayFile(saved, test::Content(), &why);
  ASSERT_TRUE(opened) << why;
  EXPECT_EQ(ReplayCodec::Encode(opened->replay), Slurp(saved));

  // Opened in the game (over the scene on screen), it plays.
  engine.EndAside();
  EXPECT_TRUE(WatchReplayFile(engine, test::Content(), saved));
  engine.RunFrames(2);
  EXPECT_TRUE(engine.AsidePlaying());
  engine.EndAside();

  // A file that is none plays nothing and says why, once.
  Log::Clear();
  std::ofstream(dir.Path() / "junk.replay") << "junk";
  EXPECT_FALSE(WatchReplayFile(engine, test::Content(), dir.Path() / "junk.replay"));
  engine.RunFrames(2);
  EXPECT_FALSE(engine.AsidePlaying());
  EXPECT_TRUE(Log::Contains("Replay junk.replay not played: not a replay of this game"));
}

}  // namespace
}  // namespace ts
