// The order in which the engine calls components: the rules every game
// component relies on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

// Shared by the whole file and outlives each engine; the fixture empties it before a test begins.
std::vector<std::string> events;

// Records every hook it gets, tagged with its object's name.
class Recorder : public Component {
 public:
  TS_COMPONENT(Recorder)
  void OnWake() override { Add("wake"); }
  void OnEnable() override { Add("enable"); }
  void OnStart() override { Add("start"); }
  void OnFixedStep() override {
    if (logFixed) Add("fixed");
  }
  void OnFrame() override {
    if (logFrames) Add("frame");
  }
  void OnDisable() override { Add("disable"); }
  void OnDestroy() override { Add("destroy"); }
  // Frame events are logged by default and fixed steps are not. Tests that compare the whole log
  // turn off what would only add noise.
  bool logFrames = true;
  bool logFixed = false;

 private:
  void Add(const char* what) { events.push_back(Object().Name() + ":" + what); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  // Registers the builder as scene "Test" and loads it at once, outside a frame. Wake and enable
  // events are therefore in the log when this returns, while starts wait for the first Frame.
  void Load(SceneRegistry::Builder build) {
    engine.Scenes().Add("Test", std::move(build));
    ASSERT_TRUE(engine.LoadSceneNow("Test"));
  }
  Engine engine;
};

TEST_F(LifecycleTest, EveryComponentOfANewSceneWakesBeforeAnyStarts) {
  Load([](Scene& s) {
    s.CreateObject("A").AddComponent<Recorder>();
    s.CreateObject("B").AddComponent<Recorder>();
  });
  // Wake and enable come as a pair for one component before the next component wakes, so B is not
  // yet awake in A's OnEnable. Starts are different: both run before the first OnFrame.
  EXPECT_EQ(events, (std::vector<std::string>{"A:wake", "A:enable", "B:wake", "B:enable"}));
  engine.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"A:wake", "A:enable", "B:wake", "B:enable", "A:start",
                                              "B:start", "A:frame", "B:frame"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenSetActiveAndStartsBeforeItsFirstFrame) {
  SceneObject* hidden = nullptr;
  Load([&](Scene& s) {
    hidden = &s.CreateObject("H");
    hidden->AddComponent<Recorder>();
    // Hiding the object after adding the component is early enough, because nothing wakes until
    // the builder has returned.
    hidden->SetActive(false);
  });
  engine.Frame();
  EXPECT_TRUE(events.empty());
  hidden->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"H:wake", "H:enable"}));
  engine.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"H:wake", "H:enable", "H:start", "H:frame"}));
  // A second hide and show brings only disable and enable; wake and start happen once in a
  // component's life.
  hidden->SetActive(false);
  hidden->SetActive(true);
  EXPECT_EQ(events.back(), "H:enable");
  EXPECT_EQ(std::count(events.begin(), events.end(), "H:wake"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "H:start"), 1);
}

TEST_F(LifecycleTest, ChildOfInactiveParentIsNotActiveInTheScene) {
  SceneObject* parent = nullptr;
  SceneObject* child = nullptr;
  Load([&](Scene& s) {
    parent = &s.CreateObject("P");
    child = &parent->AddChild("C");
    child->AddComponent<Recorder>();
    parent->SetActive(false);
  });
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  // Find by name passes over objects that are not active in the scene, even when their own flag is
  // on, as the child's is here.
  EXPECT_EQ(engine.ActiveScene().Find("C"), nullptr);
  parent->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"C:wake", "C:enable"}));
  EXPECT_EQ(engine.ActiveScene().Find("C"), child);
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstFixedStep) {
  Load([](Scene& s) { s.CreateObject("A").AddComponent<Recorder>().logFixed = true; });
  // One frame of 0.02 s is exactly one 50 Hz step, so a fixed step is due in the very first frame.
  // Entries 0 and 1 are wake and enable.
  engine.Frame(0.02f);
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events[2], "A:start");
  EXPECT_EQ(events[3], "A:fixed");
}

// Root is still hidden when the frame begins and stands before Loader in the scene, so the engine
// must also start what wakes while starts are being run, not just what was waiting at the outset.
TEST_F(LifecycleTest, ObjectsShownDuringStartWakeAndStartInTheSameFrame) {
  // A level root shown by a loader when it starts wakes its spawn point at once.
  class Shower : public Component {
   public:
    Handle<SceneObject> target;
    void OnStart() override { target->SetActive(true); }
  };
  Load([](Scene& s) {
    SceneObject& root = s.CreateObject("Root");
    root.AddComponent<Recorder>().logFrames = false;
    root.SetActive(false);
    s.CreateObject("Loader").AddComponent<Shower>().target = &root;
  });
  engine.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"Root:wake", "Root:enable", "Root:start"}));
}

// Disabling the component holds back less than hiding its object: it still wakes with the scene,
// but enable, start and frames wait until it is enabled.
TEST_F(LifecycleTest, DisabledComponentGetsNoFrameAndStartsWhenEnabled) {
  Recorder* r = nullptr;
  Load([&](Scene& s) {
    r = &s.CreateObject("A").AddComponent<Recorder>();
    r->SetEnabled(false);
  });
  EXPECT_EQ(events, (std::vector<std::string>{"A:wake"}));
  engine.Frame();
  EXPECT_EQ(events.size(), 1u);
  r->SetEnabled(true);
  engine.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"A:wake", "A:enable", "A:start", "A:frame"}));
}

