// The jeep level's parking place: six marker colliders of the vehicle, a bar
// that fills per frame, and the win.

#include "level/parking_m.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "front_end/ui.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

// Stands in for the physics reports: runs `step` in every physics step.
class MarkerFeeder : public Component {
 public:
  TS_COMPONENT(MarkerFeeder)
  std::function<void()> step;
  void OnFixedStep() override {
    // With an empty step no marker is reported, so setting it to nullptr silences the feeder
    // without removing it.
    if (step) step();
  }
};

class ParkingMTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    // The fixture's pointers are filled inside this builder, so they stay null until the scene is
    // loaded below.
    engine.Scenes().Add("GamePlay", [this](Scene& s) {
      SceneObject& placeMark = s.CreateObject("ParkPlace");
      placeMark.SetTag("ParkPlace");
      marking = &placeMark.AddComponent<MeshRenderer>();
      SceneObject& placeZone = s.CreateObject("Place");
      placeZone.AddComponent<Collider>().isTrigger = true;
      place = &placeZone.AddComponent<ParkingM>();
      SceneObject& ui = s.CreateObject("Canvas");
      SceneObject& bar = ui.AddChild("Bar");
      // The bar and the success window start hidden, so a test that finds one active knows the
      // parking place opened it.
      bar.SetActive(false);
      place->canvas = bar;
      fill = &bar.AddChild("Fill").AddComponent<Image>();
      place->loadingImage = *fill;
      SceneObject& success = ui.AddChild("Success");
      success.SetActive(false);
      place->Success = success;
      SceneObject& jeep = s.CreateObject("Jeep");
      jeep.SetTag("Player");
      // The order fixes the indexes used below: 0 to 3 are the corners, 4 is tFront and 5 is
      // tBack.
      for (const char* tag : {"t0", "t1", "t2", "t3", "tFront", "tBack"}) {
        SceneObject& m = jeep.AddChild(tag);
        m.SetTag(tag);
        Collider& c = m.AddComponent<Collider>();
        c.isTrigger = true;
        c.size = {0.2f, 0.2f, 0.2f};
        markers.push_back(&c);
      }
      feeder = &s.CreateObject("Feeder").AddComponent<MarkerFeeder>();
      SceneObject& controls = ui.AddChild("Controls");
      s.CreateObject("UI").AddComponent<UI>().Controls = controls;
    });
    engine.LoadSceneNow("GamePlay");
    engine.Frame();
  }
  // Replaces the feeder's step with one that reports the markers as staying, leaving out the index
  // in `except`. The default -1 matches no index, so all six are reported. Both values are
  // captured by copy because the step runs long after this call has returned.
  void StayAll(int except = -1) {
    feeder->step = [this, except] {
      for (int i = 0; i < 6; ++i)
        if (i != except) place->OnTriggerStay(*markers[i]);
    };
  }
  Engine engine;
  ParkingM* place = nullptr;
  MeshRenderer* marking = nullptr;
  Image* fill = nullptr;
  std::vector<Collider*> markers;
  MarkerFeeder* feeder = nullptr;
};

TEST_F(ParkingMTest, SixMarkersInsideForFourSecondsWinTheLevel) {
  engine.Prefs().SetInt("1Level", 6);
  StayAll();
  engine.RunSeconds(1);
  EXPECT_EQ(marking->material->color, Color::Green());
  EXPECT_TRUE(place->canvas->ActiveSelf());
  // The checks close in on the four seconds from both sides: 1 + 2.9 = 3.9 s is still too early,
  // and 0.2 s more makes 4.1 s.
  engine.RunSeconds(2.9);
  EXPECT_FALSE(place->Success->ActiveSelf());
  engine.RunSeconds(0.2);
  EXPECT_TRUE(place->Success->ActiveSelf());
  EXPECT_FALSE(place->canvas->ActiveSelf());
  EXPECT_FALSE(UI::instance->Controls->ActiveSelf());
  // The pointer is the stored level plus one, here 6 + 1.
  EXPECT_EQ(engine.Prefs().GetInt("1LevelPointer"), 7);
  EXPECT_TRUE(Log::Contains("6level Value"));
  EXPECT_FLOAT_EQ(engine.Time().Scale(), 0);
  // The win leaves the flags mixed: t1, t2 and t3 are cleared while the other three stay set.
  EXPECT_FALSE(place->t1 || place->t2 || place->t3);
  EXPECT_TRUE(place->t0 && place->tFront && place->tBack);
  // Won once: later frames change nothing, even with the clock running again.
  engine.Prefs().SetInt("1Level", 9);
  // The win left the scale at 0, so the clock has to be started again for the next five seconds to
  // count. A second win would store 10, from the 9 just written.
  engine.Time().SetScale(1);
  engine.RunSeconds(5);
  EXPECT_EQ(engine.Prefs().GetInt("1LevelPointer"), 7);
}

TEST_F(ParkingMTest, AMissingLevelKeyOpensLevelOne) {
  StayAll();
  engine.RunSeconds(4.1);
  // A missing 1Level counts as 0, so the win stores 0 + 1.
  EXPECT_EQ(engine.Prefs().GetInt("1LevelPointer"), 1);
}

TEST_F(ParkingMTest, AMarkerLeavingRestartsTheBar) {
  StayAll();
  engine.RunSeconds(3);
  // The bar must be well filled first, or the zero after the leave report would prove nothing.
  ASSERT_GT(place->Amount(), 70);
  // The reports stop before the marker leaves, so no later stay report can set its flag again.
  feeder->step = nullptr;
  place->OnTriggerLeave(*markers[4]);
  EXPECT_FALSE(place->tFront);
  EXPECT_FLOAT_EQ(place->Amount(), 0);
  EXPECT_FALSE(place->canvas->ActiveSelf());
  EXPECT_EQ(marking->material->color, Color::White());
  StayAll(4);  // the front marker stays out
  // Five markers out of six do not fill the bar at all, however long they stay.
  engine.RunSeconds(2);
  EXPECT_FLOAT_EQ(place->Amount(), 0);
  StayAll();
  // The three seconds from before the leave are lost: the win needs the full four again, so 3.9 s
  // is still short.
  engine.RunSeconds(3.9);
  EXPECT_FALSE(place->Success->ActiveSelf());
  engine.RunSeconds(0.2);
  EXPECT_TRUE(place->Success->ActiveSelf());
}

TEST_F(ParkingMTest, OtherCollidersSetNoFlag) {
  SceneObject& cone = engine.ActiveScene().CreateObject("Cone");
  cone.SetTag("Cones");
  Collider& c = cone.AddComponent<Collider>();
  // The report is made directly, without a frame, so the flags show the effect of this one call.
  place->OnTriggerStay(c);
  EXPECT_FALSE(place->t0 || place->t1 || place->t2 || place->t3 || place->tFront || place->tBack);
}

}  // namespace
}  // namespace ts
