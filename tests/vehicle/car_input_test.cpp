// The player's driving input on a real vehicle: schemes, pedals, gear, tilt
// and the debug line, through the real frame loop and Bullet.

#include "vehicle/car_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/device/device_services.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/animator.h"
#include "platform/render/light.h"
#include "platform/runtime/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/sound_manager.h"

namespace ts {
namespace {

// A level with flat ground, a car tagged "Player" and the driving controls.
class CarInputTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so it is emptied for the tests that count its lines.
  void SetUp() override { Log::Clear(); }

  // May be called more than once in a test: the level is registered and loaded anew and the
  // pointers below are set to the new objects, while `engine` and its stored preferences carry
  // over. Pointers kept from an earlier load must not be used.
  void Open(bool withVehicle = true) {
    engine.Scenes().Add("Level", [this, withVehicle](Scene& s) {
      SceneObject& ground = s.CreateObject("Ground");
      ground.SetTag("Floor");
      ground.SetLocalPosition({0, -0.5f, 0});
      ground.AddComponent<Collider>().size = {400, 1, 400};

      if (withVehicle) {
        SceneObject& car = s.CreateObject("Car");
        car.SetTag("Player");
        car.SetLocalPosition({0, 0.05f, 0});
        // This gives the car its VehicleController, so it has to come before the lookup on the
        // next line.
        BuildVehicleBody(car, VehicleTuning{});
        controller = car.GetComponent<VehicleController>();
        for (const char* side : {"RearLightL", "RearLightR"}) {
          Light& lamp = car.AddChild(side).AddComponent<Light>();
          // Starts at 0.5, which is neither the 0 nor the 1 that the pedals set, so a lamp that
          // was never written shows up in the checks.
          lamp.intensity = 0.5f;
          controller->rearLights.push_back(lamp);
        }
        controller->rearLightMaterial = MakeMaterial("rear lamps");
        alarm = &car.AddChild("ReverseAlarm").AddComponent<AudioSource>();
        alarm->clip = AudioClip::Silent("beep", 1);
        alarm->loop = true;
        // The alarm is silent at load and loops once started, so `IsPlaying` tells whether the
        // driving input has it on.
        alarm->playOnWake = false;
        controller->reverseAlarm = alarm;
      }

      SceneObject& sound = s.CreateObject("Sound");
      SoundManager& player = sound.AddComponent<SoundManager>();
      player.generalAudio = sound.AddComponent<AudioSource>();
      player.generalAudio->playOnWake = false;
      player.clickSound = AudioClip::Silent("click", 0.1f);

      SceneObject& canvas = s.CreateObject("Canvas");
      input = &canvas.AddComponent<CarInput>();
      input->arrowControlls = canvas.AddChild("Arrows");
      input->steeringWheelControll = canvas.AddChild("WheelGroup");
      // The wheel component sits on the group object itself, so hiding the group for another
      // scheme hides the wheel with it.
      input->SW = input->steeringWheelControll->AddComponent<SteeringWheel>();
      input->NormalBreak = canvas.AddChild("Brake");
      input->TiltBreak = canvas.AddChild("TiltBrake");
      input->ReverseTarget = canvas.AddChild("Gear").AddComponent<Image>();
      input->ReverseSprite_D = MakeSprite("drive", "gear-d");
      input->ReverseSprite_R = MakeSprite("reverse", "gear-r");
      input->SteerControllerBtn = canvas.AddChild("SlideButton").AddComponent<Animator>();
      input->SteerControllerBar = canvas.AddChild("SlideBar").AddComponent<Animator>();
    });
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
  }

  // Past the start routine: the vehicle has been found.
  void OpenAndFind() {
    Open();
    engine.RunSeconds(0.4);
    // A failed ASSERT here leaves only this helper, not the test that called it; the same goes for
    // the one in `Open`.
    ASSERT_TRUE(input->started);
  }