TEST_F(LifecycleTest, DeferredDestroyLeavesWeakHandleEmptyAtEndOfFrame) {
  SceneObject* victim = nullptr;
  Load([&](Scene& s) {
    victim = &s.CreateObject("V");
    victim->AddChild("Child").AddComponent<Recorder>().logFrames = false;
  });
  // Handles are taken to the object and to a component on its child, since destroying the parent
  // takes the whole subtree along. After the second frame victim dangles, so the checks go through
  // the handles and Find.
  Handle<SceneObject> handle(victim);
  Handle<Recorder> child(victim->FindChild("Child")->GetComponent<Recorder>());
  engine.Frame();
  engine.ActiveScene().Destroy(*victim);
  EXPECT_TRUE(handle);  // still there until the frame ends
  EXPECT_TRUE(child);
  engine.Frame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(child);
  EXPECT_EQ(events.back(), "Child:destroy");
  EXPECT_EQ(engine.ActiveScene().Find("V"), nullptr);
}

// No frame is run here: the wake and enable events come from the Spawn calls themselves. The
// builder runs once per copy, so both carry the tag, and FindWithTag returns the first one
// spawned.
TEST_F(LifecycleTest, SpawnBuildsAFreshCopyThatWakesAtOnce) {
  Prefab prefab("Car", [](SceneObject& root) {
    root.SetTag("Player");
    root.AddChild("Wheel").AddComponent<Recorder>().logFrames = false;
  });
  Load([](Scene&) {});
  SceneObject& a = engine.ActiveScene().Spawn(prefab, {1, 2, 3}, Quat::Yaw(90));
  SceneObject& b = engine.ActiveScene().Spawn(prefab, {5, 0, 0}, Quat{});
  EXPECT_NE(&a, &b);
  EXPECT_EQ(events,
            (std::vector<std::string>{"Wheel:wake", "Wheel:enable", "Wheel:wake", "Wheel:enable"}));
  EXPECT_EQ(a.WorldPosition(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(a.WorldRotation().YawDegrees(), 90, 1e-4);
  EXPECT_EQ(engine.ActiveScene().FindWithTag("Player"), &a);
}

// The usual pattern of a component reachable through a static. A plain pointer would dangle after
// a scene change; a Handle reads empty instead. It is set in OnStart, so it needs a frame after
// loading.
class Shared : public Component {
 public:
  static inline Handle<Shared> instance;
  void OnStart() override { instance = this; }
};

TEST_F(LifecycleTest, SharedInstanceReadsEmptyAfterItsSceneIsUnloaded) {
  engine.Scenes().Add("One", [](Scene& s) { s.CreateObject("S").AddComponent<Shared>(); });
  engine.Scenes().Add("Two", [](Scene& s) { s.CreateObject("Empty"); });
  engine.LoadSceneNow("One");
  engine.Frame();
  EXPECT_TRUE(Shared::instance);
  engine.LoadScene("Two");
  engine.Frame();
  EXPECT_FALSE(Shared::instance);
  EXPECT_EQ(engine.ActiveScene().Name(), "Two");
  // Build indices follow the order of registration from zero: "One" is 0 and "Two" is 1.
  EXPECT_EQ(engine.ActiveScene().BuildIndex(), 1);
}

// LoadScene only files a request, so the rest of the hook still runs in the old scene, and
// GetScene there still names "First". The switch is done by the time Frame returns.
TEST_F(LifecycleTest, SceneLoadHappensAtTheEndOfTheFrame) {
  class Loader : public Component {
   public:
    void OnFrame() override {
      LoadScene("Next");
      events.push_back("after request in " + GetScene().Name());
    }
  };
  engine.Scenes().Add("First", [](Scene& s) { s.CreateObject("L").AddComponent<Loader>(); });
  engine.Scenes().Add("Next", [](Scene&) {});
  engine.LoadSceneNow("First");
  engine.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"after request in First"}));
  EXPECT_EQ(engine.ActiveScene().Name(), "Next");
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedAndIgnored) {
  Load([](Scene&) {});
  // Emptied after the load, so the lines found below come from the two bad requests. One goes by
  // name and one by index, and neither may replace the running scene.
  Log::Clear();
  engine.LoadScene("Nowhere");
  engine.LoadScene(42);
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "Test");
  EXPECT_TRUE(Log::Contains("no scene named Nowhere"));
  EXPECT_TRUE(Log::Contains("no scene with build index 42"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  Recorder* r = nullptr;
  Load([&](Scene& s) { r = &s.CreateObject("A").AddComponent<Recorder>(); });
  engine.Frame();
  // Destroying a component is deferred like destroying an object: OnDestroy comes in the next
  // frame, after which r must not be used. The test therefore asks the object for its component
  // again.
  engine.ActiveScene().Destroy(*r);
  engine.Frame();
  EXPECT_EQ(events.back(), "A:destroy");
  SceneObject* a = engine.ActiveScene().Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
}

}  // namespace
}  // namespace ts
