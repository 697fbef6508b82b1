// The ads initialiser in "Menu": the service starts when the menu wakes, with
// the catalogue's house adverts; before it, every request is refused.

#include "front_end/ads_initializer.h"

#include <gtest/gtest.h>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "platform/ads/local_ads_service.h"
#include "platform/core/log.h"
#include "platform/runtime/engine.h"
#include "platform/ui/label.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

namespace ts {
namespace {

TEST(AdsInitializer, TheMenuStartsTheServiceWithTheHouseAdverts) {
  Engine engine;
  RegisterGameScenes(engine.Scenes(), SourceContent());
  auto& ads = static_cast<LocalAdsService&>(engine.Ads());
  ads.ShowRewardedVideo("House", {});
  ASSERT_FALSE(ads.Requests().back().shown);
  EXPECT_FALSE(ads.Initialized());

  ASSERT_TRUE(engine.LoadSceneNow(scene_names::kMenu));
  EXPECT_TRUE(ads.Initialized());  // on wake, before anything starts
  ads.ShowRewardedVideo("House", {});
  ASSERT_TRUE(ads.Requests().back().shown);
  GameContent content = GameContent::Load(SourceAssetsDir());
  ASSERT_FALSE(content.Catalog().adverts.house.empty());
  EXPECT_EQ(engine.ActiveScene()
                .FindPath("/Adverts/RewardedVideo/Card/Title")
                ->GetComponent<Label>()
                ->text,
            content.Catalog().adverts.house.front().title);

  // A second visit of the menu keeps the service running as it was.
  engine.RunSeconds(6);
  ASSERT_TRUE(engine.LoadSceneNow(scene_names::kMenu));
  EXPECT_TRUE(ads.Initialized());
  EXPECT_EQ(Log::Count("ads: initialised with " +
                       std::to_string(content.Catalog().adverts.house.size()) + " house adverts"),
            1u);
}

}  // namespace
}  // namespace ts
