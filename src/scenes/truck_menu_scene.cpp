/*
 * Assembles the truck menu from the catalogue in a fixed order. The longest truck sizes the yard
 * and sets the camera distance, the yard carries the row of show trucks, and the TruckSelection
 * made with that row is passed to every interface builder. Those builders create widgets, bind
 * clicks to TruckSelection methods and store in its fields the labels, buttons and panels it works
 * with, so it must exist before they run. The sound manager also comes first, because the buttons
 * take their click from it. Little is decided here after building: apart from two small handlers
 * in the exit dialog, clicks go to TruckSelection.
 */
#include "scenes/truck_menu_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "front_end/ads_initializer.h"
#include "front_end/main_menu.h"
#include "garage/truck_selection.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/device/device_services.h"
#include "platform/input/key_binding.h"
#include "platform/render/light.h"
#include "platform/ui/image.h"
#include "scenes/level_scene_parts.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_names.h"
#include "scenes/scene_parts.h"
#include "scenes/vehicle_prefab.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

constexpr Color kSky{0.98f, 0.72f, 0.45f, 1};  // late afternoon over the yard

// The yard: asphalt, a concrete platform under the truck on show, stacks of
// shipping containers and floodlights behind it; the camera looks at the
// platform from the front left, framed for a tall screen.
SceneObject& BuildYard(Scene& scene, float longest) {
  AddLook(scene, kSky, {0.95f, 0.78f, 0.6f, 1}, 60, 260);
  SceneObject& yard = scene.CreateObject("Yard");
  AddSun(yard, "Sun", {0, 30, 0}, Quat::Euler(40, 25, 0)).color = {1, 0.9f, 0.75f, 1};

  AddFloor(yard, "Ground", {0, -0.5f, 0}, {300, 300}, MakeMaterial("yard", {0.4f, 0.4f, 0.42f, 1}),
           "asphalt");
  // Turned by the same 193 degrees as the "Trucks" object in BuildShowroom, so the slab lies
  // square under the truck. It is 0.2 thick and centred at 0.1, which puts its top at 0.2, the
  // height where the trucks are placed; change these together. With a longest truck of 8 it
  // measures 7 by 10.
  AddMesh(AddPart(yard, "Platform", {0, 0.1f, 0}, Quat::Yaw(193)), MeshShape::Box,
          {longest * 0.5f + 3, 0.2f, longest + 2}, MakeMaterial("platform", {0.7f, 0.7f, 0.68f, 1}))
      .castShadow = false;

  // Containers two high along the back, in the colours of the shipping lines.
  const Color containers[] = {{0.75f, 0.2f, 0.15f, 1}, {0.15f, 0.35f, 0.65f, 1},
                              {0.2f, 0.55f, 0.3f, 1},  {0.85f, 0.6f, 0.15f, 1},
                              {0.5f, 0.5f, 0.55f, 1},  {0.6f, 0.3f, 0.55f, 1}};
  int n = 0;
  // Five stacks 7.5 apart from x = -18 to 12; containers 6.1 long leave 1.4 between them. The
  // upper row sits 2.6 higher, just over the 2.55 height, so the boxes do not cut into each other.
  // Every second stack is set back by 1.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 5; ++i) {
      // The bottom row takes colours 0, 2, 4, 0, 2 and the top row 3, 5, 1, 3, 5, so no container
      // matches its neighbour or the one above or below it.
      const Color c = containers[(i * 2 + row * 3) % 6];
      SceneObject& box =
          AddPart(yard, "Container",
                  {-18.0f + i * 7.5f, 1.3f + row * 2.6f, 22.0f + static_cast<float>(i % 2)});
      AddMesh(box, MeshShape::Box, {6.1f, 2.55f, 2.45f},
              MakeMaterial("container " + std::to_string(n++ % 6), c));
    }
  MaterialRef post = MakeMaterial("floodlight post", {0.3f, 0.3f, 0.32f, 1});
  MaterialRef lamp = MakeMaterial("floodlight", {1, 0.95f, 0.8f, 1});
  // Both masts share the two materials made above. A post 10 tall centred at height 5 stands on
  // the ground, and the lamp box at 10.2 overlaps its top slightly, leaving no gap. The lamp is
  // drawn unlit to look bright, but no light component is added, so it does not light the yard.
  for (float x : {-14.0f, 14.0f}) {
    SceneObject& mast = AddPart(yard, "Floodlight", {x, 0, 16});
    AddMesh(AddPart(mast, "Post", {0, 5, 0}), MeshShape::Cylinder, {0.3f, 10, 0.3f}, post);
    AddMesh(AddPart(mast, "Lamp", {0, 10.2f, -0.3f}), MeshShape::Box, {1.6f, 0.5f, 0.4f}, lamp)
        .unlit = true;
  }

  // Framed for a tall screen: the whole truck fits the narrow width.
  const float distance = longest * 1.3f + 4;
  // The sideways offset is 0.45 of the distance, an angle of about 24 degrees, which the yaw of
  // -24 turns back towards the platform. Since both offsets grow together the aim holds for any
  // truck length: at 8 the distance is 14.4 and the camera stands at (6.48, 4.2, -14.4). Changing
  // the 0.45 means changing the yaw too.
  AddSceneCamera(scene, "TruckCamera", {distance * 0.45f, longest * 0.25f + 2.2f, -distance},
                 Quat::Euler(8, -24, 0), kSky);
  return yard;
}