  // Compared field by field and exactly, in the order throttle, foot brake, hand brake, reverse. A
  // whole-state comparison also catches a pedal that changes a value it should leave alone.
  struct Pedals {
    float throttle, brake, handBrake;
    bool reverse;
    friend bool operator==(const Pedals&, const Pedals&) = default;
  };
  Pedals Values() const {
    return {input->ThrottleInput, input->BrakeInput, input->HandBrakeInput, input->isReverseTemp};
  }
  // 0 is the left lamp and 1 the right, in the order `Open` adds them.
  float RearLight(int i) const { return controller->rearLights[i]->intensity; }
  float LampMaterial() const { return controller->rearLightMaterial->GetFloat("_Intensity"); }

  Engine engine;
  CarInput* input = nullptr;
  VehicleController* controller = nullptr;
  AudioSource* alarm = nullptr;
};

TEST_F(CarInputTest, StoredSchemeChoosesSteeringAndControls) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    int type;
    bool arrows, wheel, brake, tiltBrake;
  };
  // The scene shows all four groups, so an untouched layout stays all shown.
  const Case cases[] = {
      {"arrows", 0, 0, true, false, true, false},
      {"wheel", 1, 1, false, true, true, false},
      {"tilt", 2, 2, false, false, false, true},
      {"unknown", 3, 0, true, true, true, true},
  };
  // All the cases run on one engine, so each writes its own stored value before loading the level
  // again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.Prefs().SetInt("Controll", *c.stored);
    Open();
    // 7 is no scheme, so a 0 read afterwards was written by the start routine and is not merely
    // the field's initial value.
    input->controllType = 7;
    engine.RunSeconds(0.05);
    EXPECT_EQ(input->controllType, c.type);
    EXPECT_EQ(input->arrowControlls->ActiveSelf(), c.arrows);
    EXPECT_EQ(input->steeringWheelControll->ActiveSelf(), c.wheel);
    EXPECT_EQ(input->NormalBreak->ActiveSelf(), c.brake);
    EXPECT_EQ(input->TiltBreak->ActiveSelf(), c.tiltBrake);
    // Reading the scheme must not correct the store: even the unknown 3 stays there, though the
    // type in use becomes 0.
    EXPECT_EQ(engine.Prefs().GetInt("Controll"), *c.stored);
  }
}

// A missing key and an unknown value both give type 0, but they differ in layout: here the arrows
// layout is applied and the wheel hidden, while a stored 3 leaves all the groups as the scene has
// them.
TEST_F(CarInputTest, MissingKeyReadsAsArrowsAndIsNotWritten) {
  Open();
  engine.RunSeconds(0.05);
  EXPECT_EQ(input->controllType, 0);
  EXPECT_TRUE(input->arrowControlls->ActiveSelf());
  EXPECT_FALSE(input->steeringWheelControll->ActiveSelf());
  EXPECT_FALSE(engine.Prefs().HasKey("Controll"));
}

TEST_F(CarInputTest, SchemeChosenByTheMenusBeforeTheRoutineReadsItWins) {
  engine.Prefs().SetInt("Controll", 2);
  Open();
  // The menu call stores 1 over the 2 straight away, before the routine's short wait is over, so
  // the routine then reads the new choice instead of undoing it.
  input->SetSteerControls();
  engine.RunSeconds(0.05);
  EXPECT_EQ(engine.Prefs().GetInt("Controll"), 1);
  EXPECT_EQ(input->controllType, 1);
  EXPECT_TRUE(input->steeringWheelControll->ActiveSelf());
}

