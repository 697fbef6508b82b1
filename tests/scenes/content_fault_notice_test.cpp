/*
 * Damages one price in a copy of the shipped catalogue and checks that each of five scenes then
 * shows the fault on a strip that leaves the pointer to the buttons and sorts above the other root
 * canvases, adverts aside. The faulty content is built once and shared by the engines that show
 * it. For each scene a second engine loads the shipped content, where the notice must not exist at
 * all.
 */
#include "scenes/content_fault_notice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "content/game_content.h"
#include "platform/core/log.h"
#include "platform/runtime/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scenes/build_order.h"
#include "support/source_assets.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// The shipped content with one price out of range.
std::shared_ptr<const GameContent> ContentWithABadPrice(const fs::path& folder) {
  fs::create_directories(folder);
  // The level files are reached through a link, so only the catalogue is written anew and the
  // source assets stay as they are.
  fs::create_directory_symlink(SourceAssetsDir() / "levels", folder / "levels");
  std::ifstream in(SourceAssetsDir() / "catalogue.json");
  std::string catalogue{std::istreambuf_iterator<char>(in), {}};
  // 13 is the length of the text searched for, so just the first such price turns negative.
  // Without a match, find gives npos and replace throws, which fails the test.
  catalogue.replace(catalogue.find("\"price\": 1500"), 13, "\"price\": -1500");
  // The temporary stream closes at the end of this statement, so the file is complete before Load
  // reads it.
  std::ofstream(folder / "catalogue.json") << catalogue;
  return std::make_shared<const GameContent>(GameContent::Load(folder));
}

TEST(ContentFaultNotice, AFaultyContentShowsItsFirstFaultOverTheSceneAndSoundContentNothing) {
  Log::SetEcho(false);
  test::TempDir temp;
  auto faulty = ContentWithABadPrice(temp.Path() / "assets");
  // Exactly one fault, so the text expected below can only be about the changed price.
  ASSERT_EQ(faulty->Problems().size(), 1u);
  for (const char* scene : {"Menu", "CarSelect", "Garage", "TruckMenu", "CarDay"}) {
    SCOPED_TRACE(scene);
    Engine engine;
    RegisterGameScenes(engine.Scenes(), faulty);
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    engine.RunFrames(2);
    SceneObject* text = engine.ActiveScene().FindPath("/ContentFault/Strip/Text");
    ASSERT_TRUE(text && text->ActiveInHierarchy());
    // The file by its own name; standard error has the whole path.
    EXPECT_EQ(text->GetComponent<Label>()->text,
              "Content fault: catalogue.json: /Car/vehicles/1/price: must be in 0..10000000");
    const int top = engine.ActiveScene().Find("ContentFault")->GetComponent<Canvas>()->sortOrder;
    for (auto& root : engine.ActiveScene().Roots()) {
      const Canvas* c = root->GetComponent<Canvas>();
      if (c && root->Name() != "ContentFault" && root->Name() != "Adverts") {
        EXPECT_LT(c->sortOrder, top) << root->Name();
      }
    }
    // Buttons beneath it still take the pointer.
    EXPECT_FALSE(
        engine.ActiveScene().FindPath("/ContentFault/Strip")->GetComponent<Image>()->raycastTarget);

    Engine sound;
    RegisterGameScenes(sound.Scenes(), SourceContent());
    ASSERT_TRUE(sound.LoadSceneNow(scene));
    EXPECT_EQ(sound.ActiveScene().Find("ContentFault"), nullptr);
  }
}

}  // namespace
}  // namespace ts