// A layout option of the layout panel: a card with a picture of the screen
// held that way; its first child is the highlight shown once it is chosen.
Button& AddLayoutOption(SceneObject& panel, const char* name, float x, const char* text,
                        Vec2 screen) {
  // The returned button has no click sound and no handler yet; the caller adds both.
  SceneObject& option = AddWidget(panel, name, {0.5f, 0.5f}, {x, 10}, {220, 250});
  // Must stay the first widget added here, or it loses its place as first child. It is 16 larger
  // than the card each way, so it shows as a border 8 wide around it.
  AddPanel(option, "Highlight", {0.5f, 0.5f}, {0, 0}, {236, 266}, kGoldColour).SetActive(false);
  AddPanel(option, "Card", {0.5f, 0.5f}, {0, 0}, {220, 250}, {0.18f, 0.2f, 0.27f, 1});
  AddIcon(option, "Screen", {0.5f, 0.5f}, {0, 22}, screen, "rounded", {0.85f, 0.88f, 0.95f, 1});
  AddText(option, "Text", {0.5f, 0}, {0, 34}, {200, 44}, text, 28);
  return option.AddComponent<Button>();
}

// Every button of the menu clicks.
struct ClickingButtons {
  // Held by reference, and also used directly by the builders for buttons not made through this
  // call operator, such as the arrows and the layout cards.
  SoundManager& sound;
  Button& operator()(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
                     const std::string& text, Color colour = kButtonColour) const {
    Button& b = AddMenuButton(parent, name, anchor, centre, size, text, colour);
    Clicks(b, sound);
    return b;
  }
};