TEST_F(CarInputTest, StoredSchemeIsReadOnlyAfterThreeHundredthsOfASecond) {
  engine.Prefs().SetInt("Controll", 2);
  Open();
  // The marker value shows when the routine writes: it is still 7 after the second frame and
  // becomes 1, not the earlier 2, once the wait is over.
  input->controllType = 7;
  engine.Frame();  // the routine begins here
  // A choice stored in the first moments of the level is the one that counts.
  engine.Prefs().SetInt("Controll", 1);
  engine.Frame();
  EXPECT_EQ(input->controllType, 7);
  engine.RunSeconds(0.03);
  EXPECT_EQ(input->controllType, 1);
  EXPECT_TRUE(input->steeringWheelControll->ActiveSelf());
  EXPECT_FALSE(input->TiltBreak->ActiveSelf());
}

// `instance` is a static handle that outlives the scene. Loading another scene destroys the
// component, after which the handle must test as empty rather than point at the old object.
TEST_F(CarInputTest, InstanceIsSetAtWakeAndReadsEmptyOnceTheSceneIsGone) {
  Open();
  EXPECT_EQ(CarInput::instance.Get(), input);
  engine.Scenes().Add("Empty", [](Scene&) {});
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  EXPECT_FALSE(CarInput::instance);
}

TEST_F(CarInputTest, NothingReachesTheVehicleBeforeItIsFound) {
  Open();
  // The press is kept in the input's own fields while there is no vehicle to hand it to. The
  // search ends between 0.3 and 0.35 seconds, and the next frame passes on the held 1 without a
  // second press.
  input->Throttle();
  engine.RunSeconds(0.3);
  EXPECT_FALSE(input->started);
  EXPECT_EQ(controller->Throttle(), 0);
  engine.RunSeconds(0.05);
  EXPECT_TRUE(input->started);
  EXPECT_EQ(input->carController.Get(), controller);
  EXPECT_EQ(input->reverseAlarm.Get(), alarm);
  engine.Frame();
  EXPECT_EQ(controller->Throttle(), 1);
}

TEST_F(CarInputTest, LevelWithoutAVehicleDrivesNothingAndSaysSo) {
  Open(false);
  engine.RunSeconds(0.5);
  EXPECT_FALSE(input->started);
  // The absence is reported once, not on every frame of the half second.
  EXPECT_EQ(Log::Count("CarInput: no vehicle tagged Player with a vehicle controller"), 1u);
  // Pedals still work without lamps to light.
  input->Throttle();
  input->ThrottleRalease();
  EXPECT_EQ(input->HandBrakeInput, 1);
}

// Follows one long sequence in which each step starts from the state the last one left, so the
// order of the calls matters. Between them the steps cover forward, a gear change under load,
// reverse, the brake pedal and the hand brake.
TEST_F(CarInputTest, AcceleratorBrakeAndGearSequences) {
  OpenAndFind();
  using P = Pedals;
  // Before the first release the hand brake is off.
  EXPECT_EQ(Values(), (P{0, 0, 0, false}));

  input->Throttle();
  EXPECT_EQ(Values(), (P{1, 0, 0, false}));
  EXPECT_EQ(RearLight(0), 0);
  EXPECT_EQ(RearLight(1), 0);
  EXPECT_FLOAT_EQ(LampMaterial(), 0.1f);

  // Changing gear while the accelerator is held changes nothing yet.
  input->ToggleReverse();
  EXPECT_EQ(Values(), (P{1, 0, 0, false}));
  EXPECT_FALSE(alarm->IsPlaying());

  input->ThrottleRalease();
  // Letting go of the accelerator puts the hand brake on, which also lights both rear lamps and
  // raises the lamp material from 0.1 to 0.4343.
  EXPECT_EQ(Values(), (P{0, 0, 1, false}));
  EXPECT_EQ(RearLight(0), 1);
  EXPECT_EQ(RearLight(1), 1);
  EXPECT_FLOAT_EQ(LampMaterial(), 0.4343f);

  // In reverse the accelerator drives the foot brake backwards.
  input->Throttle();
  EXPECT_EQ(Values(), (P{0, -1, 0, true}));
  EXPECT_TRUE(alarm->IsPlaying());
  input->ThrottleRalease();
  EXPECT_EQ(Values(), (P{0, 0, 1, false}));
  EXPECT_FALSE(alarm->IsPlaying());

  // The brake pedal works the hand brake; letting it go rolls free.
  input->Brake(true);
  EXPECT_EQ(input->HandBrakeInput, 1);
  input->Brake(false);
  EXPECT_EQ(input->HandBrakeInput, 0);
  EXPECT_EQ(RearLight(0), 0);
  EXPECT_FLOAT_EQ(LampMaterial(), 0.1f);

  input->HandBrake(true);
  EXPECT_EQ(Values(), (P{0, 0, 1, false}));
  input->HandBrake(false);
  EXPECT_EQ(Values(), (P{0, 0, 0, false}));
  EXPECT_EQ(RearLight(0), 0);
}

