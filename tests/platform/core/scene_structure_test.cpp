// Changing the scene's structure from inside every hook: creating, spawning,
// destroying, re-parenting, showing and hiding. A small test component makes
// one change from one hook; every object's hooks must still come in their
// order, the objects beside it must still wake, and the change must land when
// the rules in component.h say. Run under the sanitizers, these also show that
// no walk reads freed memory.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

std::vector<std::string> events;

void Record(const Component& c, const char* what) {
  events.push_back(c.Object().Name() + ":" + what);
}

class Recorder : public Component {
 public:
  TS_COMPONENT(Recorder)
  void OnWake() override { Record(*this, "wake"); }
  void OnEnable() override { Record(*this, "enable"); }
  void OnStart() override { Record(*this, "start"); }
  void OnFrame() override { Record(*this, "frame"); }
  void OnDisable() override { Record(*this, "disable"); }
  void OnDestroy() override { Record(*this, "destroy"); }
};

// Every object's hooks in the order the lifecycle allows: wake once, enable
// and disable in turn, start once while enabled, frames only when started and
// enabled, destroy once after its disable, nothing after it. After an unload,
// everything that woke has been destroyed.
std::vector<std::string> OrderFaults(bool unloaded) {
  struct State {
    bool woken = false, live = false, started = false, destroyed = false;
  };
  std::map<std::string, State> states;
  std::vector<std::string> faults;
  for (const std::string& e : events) {
    const size_t colon = e.rfind(':');
    const std::string name = e.substr(0, colon), what = e.substr(colon + 1);
    State& s = states[name];
    bool ok = !s.destroyed;
    if (what == "wake") {
      ok = ok && !s.woken;
      s.woken = true;
    } else if (what == "enable") {
      ok = ok && s.woken && !s.live;
      s.live = true;
    } else if (what == "start") {
      ok = ok && s.live && !s.started;
      s.started = true;
    } else if (what == "frame") {
      ok = ok && s.live && s.started;
    } else if (what == "disable") {
      ok = ok && s.live;
      s.live = false;
    } else if (what == "destroy") {
      ok = ok && s.woken && !s.live;
      s.destroyed = true;
    }
    if (!ok) faults.push_back(e + " out of order");
  }
  if (unloaded)
    for (auto& [name, s] : states)
      if (s.woken && !s.destroyed) faults.push_back(name + " woke but was never destroyed");
  return faults;
}

enum class Hook {
  Wake,
  Enable,
  Start,
  FixedStep,
  Frame,
  TriggerEnter,
  TriggerStay,
  TriggerLeave,
  Contact,
  Disable,
  Destroy,
  UnloadDisable,
  UnloadDestroy,
};
enum class Change { Create, Spawn, Destroy, Reparent, Show, Hide };

const char* NameOf(Hook h) {
  const char* names[] = {"Wake",         "Enable",        "Start",        "FixedStep", "Frame",
                         "TriggerEnter", "TriggerStay",   "TriggerLeave", "Contact",   "Disable",
                         "Destroy",      "UnloadDisable", "UnloadDestroy"};
  return names[static_cast<int>(h)];
}
const char* NameOf(Change c) {
  const char* names[] = {"Create", "Spawn", "Destroy", "Reparent", "Show", "Hide"};
  return names[static_cast<int>(c)];
}

bool Unloading(Hook h) { return h == Hook::UnloadDisable || h == Hook::UnloadDestroy; }
// Hooks the scene calls while it walks its objects: a re-parent asked for in
// them waits for the walk to end.
bool InWalk(Hook h) {
  return h == Hook::Wake || h == Hook::Enable || h == Hook::Disable || h == Hook::Destroy;
}
// Whether the changing component's own object is still live in the hook.
bool OwnObjectLive(Hook h) { return !Unloading(h) && h != Hook::Disable && h != Hook::Destroy; }

struct Outcome {
  int changes = 0;
  bool rootWoke = false;     // what was created, spawned or shown woke inside the call
  bool childWoke = false;    // the object created below the changing one
  bool movedAtOnce = false;  // the re-parent showed right after SetParent
};
Outcome outcome;

// Sits on a falling ball: it starts inside a trigger zone, falls out of it and
// lands on the floor, so it gets every hook there is.
class Changer : public Component {
 public:
  TS_COMPONENT(Changer)
  Hook hook = Hook::Wake;
  Change change = Change::Create;
  Prefab prefab;

  void OnWake() override { At(Hook::Wake, "wake"); }
  void OnEnable() override { At(Hook::Enable, "enable"); }
  void OnStart() override { At(Hook::Start, "start"); }
  void OnFixedStep() override { At(Hook::FixedStep, nullptr); }
  void OnFrame() override { At(Hook::Frame, "frame"); }
  void OnTriggerEnter(Collider&) override { At(Hook::TriggerEnter, nullptr); }
  void OnTriggerStay(Collider&) override { At(Hook::TriggerStay, nullptr); }
  void OnTriggerLeave(Collider&) override { At(Hook::TriggerLeave, nullptr); }
  void OnContact(const Contact&) override { At(Hook::Contact, nullptr); }
  void OnDisable() override {
    At(GetScene().Unloading() ? Hook::UnloadDisable : Hook::Disable, "disable");
  }
  void OnDestroy() override {
    At(GetScene().Unloading() ? Hook::UnloadDestroy : Hook::Destroy, "destroy");
  }

