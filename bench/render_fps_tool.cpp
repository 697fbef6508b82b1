// Frames per second of a level-sized scene drawn in the real window: 200
// obstacles, a car with its follow camera, the driving controls. Run under a
// display (Xvfb and Mesa's llvmpipe will do):
//   xvfb-run -s "-screen 0 1600x1000x24" build/bench/render_fps [seconds] [SCENE]
// With a SCENE ("CarDay", "CarNight"...) the game's own level scene is loaded,
// with its rules and physics running, and 200 solid obstacles are added beside
// its lane. Prints the time to the first frame, frames per second and peak memory.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/window/window_app.h"
#include "scenes/build_order.h"

using namespace ts;

namespace {

// Cones, striped barriers and parked cars in a grid starting at `origin`;
// solid when `solid`, as a level's obstacles are.
void AddObstacles(Scene& s, Vec3 origin, bool solid) {
  auto cone = MakeMaterial("cone", {1, 0.45f, 0.05f, 1});
  auto barrier = MakeMaterial("barrier", {0.9f, 0.9f, 0.9f, 1});
  barrier->texture = "stripes";
  barrier->mainTextureScale = {1, 0};
  auto parked = MakeMaterial("parked", {0.2f, 0.3f, 0.8f, 1});
  int count = std::getenv("COUNT") ? std::atoi(std::getenv("COUNT")) : 200;
  for (int i = 0; i < count; ++i) {
    SceneObject& o = s.CreateObject("Obstacle" + std::to_string(i));
    o.SetTag("Obstacles");
    float x = origin.x + static_cast<float>(i % 20) * 3,
          z = origin.z + static_cast<float>(i / 20) * 5;
    auto& mr = o.AddComponent<MeshRenderer>();
    switch (i % 3) {
      case 0:
        o.SetLocalPosition({x, 0.4f, z});
        mr.mesh = {MeshShape::Cone, {0.4f, 0.8f, 0.4f}};
        mr.material = cone;
        break;
      case 1:
        o.SetLocalPosition({x, 0.5f, z});
        mr.mesh = {MeshShape::Box, {2, 1, 0.3f}};
        mr.material = barrier;
        break;
      default:
        o.SetLocalPosition({x, 0.7f, z});
        mr.mesh = {MeshShape::RoundedBox, {1.8f, 1.4f, 4}, 0.25f};
        mr.material = parked;
        break;
    }
    if (solid) o.AddComponent<Collider>().size = mr.mesh.size;
  }
}

void BuildCourse(Scene& s) {
  SceneObject& sun = s.CreateObject("Sun");
  sun.SetLocalRotation(Quat::Euler(50, 30, 0));
  sun.AddComponent<Light>().kind = LightKind::Directional;
  SceneObject& floor = s.CreateObject("Floor");
  auto& fm = floor.AddComponent<MeshRenderer>();
  fm.mesh = {MeshShape::Plane, {200, 0, 200}};
  fm.material = MakeMaterial("asphalt", {0.35f, 0.35f, 0.37f, 1});
  if (!std::getenv("PLAIN")) fm.material->texture = "asphalt";
  AddObstacles(s, {-30, 0, -5}, false);

  SceneObject& car = s.CreateObject("Car");
  car.SetTag("Player");
  car.SetLocalPosition({0, 0.7f, -12});
  auto& cm = car.AddComponent<MeshRenderer>();
  cm.mesh = {MeshShape::RoundedBox, {1.8f, 1.2f, 4.2f}, 0.2f};
  cm.material = MakeMaterial("paint", {0.9f, 0.1f, 0.1f, 1});
  for (int w = 0; w < 4; ++w) {
    SceneObject& wheel = car.AddChild("Wheel" + std::to_string(w));
    wheel.SetLocalPosition({w % 2 ? 0.8f : -0.8f, -0.4f, w < 2 ? 1.3f : -1.3f});
    auto& wm = wheel.AddComponent<MeshRenderer>();
    wm.mesh = {MeshShape::Wheel, {0.22f, 0.66f, 0.66f}};
    wm.material = MakeMaterial("rim", {0.8f, 0.8f, 0.85f, 1});
  }
  SceneObject& cam = s.CreateObject("Camera");
  cam.AddComponent<Camera>();
  cam.AddComponent<FollowCamera>();

  SceneObject& canvas = s.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  const char* shapes[] = {"arrow-left", "arrow-right", "pedal", "pedal", "gear-d", "hand-brake"};
  for (int i = 0; i < 6; ++i) {
    SceneObject& b = canvas.AddChild(std::string("Control") + std::to_string(i));
    b.AddComponent<UiRect>().Place(i < 2 ? Vec2{0, 0} : Vec2{1, 0},
                                   {i < 2 ? 100.0f + 170 * i : -100.0f - 150 * (i - 2), 110},
                                   {140, 140});
    b.AddComponent<Image>().sprite = MakeSprite(shapes[i], shapes[i], {1, 1, 1, 0.85f});
    b.AddComponent<Button>();
  }
  SceneObject& timer = canvas.AddChild("Timer");
  timer.AddComponent<UiRect>().Place({0.5f, 1}, {0, -40}, {300, 60});
  timer.AddComponent<Label>().text = "01:30";
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  const char* level = argc > 2 ? argv[2] : nullptr;
  auto t0 = std::chrono::steady_clock::now();
  Log::SetEcho(false);
  Engine engine;
  engine.Scenes().Add("Course", BuildCourse);
  RegisterGameScenes(engine.Scenes());
  if (!engine.LoadSceneNow(level ? level : "Course")) {
    std::fprintf(stderr, "render_fps: no scene named %s\n", level);
    return 2;
  }
  // Beyond the place, in full view of the follow camera.
  if (level) AddObstacles(engine.ActiveScene(), {-30, 0, 20}, true);
  WindowApp app(engine);
  WindowOptions o;
  o.width = 1280;
  o.height = 720;
  o.vsync = false;
  o.pace = false;
  std::string error;
  if (!app.Open(o, &error)) {
    std::fprintf(stderr, "render_fps: %s\n", error.c_str());
    return 2;
  }
  app.RunFrame();
  auto first = std::chrono::steady_clock::now();
  int frames = 0;
  auto start = std::chrono::steady_clock::now();
  while (Seconds(start, std::chrono::steady_clock::now()) < seconds) {
    app.RunFrame();
    ++frames;
  }
  double took = Seconds(start, std::chrono::steady_clock::now());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("first frame: %.3f s\n", Seconds(t0, first));
  std::printf("frames: %d in %.2f s = %.1f fps at %dx%d\n", frames, took, frames / took,
              app.DrawableWidth(), app.DrawableHeight());
  std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