TEST_F(CarInputTest, EveryFrameHandsTheFiveValuesOnInTheirOrder) {
  OpenAndFind();
  // Distinct values, so a swapped pair shows.
  input->SteerInput = -0.5f;
  input->ThrottleInput = 0.75f;
  input->BrakeInput = -0.25f;
  input->HandBrakeInput = 0.5f;
  input->isReverseTemp = true;
  engine.Frame();
  EXPECT_EQ(controller->Steering(), -0.5f);
  EXPECT_EQ(controller->Throttle(), 0.75f);
  EXPECT_EQ(controller->FootBrake(), -0.25f);
  EXPECT_EQ(controller->HandBrake(), 0.5f);
  EXPECT_TRUE(controller->Reversing());
}

TEST_F(CarInputTest, AcceleratorPressedAgainInReverseKeepsThrottleAndStartsTheAlarmOnce) {
  OpenAndFind();
  auto alarmStarts = [&] {
    size_t starts = 0;
    // One-shot sounds are left out, so only real starts of the looping source are counted.
    for (auto& r : engine.Audio().History()) starts += r.clip == "beep" && !r.oneShot;
    return starts;
  };
  input->Throttle();
  input->ToggleReverse();
  // Pressed again without a release in between: the forward throttle stays.
  input->Throttle();
  // Reverse sets the foot brake to -1 but does not clear the throttle; only a release does that.
  // So both are non-zero here: 1 and -1.
  EXPECT_EQ(Values(), (Pedals{1, -1, 0, true}));
  engine.Frame();
  // A further press while the alarm is sounding must leave it running; starting it again would add
  // a second entry to the history.
  input->Throttle();
  EXPECT_TRUE(alarm->IsPlaying());
  EXPECT_EQ(alarmStarts(), 1u);
}

// The counterpart of the test above: the release clears the throttle before the gear change, so
// reverse gives 0 and -1 instead of 1 and -1.
TEST_F(CarInputTest, ReverseAfterAForwardReleaseKeepsThrottleAtZero) {
  OpenAndFind();
  input->Throttle();
  input->ThrottleRalease();
  input->ToggleReverse();
  input->Throttle();
  EXPECT_EQ(input->ThrottleInput, 0);
  EXPECT_EQ(input->BrakeInput, -1);
}

TEST_F(CarInputTest, GearButtonClicksAndShowsTheGear) {
  OpenAndFind();
  size_t clicks = 0;
  auto countClicks = [&] {
    // Each call goes through the whole history again, so the count starts from zero every time.
    clicks = 0;
    for (auto& r : engine.Audio().History()) clicks += r.clip == "click";
    return clicks;
  };
  input->ToggleReverse();
  EXPECT_TRUE(input->ReverseGear);
  EXPECT_EQ(input->ReverseTarget->sprite, input->ReverseSprite_R);
  input->ToggleReverse();
  EXPECT_FALSE(input->ReverseGear);
  EXPECT_EQ(input->ReverseTarget->sprite, input->ReverseSprite_D);
  EXPECT_EQ(countClicks(), 2u);
}

