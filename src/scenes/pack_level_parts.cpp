#include "scenes/pack_level_parts.h"

#include "level/obstacle_contact.h"
#include "level_ui/score.h"
#include "level_ui/show_score.h"
#include "platform/ui/image.h"
#include "scenes/level_scene_parts.h"
#include "scenes/scene_parts.h"

namespace ts {

namespace {

// A line of the heading from `left` (from the screen's left edge), `width` wide.
Label& HeadingLine(SceneObject& canvas, const char* name, float left, float y,
                   const std::string& text, float size, float width = 520) {
  const Vec2 centre{left + width / 2, y};
  Label& line = AddLabel(canvas, name, {0, 1}, centre, text);
  line.Object().GetComponent<UiRect>()->Place({0, 1}, centre, {width, size + 16});
  line.align = TextAlign::Left;
  line.fontSize = size;
  return line;
}

}  // namespace

Label& AddLevelHeading(SceneObject& canvas, const std::string& title, const char* countName,
                       const std::string& count, bool withWord) {
  // Right of the steering bar's slide button in the corner, and short of the
  // clock in the middle: a long title is drawn smaller.
  HeadingLine(canvas, "LevelTitle", 130, -40, title, 30, 355).oneLine = true;
  const Color gold{1, 0.85f, 0.4f, 1};
  if (withWord) HeadingLine(canvas, "Hits", 130, -84, "hits", 26).color = gold;
  Label& counter = HeadingLine(canvas, countName, withWord ? 192 : 130, -84, count, 26);
  counter.color = gold;
  // The losing hit, as every level's counter shows it ("hits 1 / 4").
  if (withWord)
    HeadingLine(canvas, "HitsLimit", 220, -84, "/ " + std::to_string(ObstacleContact::kLosingHit),
                26)
        .color = gold;
  return counter;
}

WinWindow AddWinWindow(SceneObject& canvas, const char* name, const std::string& title) {
  WinWindow w;
  SceneObject& window = AddWindow(canvas, name, title);
  // Taller than the other windows: title, stars, coins and the buttons.
  window.GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 0}, {640, 440});
  window.FindChild("Title")->GetComponent<Label>()->fontSize = 46;
  w.window = &window;
  // The window opens hidden; Score and ShowScore act as it opens.
  w.score = &window.AddComponent<Score>();
  SceneObject& row = AddWidget(window, "Stars", {0.5f, 0.5f}, {0, 62}, {330, 110});
  for (int i = 0; i < 3; ++i) {
    // The middle star stands a little higher and larger.
    const float size = i == 1 ? 104 : 86;
    SceneObject& slot = AddWidget(row, "Slot " + std::to_string(i + 1), {0.5f, 0.5f},
                                  {(i - 1) * 108.0f, i == 1 ? 10.0f : -4.0f}, {size, size});
    slot.AddComponent<Image>().sprite = MakeSprite("star slot", "star", {1, 1, 1, 0.18f});
    SceneObject& star = AddWidget(slot, "Star", {0.5f, 0.5f}, {0, 0}, {size, size});
    star.AddComponent<Image>().sprite = MakeSprite("star", "star", {1, 0.8f, 0.15f, 1});
    star.SetActive(false);
    w.score->stars.push_back(star);
  }
  SceneObject& coins = AddWidget(window, "Reward", {0.5f, 0.5f}, {0, -38}, {260, 56});
  SceneObject& coin = AddWidget(coins, "Coin", {0, 0.5f}, {60, 0}, {44, 44});
  coin.AddComponent<Image>().sprite = MakeSprite("coin", "circle", {1, 0.8f, 0.15f, 1});
  Label& amount = AddLabel(coins, "Amount", {0, 0.5f}, {160, 0}, "0");
  amount.Object().GetComponent<UiRect>()->Place({0, 0.5f}, {160, 0}, {150, 56});
  amount.align = TextAlign::Left;
  amount.fontSize = 40;
  amount.color = {1, 0.85f, 0.3f, 1};
  w.coins = &amount.Object().AddComponent<ShowScore>();
  w.coins->ScoreText = amount;
  return w;
}

}  // namespace ts
