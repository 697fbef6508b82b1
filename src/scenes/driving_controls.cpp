/*
 * Builds the on-screen controls laid over a driving view and binds their events to CarInput, with
 * the camera button going to CameraManager instead. A key bound to a button works that same
 * button, so keys and touch reach the same calls. CarInput is also handed the groups for the
 * arrows, the wheel and the tilt brake; of these only the arrows start active. PlaceSteerBar finds
 * the steering bar and its slide button by name under the controls, so it can run again on
 * finished controls to move both.
 */
#include "scenes/driving_controls.h"

#include <algorithm>
#include <vector>

#include "platform/input/key_binding.h"
#include "platform/input/steering_keys.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/ui_slide.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_parts.h"
#include "vehicle/camera_manager.h"
#include "vehicle/car_input.h"

namespace ts {

namespace {

// The KeyBinding is added only when keys are given, so an empty list, as for SteerSlide, makes a
// button without a key. The name matters beyond display: PlaceSteerBar looks up "SteerSlide" by
// it.
Button& AddButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
                  const char* shape, std::vector<Key> keys, Color colour = {1, 1, 1, 0.85f}) {
  SceneObject& o = AddWidget(parent, name, anchor, centre, size);
  if (!keys.empty()) o.AddComponent<KeyBinding>(std::move(keys));
  auto& image = o.AddComponent<Image>();
  image.sprite = MakeSprite(name, shape, colour);
  return o.AddComponent<Button>();
}

// The steering choices in the slide-out bar, two a row: the bar stays short,
// clear of the wheel under it even on a wide phone's low canvas.
constexpr Vec2 kChoiceSize{130, 58};
constexpr int kChoiceColumns = 2;
// Measured from centre to centre: choices of 130 by 58 leave gaps of 10 across and 12 down.
constexpr float kChoicePitchX = 140, kChoicePitchY = 70;
constexpr float kBarPad = 10;      // round the choices, inside the bar
constexpr float kBarEdge = 10;     // between the shown bar and the screen's left edge
// The button is 70 tall, so 35 of this is its lower half and the bar begins 5 below it.
constexpr float kUnderSlide = 40;  // from the slide button's middle to the bar's top

}  // namespace

// Sizes the bar from the number of buttons found in it, so a choice added to the bar needs no new
// numbers here.
void PlaceSteerBar(SceneObject& controls, float slideY) {
  SceneObject* slide = controls.FindChild("SteerSlide");
  SceneObject* bar = controls.FindChild("SteerBar");
  if (!slide || !bar) return;
  UiRect& button = *slide->GetComponent<UiRect>();
  const Vec2 buttonSize = button.offsetMax - button.offsetMin;
  // Only the height changes. The middle x comes from the current offsets, for example 25 and 95
  // giving 60, and the size has to be read before Place replaces them.
  button.Place({0, 1}, {(button.offsetMin.x + button.offsetMax.x) * 0.5f, slideY}, buttonSize);

  std::vector<UiRect*> choices;
  // Children without a Button take no cell in the grid.
  for (auto& child : bar->Children())
    if (child->GetComponent<Button>()) choices.push_back(child->GetComponent<UiRect>());
  const int count = static_cast<int>(choices.size());
  // At least one column, so an empty bar does not divide by zero below; a single choice gets one
  // centred column.
  const int columns = std::min(kChoiceColumns, std::max(count, 1));
  const int rows = (count + columns - 1) / columns;
  // Four choices make two rows: 2 * 140 + 10 by 2 * 70 + 10, a bar of 290 by 150.
  const Vec2 size{columns * kChoicePitchX + kBarPad, rows * kChoicePitchY + kBarPad};
  for (int i = 0; i < count; ++i) {
    const float x = (static_cast<float>(i % columns) - (columns - 1) * 0.5f) * kChoicePitchX;
    // Measured down from the bar's top edge. With two columns x is -70 or 70, and the rows sit at
    // -40 and -110.
    const float y =
        -(kBarPad + kChoicePitchY) * 0.5f - static_cast<float>(i / columns) * kChoicePitchY;
    choices[static_cast<size_t>(i)]->Place({0.5f, 1}, {x, y}, kChoiceSize);
  }
  const float y = slideY - kUnderSlide - size.y * 0.5f;
  // For a bar 290 wide the shown centre is at x 155 and the hidden one at -160, which leaves its
  // right edge 15 past the screen's left side.
  const Vec2 shown{kBarEdge + size.x * 0.5f, y}, hidden{-size.x * 0.5f - 15, y};
  bar->GetComponent<UiRect>()->Place({0, 1}, hidden, size);  // the slide starts it tucked away
  // The slide runs between its own two centres, so they must move with the bar or it would return
  // to its old place.
  if (auto* motion = slide->GetComponent<UiSlide>()) {
    motion->shownCentre = shown;
    motion->hiddenCentre = hidden;
  }
}