TEST_F(CarInputTest, VehicleDrivesForwardsAndBackwards) {
  OpenAndFind();
  input->Throttle();
  engine.RunSeconds(2);
  EXPECT_GT(controller->SpeedKmh(), 3);
  // The car is not turned when it is placed, so driving forwards moves it along +z.
  EXPECT_GT(controller->Object().WorldPosition().z, 0.5f);
  input->ThrottleRalease();
  // The release has put the hand brake on, so the car comes nearly to a stop before reverse is
  // tried.
  engine.RunSeconds(3);
  EXPECT_NEAR(controller->SpeedKmh(), 0, 1);
  input->ToggleReverse();
  input->Throttle();
  engine.RunSeconds(2);
  // The speed is signed, and negative means rolling backwards.
  EXPECT_LT(controller->SpeedKmh(), -2);
  EXPECT_TRUE(controller->Reversing());
}

TEST_F(CarInputTest, ArrowsSteerInButtonSchemeAndAreOverwrittenOtherwise) {
  OpenAndFind();
  // `true` steers left and gives -1; `false` steers right and gives 1. Letting go returns the
  // steering to 0.
  input->Steer(true);
  engine.Frame();
  EXPECT_EQ(controller->Steering(), -1);
  input->SteerRelease();
  engine.Frame();
  EXPECT_EQ(controller->Steering(), 0);
  input->Steer(false);
  EXPECT_EQ(input->SteerInput, 1);

  input->SetSteerControls();
  // The pointer goes down straight above the wheel's centre and is dragged to its right, a turn of
  // 90 degrees. The wheel's full turn is 450, so the steering is 90 / 450 = 0.2.
  ASSERT_TRUE(input->SW->PointerDown(input->SW->Centre() + Vec2{0, 100}));
  input->SW->PointerDrag(input->SW->Centre() + Vec2{100, 0});  // a quarter turn right
  engine.Frame();
  EXPECT_NEAR(input->SteerInput, 90.0f / 450, 1e-4);
  // The arrow sets -1 for a moment, but in the wheel scheme the next frame writes the wheel's 0.2
  // over it.
  input->Steer(true);
  engine.Frame();
  EXPECT_NEAR(input->SteerInput, 90.0f / 450, 1e-4);

  input->SetTiltControls();
  engine.Frame();
  // In the tilt scheme the steering is a plain copy of the filtered axis, hence the exact
  // comparison.
  EXPECT_EQ(input->SteerInput, input->GetAxisH);
}

TEST_F(CarInputTest, TiltSteersFromTheCalibratedAngle) {
  OpenAndFind();
  input->SetTiltControls();
  engine.Device().SetAcceleration({0.3f, 0, -0.95f});
  // Takes the present reading, x = 0.3, as neutral and clears the filter. With the device held
  // still the offset is 0, so the steering stays at 0 although the device is tilted.
  input->ResetAxes();
  EXPECT_EQ(input->curAc, Vec3{});
  engine.RunSeconds(2);
  EXPECT_NEAR(input->SteerInput, 0, 1e-5);
  EXPECT_NEAR(controller->Steering(), 0, 1e-5);

  // 0.05 past neutral is half steering once the filter has caught up; one
  // frame moves a thirtieth of the way.
  engine.Device().SetAcceleration({0.35f, 0, -0.95f});
  engine.Frame();
  EXPECT_NEAR(input->curAc.x, 0.05f / 30, 1e-4);
  engine.RunSeconds(5);
  EXPECT_NEAR(input->GetAxisH, 0.5f, 1e-3);
  EXPECT_NEAR(input->SteerInput, 0.5f, 1e-3);
  // Now 0.8 from neutral on the other side, sixteen times the offset that gave half steering, so
  // the result is held at the limit of exactly -1.
  engine.Device().SetAcceleration({-0.5f, 0, -0.95f});
  engine.RunSeconds(5);
  EXPECT_EQ(input->SteerInput, -1);
}

