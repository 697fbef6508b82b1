// A fault in the game's content as a player meets it: the real program on a
// catalogue with one bad price, through every scene, without --log.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/core/scene_registry.h"
#include "scenes/build_order.h"
#include "support/source_assets.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The fault is told once on standard error, however many scenes meet it, and
// each of them shows it on screen.
TEST(GameAppContentFault, EverySceneShowsItAndStandardErrorHasItOnce) {
  const char* bin = std::getenv("TIGHTSPOT_BIN");
  if (!bin) GTEST_SKIP() << "TIGHTSPOT_BIN is set by ctest: the program to run";
  test::TempDir temp;
  const fs::path assets = temp.Path() / "assets";
  fs::create_directories(assets);
  fs::create_directory_symlink(SourceAssetsDir() / "levels", assets / "levels");
  std::string catalogue = ReadFile(SourceAssetsDir() / "catalogue.json");
  const size_t price = catalogue.find("\"price\": 1500");
  ASSERT_NE(price, std::string::npos);
  catalogue.replace(price, 13, "\"price\": -1500");
  std::ofstream(assets / "catalogue.json") << catalogue;

  SceneRegistry scenes;
  RegisterGameScenes(scenes, SourceContent());
  std::ostringstream script;
  for (const auto& e : scenes.Entries())
    script << "scene \"" << e.name << "\"\nframes 2\nexpect-active /ContentFault/Strip/Text true\n";
  const fs::path play = temp.Path() / "every_scene.play";
  std::ofstream(play) << script.str();

  const fs::path err = temp.Path() / "err.txt";
  pid_t pid = fork();
  if (pid == 0) {
    FILE* f = std::fopen(err.c_str(), "w");
    if (!f) _exit(126);
    dup2(fileno(f), 2);
    const std::string data = (temp.Path() / "data").string();
    execl(bin, bin, "--headless", "--assets", assets.c_str(), "--data-dir", data.c_str(), "--play",
          play.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string said = ReadFile(err);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
  const std::string fault = "catalogue.json: /Car/vehicles/1/price: must be in 0..10000000\n";
  EXPECT_EQ(Count(said, fault), 1u) << said;
  EXPECT_EQ(Count(said, "\n"), 1u) << "nothing else reaches the terminal: " << said;
}

}  // namespace
}  // namespace ts
