// The playtest runner: what a failing or malformed script reports.

#include "app/playtest.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/game_app.h"
#include "platform/core/log.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

struct PlayResult {
  int code;
  std::string output;
};

PlayResult Play(const std::string& script) {
  Log::SetEcho(false);
  Engine engine;
  RegisterAllScenes(engine);
  std::ostringstream out;
  std::istringstream in(script);
  Playtest playtest(engine, out);
  int code = playtest.Run(in, "t.play");
  return {code, out.str()};
}

TEST(Playtest, FailedExpectationPrintsLineExpectedAndFound) {
  PlayResult r = Play(
      "scene Sandbox\nframes 1\nclick /Canvas/Controls/Accelerator\nexpect-text /Canvas/Count "
      "\"2\"\n");
  EXPECT_EQ(r.code, Playtest::kFailed);
  EXPECT_NE(r.output.find("t.play:4: expect-text /Canvas/Count \"2\""), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("expected \"2\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("found    \"1\""), std::string::npos) << r.output;
}

TEST(Playtest, ScriptErrorsStopWithTheirReason) {
  struct Case {
    const char* script;
    const char* reason;
  } cases[] = {
      {"jump 3\n", "unknown command 'jump'"},
      {"frames\n", "'frames' takes 1 words"},
      {"frames -3\n", "frames wants a whole number"},
      {"wait soon\n", "wait wants seconds"},
      {"scene Nowhere\n", "no scene named \"Nowhere\""},
      {"scene Sandbox\npress /Canvas/Nothing\n", "no object at /Canvas/Nothing"},
      {"scene Sandbox\npress /Canvas/Count\n", "/Canvas/Count is not a button"},
      {"expect-text /A \"open\n", "a quoted word is not closed"},
      {"set-int Cash 99999999999\n", "set-int wants a 32-bit whole number"},
      {"key-down Hyper\n", "no key named \"Hyper\""},
  };
  for (const Case& c : cases) {
    PlayResult r = Play(c.script);
    EXPECT_EQ(r.code, Playtest::kBadScript) << c.script;
    EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.script << " -> " << r.output;
  }
}

TEST(Playtest, SplitKeepsQuotedWordsAndDropsComments) {
  auto words = Playtest::Split(R"(expect-text /Canvas/Label "Best Time : 02:30" # note)");
  ASSERT_TRUE(words);
  EXPECT_EQ(*words,
            (std::vector<std::string>{"expect-text", "/Canvas/Label", "Best Time : 02:30"}));
  auto escaped = Playtest::Split(R"(expect-log "say \"hi\"")");
  ASSERT_TRUE(escaped);
  EXPECT_EQ((*escaped)[1], "say \"hi\"");
  EXPECT_EQ(Playtest::Split("")->size(), 0u);
}

TEST(Playtest, PassingScriptCountsItsExpectations) {
  PlayResult r = Play("scene Sandbox\nexpect-scene Sandbox\nset-int Cash 5\nexpect-int Cash 5\n");
  EXPECT_EQ(r.code, Playtest::kPassed) << r.output;
  EXPECT_NE(r.output.find("2 passed, 0 failed"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace ts