 private:
  void At(Hook h, const char* lifecycle) {
    if (lifecycle) Record(*this, lifecycle);
    if (h != hook || outcome.changes > 0) return;
    ++outcome.changes;
    Scene& s = GetScene();
    switch (change) {
      case Change::Create: {
        Recorder& root = s.CreateObject("Created").AddComponent<Recorder>();
        // Enough roots that the list of roots has to grow.
        for (int i = 0; i < 16; ++i) s.CreateObject("More");
        Recorder& child = Object().AddChild("Made").AddComponent<Recorder>();
        outcome.rootWoke = root.Woken();
        outcome.childWoke = child.Woken();
        break;
      }
      case Change::Spawn: {
        SceneObject& copy = Spawn(prefab, {0, 5, 0}, Quat{});
        outcome.rootWoke = copy.FindChild("Part")->GetComponent<Recorder>()->Woken();
        break;
      }
      case Change::Destroy:
        Destroy(*s.FindPath("/Target"));
        break;
      case Change::Reparent: {
        SceneObject* home = s.FindPath("/Home");
        Object().SetParent(home);
        outcome.movedAtOnce = Object().Parent() == home;
        break;
      }
      case Change::Show: {
        SceneObject* hidden = s.FindPath("/Hidden");
        hidden->SetActive(true);
        outcome.rootWoke = hidden->GetComponent<Recorder>()->Woken();
        break;
      }
      case Change::Hide:
        s.FindPath("/Target")->SetActive(false);
        break;
    }
  }
};

void BuildStage(Scene& s, Hook hook, Change change) {
  SceneObject& group = s.CreateObject("Group");
  SceneObject& ball = group.AddChild("Ball");
  ball.SetLocalPosition({0, 1, 0});
  ball.AddComponent<RigidBody>();
  Collider& shape = ball.AddComponent<Collider>();
  shape.shape = ColliderShape::Sphere;
  shape.size = {0.5f, 0.5f, 0.5f};
  Changer& changer = ball.AddComponent<Changer>();
  changer.hook = hook;
  changer.change = change;
  changer.prefab =
      Prefab("Spawned", [](SceneObject& root) { root.AddChild("Part").AddComponent<Recorder>(); });
  // After the ball in its parent's list: the walk that wakes the ball must
  // still reach it when the ball moves away.
  group.AddChild("Sibling").AddComponent<Recorder>();

  SceneObject& hidden = s.CreateObject("Hidden");
  hidden.AddComponent<Recorder>();
  hidden.SetActive(false);
  SceneObject& target = s.CreateObject("Target");
  target.AddComponent<Recorder>();
  target.AddChild("TargetChild").AddComponent<Recorder>();
  s.CreateObject("Home");

  SceneObject& zone = s.CreateObject("Zone");
  zone.SetLocalPosition({0, 1, 0});
  Collider& trigger = zone.AddComponent<Collider>();
  trigger.size = {2, 2, 2};
  trigger.isTrigger = true;
  SceneObject& floor = s.CreateObject("Floor");
  floor.SetLocalPosition({0, -3.5f, 0});
  floor.AddComponent<Collider>().size = {10, 1, 10};
}