// Under the banner strip at the top: the coins and the free-coins video, the
// title, the truck's name and the arrows that step through the trucks.
void BuildHeader(SceneObject& canvas, TruckSelection& menu, const ClickingButtons& button) {
  Label& coins = AddCoinLabel(canvas, "Coins", {0, 1}, {140, -104});
  menu.totalcashtext = coins;
  Button& video = button(canvas, "WatchVideo", {1, 1}, {-130, -104}, {220, 64}, "+100",
                         {0.3f, 0.75f, 0.35f, 1});
  AddIcon(video.Object(), "Camera", {0, 0.5f}, {38, 0}, {40, 40}, "camera", kDarkColour);
  video.onClick.Bind(menu, &TruckSelection::WatchVideo);
  // A dark plate behind the title and the truck's name: the evening sky
  // behind them is as bright as the name's gold.
  AddPanel(canvas, "TitlePlate", {0.5f, 1}, {0, -226}, {620, 140}, {0.02f, 0.03f, 0.06f, 0.6f});
  AddText(canvas, "Title", {0.5f, 1}, {0, -196}, {640, 70}, "TRUCK COURSE", 58);
  // Empty for now: the label is handed to the menu below, as the name changes with the truck on
  // show.
  Label& name = AddText(canvas, "TruckName", {0.5f, 1}, {0, -256}, {640, 50}, "", 36);
  name.color = {1, 0.88f, 0.5f, 1};
  menu.truckName = name;

  Clicks(
      AddIconButton(canvas, "Prev", {0, 0.5f}, {64, 0}, {96, 96}, "arrow-left", {1, 1, 1, 0.92f}),
      button.sound);
  // Looked up by the name given just above, so renaming the button means changing both places.
  canvas.FindChild("Prev")->GetComponent<Button>()->onClick.Bind(menu, &TruckSelection::PreTruck);
  Clicks(
      AddIconButton(canvas, "Next", {1, 0.5f}, {-64, 0}, {96, 96}, "arrow-right", {1, 1, 1, 0.92f}),
      button.sound);
  canvas.FindChild("Next")->GetComponent<Button>()->onClick.Bind(menu, &TruckSelection::NextTruck);
}

// Under the truck: its lock, and Buy with the price, or Play once it is owned.
void BuildBuyOrPlay(SceneObject& canvas, TruckSelection& menu, const ClickingButtons& button) {
  SceneObject& lock =
      AddPanel(canvas, "Lock", {0.5f, 0}, {0, 404}, {170, 52}, {0.6f, 0.15f, 0.12f, 0.92f});
  AddIcon(lock, "Icon", {0, 0.5f}, {32, 0}, {30, 30}, "lock", Color::White());
  AddText(lock, "Text", {0, 0.5f}, {100, 0}, {110, 40}, "Locked", 26);
  menu.trucklock = lock;
  Button& buy = button(canvas, "Buy", {0.5f, 0}, {0, 310}, {340, 96}, "");
  SceneObject& face = buy.Object();
  // The button's own single text gives way to three pieces laid out from its left edge: the word
  // spans 20 to 140, the coin 150 to 190 and the price 197 to 327, all inside the width of 340.
  face.FindChild("Text")->SetActive(false);
  AddText(face, "Word", {0, 0.5f}, {80, 0}, {120, 60}, "Buy", 38).color = kDarkColour;
  AddIcon(face, "Coin", {0, 0.5f}, {170, 0}, {40, 40}, "circle", kGoldColour);
  Label& price = AddText(face, "Price", {0, 0.5f}, {262, 0}, {130, 60}, "", 36);
  price.color = kDarkColour;
  // Left-aligned so the number stays next to the coin however many digits it has.
  price.align = TextAlign::Left;
  menu.truckprice = price;
  menu.buybutton = face;
  buy.onClick.Bind(menu, &TruckSelection::BuyTruck);
  // Same anchor, position and size as Buy, so the two would overlap if both showed. Neither is
  // hidden here; both are handed to the menu, which has to switch between them.
  Button& play = button(canvas, "Play", {0.5f, 0}, {0, 310}, {340, 96}, "Play", kGoColour);
  play.onClick.Bind(menu, &TruckSelection::controlOpen);
  menu.Selectbtn = play.Object();
}

