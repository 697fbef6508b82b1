// The playtest runner: what a failing or malformed script reports.

#include "app/playtest.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/game_app.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"
#include "support/source_assets.h"

namespace ts {
namespace {

// Feeds short scripts to the playtest runner and checks the result code and the report text. The
// free tests give each script a new engine with the game's scenes. The fixture tests keep one
// engine and one runner over a small scene of controls, so what one script presses is still held
// in the next. Throughout, a script that runs but is not met (kFailed) is kept apart from one that
// cannot be run (kBadScript).
struct PlayResult {
  int code;
  std::string output;
};

// The engine is built per call, so no loaded scene carries over to the next script. The runner
// refers to the engine and the stream, so it is declared after them and goes first. The name
// t.play is what the report puts before its line numbers.
PlayResult Play(const std::string& script) {
  Engine engine;
  RegisterAllScenes(engine, SourceContent());
  std::ostringstream out;
  std::istringstream in(script);
  Playtest playtest(engine, out);
  int code = playtest.Run(in, "t.play");
  return {code, out.str()};
}

TEST(Playtest, FailedExpectationPrintsLineExpectedAndFound) {
  // One click brings the count to 1, so asking for 2 must fail. The expectation is the fourth line
  // of the script, hence t.play:4 in the report.
  PlayResult r = Play(
      "scene Sandbox\nframes 1\nclick /Canvas/Controls/Accelerator\nexpect-text /Canvas/Count "
      "\"2\"\n");
  EXPECT_EQ(r.code, Playtest::kFailed);
  EXPECT_NE(r.output.find("t.play:4: expect-text /Canvas/Count \"2\""), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("expected \"2\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("found    \"1\""), std::string::npos) << r.output;
}

TEST(Playtest, ExpectOrientationSaysWhichWayTheScreenIsAskedToStand) {
  PlayResult held = Play("scene TruckMenu\nframes 1\nexpect-orientation portrait\n");
  EXPECT_EQ(held.code, Playtest::kPassed) << held.output;
  // landscape-left is a word the runner knows, so this is a failed expectation, not a script error
  // as an unknown orientation would be.
  PlayResult wrong = Play("scene TruckMenu\nframes 1\nexpect-orientation landscape-left\n");
  EXPECT_EQ(wrong.code, Playtest::kFailed);
  EXPECT_NE(wrong.output.find("found    orientation portrait"), std::string::npos) << wrong.output;
}

TEST(Playtest, ScriptErrorsStopWithTheirReason) {
  // Each script has its fault in the last line; a scene line before it only gives the command
  // something to act on. The set-int value 99999999999 is past 2147483647, the largest 32-bit
  // signed number, and 1e300 is past what a float can hold.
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
      // Numbers that would run nothing, or become infinite in a float.
      {"scene CarDay\ndrive 0 1 0 0 false 1e9\n", "drive wants SECONDS from 0 to 86400"},
      {"scene CarDay\ndrive 1e300 1 0 0 false 1\n", "drive wants STEER THROTTLE"},
      {"wait 1e9\n", "wait wants seconds from 0 to 86400"},
      {"set-timescale 1e300\n", "set-timescale wants a number from 0 to 100"},
      {"set-timescale -1\n", "set-timescale wants a number from 0 to 100"},
      {"set-float Speed 1e300\n", "set-float wants a number a float can hold"},
      {"scene Sandbox\nplace /Box 1e300 0 0\n", "place wants PATH X Y Z [YAW]"},
      {"scene Sandbox\nplace /Box 0 0 0 1e9\n", "place wants PATH X Y Z [YAW]"},
      {"scene Sandbox\nexpect-near /Box 0 0 0 -1\n", "expect-near wants PATH X Y Z DISTANCE"},
      {"expect-orientation sideways\n", "expect-orientation wants an orientation"},
  };
  for (const Case& c : cases) {
    PlayResult r = Play(c.script);
    EXPECT_EQ(r.code, Playtest::kBadScript) << c.script;
    EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.script << " -> " << r.output;
  }
}

// What the report echoes of a script reaches a terminal: a control character
// is written out, never sent, and a line of megabytes is cut.
TEST(Playtest, TheOffendingLineIsShownEscapedAndCut) {
  const std::string huge(10'000'000, 'x');
  // A hex escape in a literal ends at the first character that is no hex digit, so \x1b[ is one
  // escape character and a bracket. The doubled backslash in the expected text stands for the
  // visible backslash the report prints.
  struct Case {
    std::string script;
    const char* shown;
  } cases[] = {
      {"jump \x1b[2J\a\n", "t.play:1: jump \\x1b[2J\\x07\n  unknown command 'jump'"},
      {"set-int Cash 3\x1b]0;owned\x07\n", "t.play:1: set-int Cash 3\\x1b]0;owned\\x07\n"},
      {huge + "\n", "t.play:1: xxxx"},
      {"expect-log " + huge + "\n", "expected a log line \"xxxx"},
  };
  for (const Case& c : cases) {
    PlayResult r = Play(c.script);
    SCOPED_TRACE(c.shown);
    // The rows mix unknown or malformed commands with an expectation that is not met, so all they
    // share is that none passes.
    EXPECT_NE(r.code, Playtest::kPassed);
    // The failure message is cut to 400 characters, or a broken cut in the report would flood the
    // test's own output.
    EXPECT_NE(r.output.find(c.shown), std::string::npos) << r.output.substr(0, 400);
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.output.find('\a'), std::string::npos);
    // The script line is ten million characters long, so a report under 3000 shows that the line
    // was cut wherever it is echoed.
    EXPECT_LT(r.output.size(), 3000u);
  }
}