class StructureFromHooks : public ::testing::TestWithParam<std::tuple<Hook, Change>> {
 protected:
  void SetUp() override {
    events.clear();
    outcome = {};
    // Plain copies: older compilers cannot capture structured bindings.
    auto hook = std::get<0>(GetParam());
    auto change = std::get<1>(GetParam());
    engine.Scenes().Add("Stage", [hook, change](Scene& s) { BuildStage(s, hook, change); });
    engine.Scenes().Add("Empty", [](Scene&) {});
  }
  SceneObject* At(const char* path) { return engine.ActiveScene().FindPath(path); }
  bool Saw(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  Engine engine;
};

TEST_P(StructureFromHooks, ChangeLandsAndEveryHookKeepsItsOrder) {
  const auto [hook, change] = GetParam();
  ASSERT_TRUE(engine.LoadSceneNow("Stage"));
  // 1.5 s: the ball leaves the zone after about 0.5 s and lands after 0.9 s.
  engine.RunFrames(90);
  SceneObject* ball = engine.ActiveScene().Find("Ball");  // wherever it went
  ASSERT_NE(ball, nullptr);
  if (hook == Hook::Disable) ball->SetActive(false);
  if (hook == Hook::Destroy) engine.ActiveScene().Destroy(*ball);
  engine.Frame();

  if (!Unloading(hook)) {
    ASSERT_EQ(outcome.changes, 1) << "the hook never came";
    EXPECT_TRUE(Saw("Sibling:wake") && Saw("Sibling:start") && Saw("Sibling:frame"));
    switch (change) {
      case Change::Create:
        EXPECT_NE(At("/Created"), nullptr);
        EXPECT_TRUE(outcome.rootWoke);
        EXPECT_EQ(outcome.childWoke, OwnObjectLive(hook));
        break;
      case Change::Spawn:
        EXPECT_NE(At("/Spawned/Part"), nullptr);
        EXPECT_TRUE(outcome.rootWoke) << "a spawned copy wakes inside Spawn";
        break;
      case Change::Destroy:
        EXPECT_EQ(At("/Target"), nullptr);
        EXPECT_TRUE(Saw("TargetChild:destroy"));
        break;
      case Change::Reparent:
        EXPECT_EQ(outcome.movedAtOnce, !InWalk(hook));
        if (hook == Hook::Destroy) {
          EXPECT_TRUE(At("/Home")->Children().empty()) << "a destroyed object stays destroyed";
        } else {
          EXPECT_NE(At("/Home/Ball"), nullptr);
          EXPECT_EQ(At("/Group/Ball"), nullptr);
        }
        break;
      case Change::Show:
        EXPECT_TRUE(At("/Hidden")->ActiveInHierarchy());
        EXPECT_TRUE(outcome.rootWoke) << "a shown object wakes inside SetActive";
        break;
      case Change::Hide:
        EXPECT_FALSE(At("/Target")->ActiveInHierarchy());
        break;
    }
  }

  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  engine.Frame();
  EXPECT_EQ(outcome.changes, 1);
  if (Unloading(hook)) {
    // Nothing wakes in a scene that is going away.
    EXPECT_FALSE(outcome.rootWoke);
    EXPECT_FALSE(outcome.childWoke);
  }
  EXPECT_EQ(OrderFaults(true), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    EveryHook, StructureFromHooks,
    ::testing::Combine(::testing::Values(Hook::Wake, Hook::Enable, Hook::Start, Hook::FixedStep,
                                         Hook::Frame, Hook::TriggerEnter, Hook::TriggerStay,
                                         Hook::TriggerLeave, Hook::Contact, Hook::Disable,
                                         Hook::Destroy, Hook::UnloadDisable, Hook::UnloadDestroy),
                       ::testing::Values(Change::Create, Change::Spawn, Change::Destroy,
                                         Change::Reparent, Change::Show, Change::Hide)),
    [](const auto& test) {
      return std::string(NameOf(std::get<0>(test.param))) + "_" + NameOf(std::get<1>(test.param));
    });

class SceneStructure : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    Log::Clear();
  }
  Engine engine;
};

TEST_F(SceneStructure, SetParentRefusesToPutAnObjectInsideItselfWithOneLogLine) {
  engine.Scenes().Add("Tree", [](Scene& s) {
    s.CreateObject("A").AddChild("B").AddChild("C");
    s.CreateObject("D");
  });
  ASSERT_TRUE(engine.LoadSceneNow("Tree"));
  Scene& scene = engine.ActiveScene();
  Scene other(scene.GetServices(), "Other", -1);
  SceneObject& stranger = other.CreateObject("Stranger");
  SceneObject* a = scene.FindPath("/A");
  a->SetLocalPosition({1, 2, 3});
  const std::vector<std::tuple<const char*, SceneObject*, std::string>> refused = {
      {"itself", a, "cannot move /A under /A: an object cannot go below itself"},
      {"its child", scene.FindPath("/A/B"),
       "cannot move /A under /A/B: an object cannot go below itself"},
      {"its grandchild", scene.FindPath("/A/B/C"),
       "cannot move /A under /A/B/C: an object cannot go below itself"},
      {"another scene", &stranger, "cannot move /A under /Stranger of another scene"},
  };
  for (const auto& [what, parent, line] : refused) {
    SCOPED_TRACE(what);
    Log::Clear();
    a->SetParent(parent);
    EXPECT_EQ(Log::Lines(), std::deque<std::string>{line});
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(scene.FindPath("/A/B/C")->Path(), "/A/B/C");
    EXPECT_EQ(a->WorldPosition(), (Vec3{1, 2, 3}));
  }
  // A move that is allowed still happens.
  a->SetParent(scene.FindPath("/D"));
  EXPECT_EQ(scene.FindPath("/D/A/B/C")->Path(), "/D/A/B/C");
  engine.Frame();
}

TEST_F(SceneStructure, ShowingAnObjectAgainFromItsOwnDisableKeepsEveryComponentLive) {
  class ShowAgain : public Component {
   public:
    void OnDisable() override {
      if (!Object().ActiveSelf()) Object().SetActive(true);
    }
  };
  SceneObject* o = nullptr;
  engine.Scenes().Add("One", [&](Scene& s) {
    o = &s.CreateObject("O");
    o->AddComponent<ShowAgain>();
    o->AddComponent<Recorder>();
  });
  ASSERT_TRUE(engine.LoadSceneNow("One"));
  engine.Frame();
  o->SetActive(false);
  EXPECT_TRUE(o->ActiveInHierarchy());
  EXPECT_TRUE(o->GetComponent<Recorder>()->IsActiveAndEnabled());
  events.clear();
  engine.Frame();
  EXPECT_EQ(events, std::vector<std::string>{"O:frame"});
}

}  // namespace
}  // namespace ts