TEST_F(CarInputTest, TiltIsFilteredInEverySchemeSoSwitchingToItSteersAtOnce) {
  for (bool wheel : {false, true}) {
    SCOPED_TRACE(wheel ? "wheel" : "arrows");
    OpenAndFind();
    if (wheel)
      input->SetSteerControls();
    else
      input->SetButtonControls();
    engine.Device().SetAcceleration({0.05f, 0, -1});
    // Long enough for the filter to settle at 0.5 while the other scheme keeps the steering at 0.
    // After the switch a single frame is enough, because the filter does not start over.
    engine.RunSeconds(5);
    EXPECT_NEAR(input->GetAxisH, 0.5f, 1e-3);
    EXPECT_EQ(input->SteerInput, 0);
    input->SetTiltControls();
    engine.Frame();
    EXPECT_NEAR(input->SteerInput, 0.5f, 1e-3);
    // The device belongs to the engine and outlasts the level, so without this the second pass
    // would load its level with the 0.05 tilt still on.
    engine.Device().SetAcceleration({});
  }
}

TEST_F(CarInputTest, TiltHoldsStillWhileThePauseIsOn) {
  OpenAndFind();
  input->SetTiltControls();
  engine.Device().SetAcceleration({0.04f, 0, -1});
  // Short enough that the filter has only begun to follow the tilt; the ASSERT makes sure there is
  // a value above 0 to hold.
  engine.RunSeconds(0.3);
  float held = input->GetAxisH;
  ASSERT_GT(held, 0);
  engine.Time().SetScale(0);
  // A strong tilt the other way: if the filter ran on during the pause, the axis would move
  // visibly. Once time runs again it must start to fall from the held value.
  engine.Device().SetAcceleration({-0.4f, 0, -1});
  engine.RunSeconds(1);
  EXPECT_EQ(input->GetAxisH, held);
  engine.Time().SetScale(1);
  engine.RunSeconds(0.2);
  EXPECT_LT(input->GetAxisH, held);
}

TEST_F(CarInputTest, HoldingEShowsTheValuesOncePerFrame) {
  OpenAndFind();
  input->Steer(true);
  input->Throttle();
  engine.Input().Press(Key::E);
  // Three frames with the key down give three lines, and the two frames after the release add
  // none. Nothing but the key changes between them, so all three lines are the same text.
  engine.RunFrames(3);
  engine.Input().Release(Key::E);
  engine.RunFrames(2);
  EXPECT_EQ(
      Log::Count(
          "SteerInput: -1 ThrottleInput : 1BrakeInput: 0 HandBrakeInput : 0 isReverseTemp : False"),
      3u);

  // The release clears the throttle and the reverse press takes the hand brake off again, which
  // gives the 0, -1 and 0 in the line expected below.
  input->ThrottleRalease();
  input->ToggleReverse();
  input->Throttle();
  input->SteerInput = 0.5f;
  engine.Input().Press(Key::E);
  engine.Frame();
  EXPECT_EQ(
      Log::Lines().back(),
      "SteerInput: 0.5 ThrottleInput : 0BrakeInput: -1 HandBrakeInput : 0 isReverseTemp : True");
}

TEST_F(CarInputTest, SlideButtonMovesBarAndButtonInAndOut) {
  OpenAndFind();
  // Each press sets both flags on both animators, so "in" and "out" are always opposites. The
  // second press swaps them; a flag left on from the first would fail the checks.
  input->SteerControlerBtn();
  for (Animator* a : {input->SteerControllerBar.Get(), input->SteerControllerBtn.Get()}) {
    EXPECT_TRUE(a->GetBool("in"));
    EXPECT_FALSE(a->GetBool("out"));
  }
  input->SteerControlerBtn();
  for (Animator* a : {input->SteerControllerBar.Get(), input->SteerControllerBtn.Get()}) {
    EXPECT_FALSE(a->GetBool("in"));
    EXPECT_TRUE(a->GetBool("out"));
  }
}

}  // namespace
}  // namespace ts
