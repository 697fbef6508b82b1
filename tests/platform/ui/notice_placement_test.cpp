// A notice goes where it hides nothing: the top's middle when it is free,
// else along the edges, else where it covers least; backdrops do not count.

#include "platform/ui/notice_placement.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/scene.h"
#include "platform/runtime/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace ts {
namespace {

struct Box {
  Vec2 anchor, centre, size;
};

// The box chosen for a 400 x 60 notice on a 1280 x 720 screen of `boxes`.
Rect PlaceAmong(const std::vector<Box>& boxes) {
  Engine engine;
  engine.Scenes().Add("Screen", [&](Scene& s) {
    SceneObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    int i = 0;
    for (const Box& b : boxes) {
      SceneObject& o = canvas.AddChild("Box" + std::to_string(i++));
      o.AddComponent<UiRect>().Place(b.anchor, b.centre, b.size);
      o.AddComponent<Image>();
    }
  });
  EXPECT_TRUE(engine.LoadSceneNow("Screen"));
  UiLayout layout;
  layout.Build(engine.ActiveScene(), 1280, 720);
  return NoticePlacement::Place(layout, 400, 60, 1280, 720, 10);
}

TEST(NoticePlacement, GoesWhereItHidesNothing) {
  const Box title{{0.5f, 1}, {0, -40}, {300, 60}};
  const Box bottomBar{{0.5f, 0}, {0, 40}, {1280, 80}};
  const Box backdrop{{0.5f, 0.5f}, {0, 0}, {1200, 700}};
  const Box leftTop{{0, 1}, {200, -40}, {400, 80}};
  const struct {
    const char* what;
    std::vector<Box> boxes;
    float x, y;  // where it goes, bottom-left
  } cases[] = {
      {"nothing on screen: the top's middle", {}, 440, 650},
      {"over a backdrop all the same", {backdrop}, 440, 650},
      {"a title at the top: the bottom's middle", {title}, 440, 10},
      {"the top's and the bottom's middles taken: the top left", {title, bottomBar}, 10, 650},
      {"title, bar and left corner: the top right", {title, bottomBar, leftTop}, 870, 650},
      {"title, bar, both corners: above the middle",
       {title, bottomBar, leftTop, {{1, 1}, {-200, -40}, {400, 80}}},
       440,
       474},
  };
  for (const auto& c : cases) {
    const Rect r = PlaceAmong(c.boxes);
    EXPECT_EQ(r.x, c.x) << c.what;
    EXPECT_EQ(r.y, c.y) << c.what;
    EXPECT_EQ(r.w, 400) << c.what;
  }
}

TEST(NoticePlacement, WhenEveryPlaceCoversSomethingItCoversTheLeast) {
  // Buttons in a grid over the whole screen, one of them left out.
  std::vector<Box> grid;
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 3; ++col)
      if (!(row == 4 && col == 1))
        grid.push_back({{0, 0}, {213.0f + 427 * col, 60.0f + 120 * row}, {420, 110}});
  const Rect r = PlaceAmong(grid);
  EXPECT_EQ(r.x, 440) << "the middle column";
  EXPECT_LT(r.y, 720 * 0.75f);
  EXPECT_GT(r.y, 720 * 0.5f);
}

}  // namespace
}  // namespace ts