// The row at the bottom: leave, rate, more games and the privacy policy.
void BuildBottomRow(SceneObject& canvas, TruckSelection& menu, const ClickingButtons& button) {
  // The handlers are stored as member pointers so one loop can bind them; a method put in this
  // table must take no arguments and return nothing.
  const struct {
    const char* name;
    const char* text;
    void (TruckSelection::*handler)();
  } row[] = {{"Exit", "Exit", &TruckSelection::backtoMainMenu},
             {"Rate", "Rate us", &TruckSelection::RateBtn},
             {"More", "More", &TruckSelection::MoreBtn},
             {"PrivacyPolicy", "Privacy", &TruckSelection::PrivacyPolicy}};
  // The offset of 1.5 centres four buttons: they land at -234, -78, 78 and 234, with 10 between
  // buttons 146 wide. A fifth entry needs a new count, offset and spacing.
  for (int i = 0; i < 4; ++i) {
    Button& b = button(canvas, row[i].name, {0.5f, 0}, {(i - 1.5f) * 156, 96}, {146, 64},
                       row[i].text, kQuietColour);
    b.onClick.Bind(menu, row[i].handler);
  }
  // Puts Escape on the Exit button's own object. Writing "enum Key" names the enumeration even
  // where a function or variable called Key is in scope.
  canvas.FindChild("Exit")->AddComponent<KeyBinding>(std::vector<enum Key>{Key::Escape});
}

// Too few coins: a video brings more.
void BuildNotCash(SceneObject& canvas, TruckSelection& menu, const ClickingButtons& button) {
  Dialog poor = AddDialog(canvas, "NotCash", {600, 330});
  AddText(*poor.panel, "Title", {0.5f, 1}, {0, -62}, {560, 64}, "Not enough coins", 42);
  AddText(*poor.panel, "Line", {0.5f, 1}, {0, -134}, {560, 60}, "Watch a video for 100 coins", 28);
  Button& more = button(*poor.panel, "WatchVideo", {0.5f, 0}, {-135, 70}, {240, 76}, "Watch video",
                        {0.3f, 0.75f, 0.35f, 1});
  more.onClick.Bind(menu, &TruckSelection::WatchVideo);
  // Bound in addition to WatchVideo, and the same handler as "Not now", so both buttons of the
  // dialog end in the same step.
  more.onClick.Bind(menu, &TruckSelection::No);
  button(*poor.panel, "No", {0.5f, 0}, {135, 70}, {240, 76}, "Not now", kQuietColour)
      .onClick.Bind(menu, &TruckSelection::No);
  // The menu gets the whole dialog, not the inner panel that holds the widgets.
  menu.NotCash = poor.dialog;
}

// The layout for play: landscape or portrait, then Continue.
void BuildLayoutChoice(SceneObject& canvas, TruckSelection& menu, const ClickingButtons& button) {
  Dialog layout = AddDialog(canvas, "ControlPanel", {620, 620});
  AddText(*layout.panel, "Title", {0.5f, 1}, {0, -60}, {580, 60}, "Hold your phone", 42);
  Button& wide = AddLayoutOption(*layout.panel, "Landscape", -130, "Landscape", {150, 90});
  Button& tall = AddLayoutOption(*layout.panel, "Portrait", 130, "Portrait", {90, 150});
  // These cards are not made through ClickingButtons, so their click sound is added by hand.
  for (Button* b : {&wide, &tall}) Clicks(*b, button.sound);
  wide.onClick.Bind(menu, &TruckSelection::ControlSelection, 0);
  tall.onClick.Bind(menu, &TruckSelection::ControlSelection, 1);
  // Kept in the order of the numbers passed to ControlSelection above: landscape is 0 and portrait
  // is 1. Reordering one without the other would mismatch card and choice.
  menu.scape = {wide.Object(), tall.Object()};
  Button& back =
      button(*layout.panel, "Back", {0.5f, 0}, {-140, 70}, {220, 76}, "Back", kQuietColour);
  back.onClick.Bind(menu, &TruckSelection::controlBack);
  Button& next =
      button(*layout.panel, "Continue", {0.5f, 0}, {140, 70}, {220, 76}, "Continue", kGoColour);
  next.onClick.Bind(menu, &TruckSelection::Select);
  // Starts hidden, so Select cannot be reached from this dialog until something switches nxtBtn
  // on.
  next.Object().SetActive(false);
  menu.nxtBtn = next.Object();
  menu.controlPanel = layout.dialog;
}