TEST(Playtest, SplitKeepsQuotedWordsAndDropsComments) {
  // The quotes go but the spaces and the colon inside them stay in one word, and the note after
  // the hash is dropped.
  auto words = Playtest::Split(R"(expect-text /Canvas/Label "Best Time : 02:30" # note)");
  ASSERT_TRUE(words);
  EXPECT_EQ(*words,
            (std::vector<std::string>{"expect-text", "/Canvas/Label", "Best Time : 02:30"}));
  auto escaped = Playtest::Split(R"(expect-log "say \"hi\"")");
  ASSERT_TRUE(escaped);
  EXPECT_EQ((*escaped)[1], "say \"hi\"");
  // An empty line is a valid result with no words, which differs from a line that cannot be split.
  EXPECT_EQ(Playtest::Split("")->size(), 0u);
}

TEST(Playtest, PassingScriptCountsItsExpectations) {
  // Only the two expect lines count towards the total; scene and set-int do their work without
  // being counted.
  PlayResult r = Play("scene Sandbox\nexpect-scene Sandbox\nset-int Cash 5\nexpect-int Cash 5\n");
  EXPECT_EQ(r.code, Playtest::kPassed) << r.output;
  EXPECT_NE(r.output.find("2 passed, 0 failed"), std::string::npos) << r.output;
}

// Four controls a player cannot use, and one they can.
void BuildControls(Scene& s) {
  SceneObject& canvas = s.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  for (const char* name : {"Usable", "Hidden", "Off", "Grey"}) {
    SceneObject& o = canvas.AddChild(name);
    o.AddComponent<UiRect>();
    o.AddComponent<Button>();
  }
  // Three separate ways to be unusable: the object is inactive, the component is disabled, or the
  // control is shown but not interactable. The report names each differently.
  canvas.FindChild("Hidden")->SetActive(false);
  canvas.FindChild("Off")->GetComponent<Button>()->SetEnabled(false);
  canvas.FindChild("Grey")->GetComponent<Button>()->interactable = false;
  // A toggle shows that the greyed-out rule holds for more than buttons.
  SceneObject& toggle = canvas.AddChild("GreyToggle");
  toggle.AddComponent<UiRect>();
  toggle.AddComponent<Toggle>().interactable = false;
}

// Holds one engine and one runner for the length of a test, so a press made by one script can be
// released by a later one.
class PlaytestControls : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Scenes().Add("Controls", BuildControls);
    ASSERT_TRUE(engine_.LoadSceneNow("Controls"));
  }
  // Hides the free function of the same name and uses the fixture's runner. The runner's report
  // gathers in out_ over the calls until a test clears it.
  PlayResult Play(const std::string& script) {
    std::ostringstream out;
    std::istringstream in(script);
    int code = playtest_.Run(in, "t.play");
    return {code, out_.str() + out.str()};
  }
  // The name must be a child of the canvas that has a Button, as neither lookup is checked.
  Button& At(const char* name) {
    return *engine_.ActiveScene().FindPath(std::string("/Canvas/") + name)->GetComponent<Button>();
  }
  // The runner is built from the engine and the stream, so both have to be declared before it.
  Engine engine_;
  std::ostringstream out_;
  Playtest playtest_{engine_, out_};
};

TEST_F(PlaytestControls, ControlsAPlayerCannotUseFailTheScript) {
  struct Case {
    const char* line;
    const char* found;
  } cases[] = {
      {"press /Canvas/Hidden", "/Canvas/Hidden is not shown (hidden)"},
      {"click /Canvas/Hidden", "/Canvas/Hidden is not shown (hidden)"},
      {"release /Canvas/Hidden", "/Canvas/Hidden is not shown (hidden)"},
      {"press /Canvas/Off", "/Canvas/Off is shown, but its control is switched off"},
      {"click /Canvas/Grey", "/Canvas/Grey is shown, but greyed out (not interactable)"},
      {"click /Canvas/GreyToggle", "/Canvas/GreyToggle is shown, but greyed out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Without this, text reported for an earlier row could satisfy the check of a later one.
    out_.str("");
    PlayResult r = Play(std::string(c.line) + "\n");
    EXPECT_EQ(r.code, Playtest::kFailed) << r.output;
    EXPECT_NE(r.output.find("shown, so a player can"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(std::string("found    ") + c.found), std::string::npos) << r.output;
  }
  // A refused click must leave the button alone, not press it and then report the failure.
  EXPECT_FALSE(At("Grey").IsPressed());
  // The same runner still works a usable button after all those refusals, so the failures come
  // from the controls and not from a stuck runner.
  EXPECT_EQ(Play("press /Canvas/Usable\nrelease /Canvas/Usable\n").code, Playtest::kPassed);
}

TEST_F(PlaytestControls, AFingerLiftsOffAButtonHiddenWhileHeld) {
  ASSERT_EQ(Play("press /Canvas/Usable\n").code, Playtest::kPassed) << out_.str();
  EXPECT_TRUE(At("Usable").IsPressed());
  At("Usable").Object().SetActive(false);  // the level hides its controls
  // The finger is already on the button, so the release passes although the button is hidden by
  // now. It also ends the hold, which is why the same line fails the second time.
  EXPECT_EQ(Play("release /Canvas/Usable\n").code, Playtest::kPassed) << out_.str();
  EXPECT_EQ(Play("release /Canvas/Usable\n").code, Playtest::kFailed)
      << "let go already: a second release is on a hidden button";
}

}  // namespace
}  // namespace ts
