/*
 * Lays out the screen where the player picks day or night before driving one vehicle family.
 * ScenesOf gives the scene names for that family, and they are copied into a ModeSelection, which
 * all four buttons call: the two cards set the choice, Play and Back leave the screen. The
 * ModeSelection is created before any button, since each click is bound to it, and it is handed
 * the cards' highlight frames and the loading panel once those exist.
 */
#include "scenes/mode_scene.h"

#include <string>
#include <vector>

#include "front_end/landscape_screen.h"
#include "front_end/mode_selection.h"
#include "platform/input/key_binding.h"
#include "platform/render/render_settings.h"
#include "platform/ui/image.h"
#include "scenes/family_scenes.h"
#include "scenes/level_scene_parts.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_parts.h"

namespace ts {

namespace {

constexpr Color kBack{0.07f, 0.09f, 0.16f, 1};
constexpr Color kChosen{1, 0.8f, 0.2f, 1};

struct Card {
  SceneObject* highlight = nullptr;
  Button* button = nullptr;
};

// A big choice: a frame that lights up when it is the chosen one, the card
// itself with its picture, and its name.
Card AddCard(SceneObject& canvas, const char* name, float x, Color face, const char* icon,
             Color iconColour, Color textColour) {
  Card card;
  // The frame shares the button's centre and is 24 units larger each way (384 by 364 around 360 by
  // 340), so a rim of 12 shows on every side. Change both sizes together.
  card.highlight = &AddPanel(canvas, (std::string(name) + "Hover").c_str(), {0.5f, 0.5f}, {x, 20},
                             {384, 364}, kChosen);
  // As round as the card it frames.
  card.highlight->GetComponent<Image>()->sprite = MakeSprite("chosen", "rounded", kChosen);
  Button& button = AddMenuButton(canvas, name, {0.5f, 0.5f}, {x, 20}, {360, 340}, "", face);
  SceneObject& o = button.Object();
  // The button's own text is switched off because the name stands in a separate label near the
  // card's bottom edge.
  o.FindChild("Text")->SetActive(false);
  SceneObject& picture = AddWidget(o, "Picture", {0.5f, 0.5f}, {0, 40}, {170, 170});
  picture.AddComponent<Image>().sprite = MakeSprite(icon, icon, iconColour);
  // The picture lies over the middle of the button, so it must not catch the pointer, or clicks
  // there would miss the card.
  picture.GetComponent<Image>()->raycastTarget = false;
  Label& label = AddLabel(o, "Name", {0.5f, 0}, {0, 60}, name);
  label.fontSize = 48;
  label.color = textColour;
  card.button = &button;
  return card;
}

}  // namespace

void BuildModeScene(Scene& scene, const GameContent& /*content*/, VehicleType family) {
  const FamilyScenes scenes = ScenesOf(family);
  auto& look = scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
  look.sky = kBack;
  AddSceneCamera(scene, "Camera", {0, 2, -10}, Quat{}, kBack);
  AddSoundManager(scene);

  SceneObject& canvas = AddScreenCanvas(scene, "Canvas");
  canvas.AddComponent<LandscapeScreen>();
  AddScreenCover(canvas, "Background", kBack);
  Label& title = AddLabel(canvas, "Title", {0.5f, 1}, {0, -70}, "Day or night?");
  title.fontSize = 54;
  // Same anchor and offset as the label was made with; only the size changes, to fit the larger
  // type.
  title.Object().GetComponent<UiRect>()->Place({0.5f, 1}, {0, -70}, {700, 80});
  Label& familyName = AddLabel(canvas, "Family", {0.5f, 1}, {0, -122}, scenes.title);
  familyName.fontSize = 28;
  familyName.color = kChosen;

  auto& mode = scene.CreateObject("ModeSelection").AddComponent<ModeSelection>();
  mode.LevelNameDay = std::string(scenes.day);
  mode.LevelNameNight = std::string(scenes.night);
  mode.MainSceneName = std::string(scenes.select);

  // Centres at -220 and 220 with frames 384 wide put the inner edges at -28 and 28, a gap of 56
  // between the two frames.
  Card day = AddCard(canvas, "Day", -220, {0.45f, 0.72f, 0.95f, 1}, "sun", {1, 0.86f, 0.2f, 1},
                     {0.08f, 0.12f, 0.25f, 1});
  Card night = AddCard(canvas, "Night", 220, {0.1f, 0.13f, 0.32f, 1}, "moon",
                       {0.96f, 0.93f, 0.7f, 1}, {0.95f, 0.95f, 1, 1});
  // Offsets are from the card's centre, within its half size of 180 by 170, and like the picture
  // the stars let clicks through.
  for (Vec2 at : {Vec2{-110, 130}, Vec2{100, 110}, Vec2{-60, -10}, Vec2{120, 20}}) {
    SceneObject& star = AddWidget(night.button->Object(), "Star", {0.5f, 0.5f}, at, {22, 22});
    star.AddComponent<Image>().sprite = MakeSprite("star", "star", {1, 1, 0.85f, 0.9f});
    star.GetComponent<Image>()->raycastTarget = false;
  }
  day.button->onClick.Bind(mode, &ModeSelection::SetDayMode);
  night.button->onClick.Bind(mode, &ModeSelection::SetNightMode);
  mode.DayHoverImage = day.highlight;
  mode.nightHoverImager = night.highlight;

  Button& play = AddMenuButton(canvas, "Play", {0.5f, 0}, {0, 70}, {300, 88}, "Play", kGoColour);
  play.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Enter});
  play.onClick.Bind(mode, &ModeSelection::Play);
  Button& back = AddMenuButton(canvas, "Back", {0, 0}, {110, 56}, {180, 64}, "Back", kQuietColour);
  back.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Escape});
  back.onClick.Bind(mode, &ModeSelection::Back);
  mode.Loading = AddLoadingPanel(canvas);
}

}  // namespace ts