// Leaving: quit, or back to the game's menu in landscape, or stay.
void BuildExitDialog(Scene& scene, SceneObject& canvas, TruckSelection& menu,
                     const ClickingButtons& button) {
  Dialog exit = AddDialog(canvas, "ExitPanel", {600, 330});
  AddText(*exit.panel, "Title", {0.5f, 1}, {0, -70}, {560, 64}, "Leave the truck course?", 38);
  button(*exit.panel, "Quit", {0.5f, 0}, {-190, 74}, {170, 76}, "Quit")
      .onClick.Bind(menu, &TruckSelection::ExitNow);
  // A MainMenu component is put on the dialog just for its LoadLevel, which the Menu button calls.
  auto& leave = exit.dialog->AddComponent<MainMenu>();
  Button& toMenu = button(*exit.panel, "Menu", {0.5f, 0}, {0, 74}, {170, 76}, "Menu", kQuietColour);
  DeviceServices* device = &scene.GetServices().device;
  // The click handler outlives this function, so it captures a handle that can be tested rather
  // than a reference to the component. The device services are captured as a plain pointer and
  // must therefore outlive the button.
  Handle<MainMenu> leaving(leave);
  toMenu.onClick.Bind([device, leaving] {
    // The screen is turned before the load is requested, and regardless of the handle; if the
    // component is gone, the orientation still changes but no scene is loaded.
    device->SetOrientation(ScreenOrientation::LandscapeLeft);
    if (leaving) leaving->LoadLevel(std::string(scene_names::kMenu));
  });
  Handle<SceneObject> exitDialog(*exit.dialog);
  // Stay hides the dialog directly through a handle, without calling TruckSelection, so the menu
  // is not told that the dialog closed.
  button(*exit.panel, "Stay", {0.5f, 0}, {190, 74}, {170, 76}, "Stay", kGoColour)
      .onClick.Bind([exitDialog] {
        if (exitDialog) exitDialog->SetActive(false);
      });
  menu.exitPannel = exit.dialog;
}

// Over everything: the privacy notice until it is accepted, the loading
// panels, and on top the splash.
void BuildCovers(Scene& scene, TruckSelection& menu, const ClickingButtons& button) {
  // A canvas of its own, apart from the menu's, with the covers added from bottom to top: notice,
  // loading panels, then splash. Keep that order when adding another cover.
  SceneObject& top = AddScreenCanvas(scene, "TopCanvas", 10);
  SceneObject& notice = AddScreenCover(top, "Privacy", {0.04f, 0.05f, 0.09f, 0.97f});
  AddText(notice, "Title", {0.5f, 0.5f}, {0, 250}, {640, 70}, "Your privacy", 52);
  const char* lines[] = {"Your progress stays on this device.", "Adverts in the game may use data",
                         "from your device to choose ads.", "The privacy policy tells you more."};
  // The four lines sit at heights 150, 102, 54 and 6, between the title at 250 and the policy
  // button at -120. The count must match the array above.
  for (int i = 0; i < 4; ++i)
    AddText(notice, ("Line " + std::to_string(i)).c_str(), {0.5f, 0.5f}, {0, 150.0f - i * 48},
            {640, 44}, lines[i], 30);
  button(notice, "Policy", {0.5f, 0.5f}, {0, -120}, {300, 72}, "Privacy policy", kQuietColour)
      .onClick.Bind(menu, &TruckSelection::PrivacyPolicy);
  button(notice, "Accept", {0.5f, 0.5f}, {0, -220}, {300, 88}, "Accept", kGoColour)
      .onClick.Bind(menu, &TruckSelection::Privacy);
  // Hidden at the start like the splash; both are handed to the menu, which has to show them when
  // they are due.
  notice.SetActive(false);
  menu.privacy = notice;
  menu.loading = AddLoadingPanel(top, "Loading");
  // The second loading panel differs from the first by its hint to turn the phone, for going on to
  // a landscape screen.
  SceneObject& wideLoading = AddLoadingPanel(top, "LoadingLandscape");
  AddText(wideLoading, "Hint", {0.5f, 0.5f}, {0, -70}, {640, 44}, "Turn your phone on its side", 28)
      .color = {1, 0.82f, 0.4f, 1};
  menu.loadinglndScape = wideLoading;
  SceneObject& splash = AddScreenCover(top, "Splash", {0.08f, 0.06f, 0.05f, 1});
  AddText(splash, "Logo", {0.5f, 0.5f}, {0, 40}, {700, 120}, "TRUCK COURSE", 84);
  AddText(splash, "Line", {0.5f, 0.5f}, {0, -40}, {640, 50}, "big wheels, tight spots", 32)
      .color = {1, 0.72f, 0.3f, 1};
  splash.SetActive(false);
  menu.splash = splash;
}

