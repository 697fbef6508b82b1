/*
 * Checks how the data folder is chosen from the XDG variable and the home folder, first through a
 * function that takes both as arguments, then through the one that reads the process environment.
 * A null pointer stands for an unset variable. The last test changes the environment of the whole
 * test process, so it saves both variables first and puts them back afterwards.
 */
#include "platform/prefs/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ts {
namespace {

struct DirCase {
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(DataDir, FollowsXdgDataHomeOnlyWhenAbsolute) {
  const DirCase cases[] = {
      {"/srv/games/data", "/home/pat", "/srv/games/data/tightspot"},
      {"/srv/games/data/", "/home/pat", "/srv/games/data/tightspot"},
      {nullptr, "/home/pat", "/home/pat/.local/share/tightspot"},
      {"", "/home/pat", "/home/pat/.local/share/tightspot"},
      {"relative/data", "/home/pat", "/home/pat/.local/share/tightspot"},
  };
  for (const DirCase& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    // Both sides are normalised so that the paths are compared by meaning, not by how their
    // slashes were written.
    EXPECT_EQ(DataDirFrom(c.xdg, c.home).lexically_normal(),
              std::filesystem::path(c.expected).lexically_normal());
  }
}

TEST(DataDir, WithoutAUsableHomeFallsBackToTheAccountsHome) {
  for (const char* home : {static_cast<const char*>(nullptr), "", "not/absolute"}) {
    std::filesystem::path dir = DataDirFrom(nullptr, home);
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_TRUE(dir.string().ends_with("/.local/share/tightspot")) << dir;
  }
}

TEST(DataDir, DefaultReadsTheEnvironmentAndTheStoreFileLivesInside) {
  // The value is copied because a later setenv or unsetenv may invalidate the pointer getenv gave.
  // An unset variable stays distinct from an empty one.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  };
  auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
  EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/tmp/xdg-data/tightspot"));
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/sam", 1);
  EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/sam/.local/share/tightspot"));
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);

  EXPECT_EQ(PrefsFileIn("/data/run1"), std::filesystem::path("/data/run1/prefs.sqlite"));
  EXPECT_EQ(PrefsFileIn("rel"), std::filesystem::path("rel/prefs.sqlite"));
}

}  // namespace
}  // namespace ts