SceneObject& BuildDrivingControls(SceneObject& canvas, CarInput& input, CameraManager& cameras) {
  SceneObject& controls = AddWidget(canvas, "Controls", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  controls.GetComponent<UiRect>()->Stretch();
  input.Controls = controls;

  Button& accelerator = AddButton(controls, "Accelerator", {1, 0}, {-90, 120}, {110, 170}, "pedal",
                                  {Key::Up, Key::W});
  accelerator.onPress.Bind(input, &CarInput::Throttle);
  accelerator.onRelease.Bind(input, &CarInput::ThrottleRalease);

  Button& brake = AddButton(controls, "Brake", {1, 0}, {-230, 100}, {120, 130}, "pedal",
                            {Key::Space, Key::Down, Key::S});
  brake.onPress.Bind(input, &CarInput::Brake, true);
  brake.onRelease.Bind(input, &CarInput::Brake, false);
  input.NormalBreak = brake.Object();

  // Shares its keys and calls with Brake but sits at the bottom left, where the arrows and the
  // wheel also are, so it starts hidden.
  Button& tiltBrake = AddButton(controls, "TiltBrake", {0, 0}, {120, 100}, {140, 140}, "pedal",
                                {Key::Space, Key::Down, Key::S});
  tiltBrake.onPress.Bind(input, &CarInput::Brake, true);
  tiltBrake.onRelease.Bind(input, &CarInput::Brake, false);
  tiltBrake.Object().SetActive(false);
  input.TiltBreak = tiltBrake.Object();

  Button& handBrake =
      AddButton(controls, "HandBrake", {1, 0}, {-230, 230}, {90, 90}, "hand-brake", {Key::H});
  handBrake.onPress.Bind(input, &CarInput::HandBrake, true);
  handBrake.onRelease.Bind(input, &CarInput::HandBrake, false);

  Button& gear = AddButton(controls, "Gear", {1, 0}, {-90, 300}, {90, 90}, "rounded", {Key::R});
  // Bound to the press alone: one press flips the gear and letting go does nothing.
  gear.onPress.Bind(input, &CarInput::ToggleReverse);
  SceneObject& indicator = AddWidget(gear.Object(), "Indicator", {0.5f, 0.5f}, {0, 0}, {70, 70});
  input.ReverseSprite_D = MakeSprite("gear D", "gear-d");
  input.ReverseSprite_R = MakeSprite("gear R", "gear-r");
  auto& gearImage = indicator.AddComponent<Image>();
  // The letter starts as D; CarInput holds both sprites and this image so that it can change the
  // letter.
  gearImage.sprite = input.ReverseSprite_D;
  gearImage.color = {0.15f, 0.17f, 0.22f, 1};  // dark letter on the light button
  input.ReverseTarget = gearImage;

  SceneObject& arrows = AddWidget(controls, "Arrows", {0, 0}, {180, 110}, {320, 160});
  Button& left =
      AddButton(arrows, "Left", {0, 0.5f}, {70, 0}, {130, 130}, "arrow-left", {Key::Left, Key::A});
  // The flag is the direction, true for left and false for right; both arrows share one release
  // call.
  left.onPress.Bind(input, &CarInput::Steer, true);
  left.onRelease.Bind(input, &CarInput::SteerRelease);
  Button& right = AddButton(arrows, "Right", {1, 0.5f}, {-70, 0}, {130, 130}, "arrow-right",
                            {Key::Right, Key::D});
  right.onPress.Bind(input, &CarInput::Steer, false);
  right.onRelease.Bind(input, &CarInput::SteerRelease);
  input.arrowControlls = arrows;

  SceneObject& wheelGroup = AddWidget(controls, "SteeringWheel", {0, 0}, {170, 170}, {280, 280});
  SceneObject& wheel = AddWidget(wheelGroup, "Wheel", {0.5f, 0.5f}, {0, 0}, {260, 260});
  wheel.AddComponent<Image>().sprite = MakeSprite("steering wheel", "wheel");
  input.SW = wheel.AddComponent<SteeringWheel>();
  // The arrows' keys and the stick turn the wheel while it is the scheme.
  wheel.AddComponent<SteeringKeys>();
  // Hidden at the start because it covers the same corner as the arrows. The whole group is
  // switched, so the wheel inside goes with it.
  wheelGroup.SetActive(false);
  input.steeringWheelControll = wheelGroup;

  // The slide-out bar of steering choices and the button that slides it: it
  // comes in from the left edge under the button and goes back out of sight.
  SceneObject& bar =
      AddPanel(controls, "SteerBar", {0, 1}, {-90, -200}, {150, 150}, {0.08f, 0.1f, 0.16f, 0.85f});
  auto& barMotion = bar.AddComponent<Animator>();
  input.SteerControllerBar = barMotion;
  const struct {
    const char* name;
    const char* text;
    void (CarInput::*operation)();
  } choices[] = {{"Arrows", "Arrows", &CarInput::SetButtonControls},
                 {"Wheel", "Wheel", &CarInput::SetSteerControls},
                 {"Tilt", "Tilt", &CarInput::SetTiltControls},
                 {"Calibrate", "Calibrate", &CarInput::ResetAxes}};
  // Table order is grid order: Arrows and Wheel on top, Tilt and Calibrate under them. The zero
  // centres are placeholders until PlaceSteerBar runs.
  for (const auto& c : choices) {
    Button& b = AddMenuButton(bar, c.name, {0.5f, 1}, {0, 0}, kChoiceSize, c.text);
    b.Object().FindChild("Text")->GetComponent<Label>()->fontSize = 22;
    b.onClick.Bind(input, c.operation);
  }
  Button& slide = AddButton(controls, "SteerSlide", {0, 1}, {60, -80}, {70, 70}, "arrow-down", {});
  slide.onPress.Bind(input, &CarInput::SteerControlerBtn);
  input.SteerControllerBtn = slide.Object().AddComponent<Animator>();
  // The button moves the bar, which is hidden while it is out of sight.
  auto& slideIn = slide.Object().AddComponent<UiSlide>();
  slideIn.animator = barMotion;
  slideIn.target = bar;
  slideIn.parameter = "in";
  // Has to follow the choices and the UiSlide: it counts the first and fills in the centres of the
  // second.
  PlaceSteerBar(controls, -80);

  Button& camera = AddButton(controls, "Camera", {1, 1}, {-180, -60}, {80, 80}, "camera", {Key::C});
  camera.onClick.Bind(cameras, &CameraManager::NextCam);

  // The level scene binds its pause menu to this button.
  AddButton(controls, "Pause", {1, 1}, {-70, -60}, {80, 80}, "pause", {Key::Escape});
  return controls;
}

}  // namespace ts