// The trucks on show on the platform, the first one shown, and the menu that
// steps through them.
TruckSelection& BuildShowroom(Scene& scene, SceneObject& yard, const Catalogue& catalogue) {
  const std::vector<VehicleTemplate>& trucks = catalogue.truckMenu.vehicles;
  auto& menu = scene.CreateObject("TruckSelection").AddComponent<TruckSelection>();
  menu.interstitialAdvertiser = catalogue.adverts.interstitialAdvertiser;
  menu.rewardedAdvertiser = catalogue.adverts.rewardedAdvertiser;
  menu.storePage = catalogue.links.storePage;
  menu.moreGamesPage = catalogue.links.moreGames;
  menu.privacyPolicyPage = catalogue.links.privacyPolicy;
  SceneObject& shown = AddPart(yard, "Trucks", {0, 0.2f, 0}, Quat::Yaw(193));
  // One pass adds the truck and its price, so the index of a price matches the order in which the
  // trucks were added under "Trucks". The same index goes into the prefab options, where it
  // selects the saved paint colour of that truck. With an empty list nothing is shown and no price
  // is stored.
  for (size_t i = 0; i < trucks.size(); ++i) {
    SceneObject& truck = AddShowVehicle(
        shown, MakeVehiclePrefab(trucks[i], {VehicleType::Truck, static_cast<int>(i)}), {}, {});
    truck.SetActive(i == 0);
    menu.vehicleprices.push_back(trucks[i].price);
  }
  menu.Trucks = shown;

  return menu;
}

}  // namespace

void BuildTruckMenuScene(Scene& scene, const GameContent& content) {
  const Catalogue& catalogue = content.Catalog();

  // Started here too, so the menu's banner is there even when the game opens
  // on this scene.
  scene.CreateObject("AdsInitializer").AddComponent<AdsInitializer>().settings.houseAdverts =
      catalogue.adverts.house;
  SoundManager& sound = AddSoundManager(scene);
  // A lower limit as well as a start value: shorter trucks, or an empty list, still get the yard
  // and camera made for a length of 8, while one 12 long widens the platform to 9 by 14 and moves
  // the camera back to 19.6.
  float longest = 8;
  for (const VehicleTemplate& t : catalogue.truckMenu.vehicles)
    longest = std::max(longest, t.length);
  SceneObject& yard = BuildYard(scene, longest);
  TruckSelection& menu = BuildShowroom(scene, yard, catalogue);

  const ClickingButtons button{sound};
  SceneObject& canvas = AddScreenCanvas(scene, "Canvas");
  BuildHeader(canvas, menu, button);
  BuildBuyOrPlay(canvas, menu, button);
  BuildBottomRow(canvas, menu, button);
  BuildNotCash(canvas, menu, button);
  BuildLayoutChoice(canvas, menu, button);
  BuildExitDialog(scene, canvas, menu, button);
  BuildCovers(scene, menu, button);
}

}  // namespace ts
