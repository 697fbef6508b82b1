// Frames per second of a level-sized scene drawn in the real window: 200
// obstacles, a car with its follow camera, the driving controls. Run under a
// display (Xvfb and Mesa's llvmpipe will do):
//   xvfb-run -s "-screen 0 1600x1000x24" build/bench/render_fps [seconds] [SCENE] [options]
// With a SCENE ("CarDay", "CarNight"...) the game's own level scene is loaded,
// with its rules and physics running, and 200 solid obstacles are added beside
// its lane. Prints the time to the first frame, frames per second, the drawing
// quality used and peak memory.
//
//   --quality auto|0..4   the drawing quality: the automatic choice (the
//                         default) or one level fixed, 0 the best
//   --level N             the family's level index ("CarLevelID"...), default 0
//   --program-cache DIR   keeps compiled programs in DIR between runs, as the
//                         game keeps them in the user's cache (none by default)
//   --bare-start          only the time to the first frame of the bare program
//   --frame-times FILE    writes each frame's GPU time as the quality governor
//                         takes it (seconds, the level drawn at), one a line
//   --baseline            side by side in the same run: rounds of a bare
//                         GLES3 program drawing as many plain lit boxes as the
//                         level draws objects, where it draws them, a ground
//                         plane and 30 interface rectangles, against rounds of
//                         the game's own frames (after a few seconds for the
//                         automatic quality to settle). The bare program has a
//                         window of the same size of its own, with the depth
//                         buffer such a program draws its boxes with; the
//                         game's window has none, as the game draws its world
//                         off screen.

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dirent.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/gl_program.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/world_attributes.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/window/window_app.h"
#include "scenes/build_order.h"
#include "state/pref_keys.h"
#include "support/source_assets.h"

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
  s.CreateObject("Look").AddComponent<RenderSettings>();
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

// The least a GLES3 program does to draw the same frame: one instanced draw
// of plain boxes lit by the sun where the level draws its objects (each the
// size of the object's bounds), a lit ground plane, and 30 flat translucent
// rectangles over them. The engine's own helpers make the meshes and compile
// the shaders.
class Baseline {
 public:
  // Opens the bare program's window, `width` x `height` with a depth buffer,
  // and draws into it from now on.
  bool Open(int width, int height, std::string* error) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    own_.window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_OPENGL);
    if (own_.window) own_.context = SDL_GL_CreateContext(own_.window);
    if (!own_.context) {
      *error = std::string("no window of its own: ") + SDL_GetError();
      return false;
    }
    SDL_GL_SetSwapInterval(0);
    return true;
  }
  // Its window on top, drawn into.
  void Enter() {
    SDL_RaiseWindow(own_.window);
    SDL_GL_MakeCurrent(own_.window, own_.context);
  }
  SDL_Window* Window() const { return own_.window; }

  bool Init(const RenderQueue& frame, float groundSize, std::string* error) {
    // The world shader's inputs, read as the game's renderer fills them.
    static const std::string vs = "#version 300 es" + world_attributes::VertexInputs() + R"(
uniform mat4 uViewProj;
uniform vec3 uSunDir;
out vec3 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec3 n = normalize(mat3(model) * aNormal);
  vColor = iColor.rgb * (0.45 + 0.55 * max(dot(n, uSunDir), 0.0));
  gl_Position = uViewProj * model * vec4(aPos, 1.0);
}
)";
    static const char* fs = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";
    static const char* uiVs = R"(#version 300 es
layout(location = 0) in vec2 aPos;
uniform vec4 uRect;  // x, y, w, h in clip space
void main() { gl_Position = vec4(uRect.xy + aPos * uRect.zw, 0.0, 1.0); }
)";
    static const char* uiFs = R"(#version 300 es
precision mediump float;
uniform vec4 uColour;
out vec4 fragColor;
void main() { fragColor = uColour; }
)";
    if (!lit_.Build(vs.c_str(), fs, error) || !flat_.Build(uiVs, uiFs, error)) return false;
    viewProj_ = frame.viewProjection;
    sun_ = Normalized(frame.sunDirection);
    // A box for every object drawn, as large as the object's bounds; the
    // flat ground layers make one plane of the level's ground instead.
    for (const Batch& b : frame.batches) {
      if (IsFlat(b.mesh.shape)) continue;
      Vec3 half;
      RenderQueue::MeshRadius(b.mesh, &half);
      const Mat4 size = Mat4::Pose({}, {}, half * 2);
      for (size_t i = b.first; i < b.first + b.count; ++i) {
        const DrawInstance& in = frame.instances[i];
        Add(boxes_, in.model * size, in.color);
      }
    }
    Add(ground_, Mat4::Pose({}, {}, {groundSize, 1, groundSize}), {0.4f, 0.42f, 0.4f, 1});
    box_ = Upload(MeshBuilder::Build({MeshShape::Box, {1, 1, 1}}), boxes_);
    plane_ = Upload(MeshBuilder::Build({MeshShape::Plane, {1, 0, 1}}), ground_);
    const float quad[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    GLuint vbo = 0;
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    return true;
  }
  size_t Boxes() const { return boxes_.size() / world_attributes::kInstanceFloats; }

  void Frame(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.53f, 0.75f, 0.95f, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glUseProgram(lit_.Id());
    glUniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, viewProj_.m);
    glUniform3f(lit_.Uniform("uSunDir"), sun_.x, sun_.y, sun_.z);
    for (const Drawn* d : {&box_, &plane_}) {
      glBindVertexArray(d->vao);
      glDrawElementsInstanced(GL_TRIANGLES, d->indices, GL_UNSIGNED_INT, nullptr, d->instances);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(flat_.Id());
    glBindVertexArray(quadVao_);
    for (int i = 0; i < 30; ++i) {
      // Button-sized rectangles along the edges, as the controls and labels sit.
      const float w = 130.0f / width * 2, h = 130.0f / height * 2;
      const float x = -1 + (i % 10) * (2 - w) / 9, y = i < 10 ? -1 : i < 20 ? 1 - h : -h / 2;
      glUniform4f(flat_.Uniform("uRect"), x, y, w, h);
      glUniform4f(flat_.Uniform("uColour"), 1, 1, 1, 0.8f);
      glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
  }

 private:
  struct Drawn {
    GLuint vao = 0;
    GLsizei indices = 0, instances = 0;
  };
  // An instance as the game's renderer writes one; no baked lamps.
  static void Add(std::vector<float>& to, const Mat4& m, Color c) {
    to.insert(to.end(), m.m, m.m + 16);
    to.insert(to.end(), {c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 0});
  }
  static Drawn Upload(const MeshData& mesh, const std::vector<float>& instances) {
    Drawn d;
    glGenVertexArrays(1, &d.vao);
    glBindVertexArray(d.vao);
    GLuint buffers[3];
    glGenBuffers(3, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    world_attributes::PointMeshVertices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
                 instances.data(), GL_STATIC_DRAW);
    world_attributes::EnableInstances();
    world_attributes::PointInstances(0);
    glBindVertexArray(0);
    d.indices = static_cast<GLsizei>(mesh.indices.size());
    d.instances = static_cast<GLsizei>(instances.size() / world_attributes::kInstanceFloats);
    return d;
  }

  // Closed last, after the programs and buffers made in its context.
  struct OwnWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~OwnWindow() {
      if (context) SDL_GL_DeleteContext(context);
      if (window) SDL_DestroyWindow(window);
    }
  } own_;
  GlProgram lit_, flat_;
  Mat4 viewProj_;
  Vec3 sun_{0, 1, 0};
  std::vector<float> boxes_, ground_;
  Drawn box_, plane_;
  GLuint quadVao_ = 0;
};

struct Options {
  double seconds = 5;
  const char* scene = nullptr;
  int quality = kAutoQuality;
  int level = 0;
  bool baseline = false;
  const char* frameTimes = nullptr;
  const char* programCache = nullptr;
  bool bareStart = false;  // only the time to the bare program's first frame
};

bool Parse(int argc, char** argv, Options& o) {
  int plain = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--baseline") {
      o.baseline = true;
    } else if (a == "--bare-start") {
      o.bareStart = true;
    } else if (a == "--frame-times" && i + 1 < argc) {
      o.frameTimes = argv[++i];
    } else if (a == "--program-cache" && i + 1 < argc) {
      o.programCache = argv[++i];
    } else if ((a == "--quality" || a == "--level") && i + 1 < argc) {
      const std::string v = argv[++i];
      if (a == "--level")
        o.level = std::atoi(v.c_str());
      else
        o.quality = v == "auto" ? kAutoQuality : std::atoi(v.c_str());
    } else if (plain == 0 && !a.empty() && a[0] != '-') {
      o.seconds = std::atof(a.c_str());
      ++plain;
    } else if (plain == 1 && !a.empty() && a[0] != '-') {
      o.scene = argv[i];
      ++plain;
    } else {
      return false;
    }
  }
  return o.seconds > 0 && o.quality >= kAutoQuality && o.quality < kRenderQualityLevels;
}

// The process's processor time so far (every thread), in seconds.
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// How long the process's threads ran over a stretch of time and how long
// they stood ready without a core to run on (the kernel's own account). On a
// machine shared with other work, the waiting says how much of a wall time
// is the machine's load rather than the work.
class ThreadTimes {
 public:
  void Start() { Read(&ran_, &waited_); }
  void Stop() {
    double ran = 0, waited = 0;
    Read(&ran, &waited);
    ran_ = ran - ran_;
    waited_ = waited - waited_;
  }
  double Ran() const { return ran_; }  // seconds, every thread together
  double Waited() const { return waited_; }

 private:
  static void Read(double* ran, double* waited) {
    *ran = *waited = 0;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return;
    while (dirent* e = readdir(dir)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream in(std::string("/proc/self/task/") + e->d_name + "/schedstat");
      unsigned long long r = 0, w = 0;
      if (in >> r >> w)
        *ran += static_cast<double>(r) / 1e9, *waited += static_cast<double>(w) / 1e9;
    }
    closedir(dir);
  }
  double ran_ = 0, waited_ = 0;
};

// Frames, seconds and processor seconds of one kind of frame, added up over
// the rounds. The processor time is the steadier figure on a busy machine:
// it counts the work, not the waiting for a turn on a core.
struct Tally {
  int frames = 0;
  double seconds = 0, cpu = 0;
  double Ms() const { return frames ? 1000 * seconds / frames : 0; }
  double CpuMs() const { return frames ? 1000 * cpu / frames : 0; }
};

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!Parse(argc, argv, opt)) {
    std::fprintf(stderr,
                 "usage: render_fps [seconds] [SCENE] [--quality auto|0..4] [--level N] "
                 "[--baseline] [--bare-start] [--frame-times FILE] [--program-cache DIR]\n");
    return 2;
  }
  auto t0 = std::chrono::steady_clock::now();
  Log::SetEcho(false);
  if (opt.bareStart) {
    // What the start of a bare GLES3 program costs: a window, its two
    // programs compiled, one frame drawn and shown.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 2;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    std::string error;
    {
      Baseline bare;
      RenderQueue none;
      if (!bare.Open(1280, 720, &error) || !bare.Init(none, 80, &error)) {
        std::fprintf(stderr, "render_fps: %s\n", error.c_str());
        return 2;
      }
      bare.Frame(1280, 720);
      SDL_GL_SwapWindow(bare.Window());
      glFinish();
      std::printf("bare program's first frame: %.3f s\n",
                  Seconds(t0, std::chrono::steady_clock::now()));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
  }
  Engine engine;
  engine.Scenes().Add("Course", BuildCourse);
  RegisterGameScenes(engine.Scenes(), SourceContent());
  const std::string name = opt.scene ? opt.scene : "Course";
  // The level scenes read the chosen level and day or night from the store.
  for (const char* family : {"Car", "Bus", "Truck"})
    engine.Prefs().SetInt(std::string(family) + "LevelID", opt.level);
  engine.Prefs().SetInt("NightMode", name.find("Night") != std::string::npos ? 3 : 0);
  // A returning player's level: the card of the controls, shown over the
  // first level a new player starts (and the level held still under it), is
  // not what is measured.
  engine.Prefs().SetInt(pref_keys::kControlsCardShown, 3);
  if (!engine.LoadSceneNow(name)) {
    std::fprintf(stderr, "render_fps: no scene named %s\n", name.c_str());
    return 2;
  }
  // Beyond the place, in full view of the follow camera.
  if (opt.scene) AddObstacles(engine.ActiveScene(), {-30, 0, 20}, true);
  WindowApp app(engine);
  WindowOptions o;
  o.width = 1280;
  o.height = 720;
  o.vsync = false;
  o.pace = false;
  o.adaptQuality = !std::getenv("NOADAPT");
  if (opt.programCache) o.programCache = opt.programCache;
  std::string error;
  if (!app.Open(o, &error)) {
    std::fprintf(stderr, "render_fps: %s\n", error.c_str());
    return 2;
  }
  auto fix = [&] {
    if (auto* look = engine.ActiveScene().FindComponent<RenderSettings>())
      look->quality = opt.quality;
  };
  fix();
  app.RunFrame();
  const auto first = std::chrono::steady_clock::now();
  std::printf("renderer: %s, %s threads\n", glGetString(GL_RENDERER),
              std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "default");
  SceneRenderer& world = *app.World();
  // Each frame's GPU time as the governor sees it, and the level it was drawn at.
  FILE* frameTimes = opt.frameTimes ? std::fopen(opt.frameTimes, "w") : nullptr;
  if (frameTimes)
    world.frameTimeSeen = [&](double seconds) {
      std::fprintf(frameTimes, "%d %.5f\n", world.QualityLevel(), seconds);
    };

  auto runGame = [&](double seconds, Tally& t) {
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    while (Seconds(start, std::chrono::steady_clock::now()) < seconds) {
      fix();  // the level's own settings panel would do the same
      app.RunFrame();
      ++t.frames;
    }
    t.seconds += Seconds(start, std::chrono::steady_clock::now());
    t.cpu += CpuSeconds() - cpu;
  };

  Tally game, bare;
  ThreadTimes work;
  size_t boxes = 0;
  if (opt.baseline) {
    // The automatic quality settles first; what it takes is not measured.
    Tally settling;
    runGame(std::min(3.0, opt.seconds), settling);
    SDL_GLContext gameContext = SDL_GL_GetCurrentContext();
    auto enterGame = [&] {
      SDL_RaiseWindow(app.NativeWindow());
      SDL_GL_MakeCurrent(app.NativeWindow(), gameContext);
    };
    {
      Baseline base;
      if (!base.Open(app.DrawableWidth(), app.DrawableHeight(), &error) ||
          !base.Init(world.LastFrame(), 80, &error)) {
        std::fprintf(stderr, "render_fps: baseline: %s\n", error.c_str());
        return 2;
      }
      boxes = base.Boxes();
      const int rounds = std::max(4, static_cast<int>(opt.seconds * 2));
      for (int r = 0; r < rounds; ++r) {
        base.Enter();
        const double cpu = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        while (Seconds(start, std::chrono::steady_clock::now()) < opt.seconds / rounds) {
          base.Frame(app.DrawableWidth(), app.DrawableHeight());
          SDL_GL_SwapWindow(base.Window());
          ++bare.frames;
        }
        bare.seconds += Seconds(start, std::chrono::steady_clock::now());
        bare.cpu += CpuSeconds() - cpu;
        enterGame();
        runGame(opt.seconds / rounds, game);
      }
      base.Enter();  // its GL objects are deleted in its own context
    }
    enterGame();
  } else {
    work.Start();
    runGame(opt.seconds, game);
    work.Stop();
  }

  world.frameTimeSeen = {};
  if (frameTimes) std::fclose(frameTimes);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const RenderQuality& q = kRenderQualities[world.QualityLevel()];
  std::printf("scene: %s, level %d, %dx%d, %zu objects drawn in %d draws, %lld triangles\n",
              name.c_str(), opt.level, app.DrawableWidth(), app.DrawableHeight(),
              world.LastFrame().instances.size(), world.DrawCalls(), world.Triangles());
  std::printf("first frame: %.3f s\n", Seconds(t0, first));
  std::printf("quality: %s%s (world at %dx%d), %d automatic changes\n", q.name,
              opt.quality == kAutoQuality ? ", automatic" : ", fixed", world.WorldWidth(),
              world.WorldHeight(), world.Governor().Changes());
  if (opt.baseline) {
    std::printf("%-34s %9s %7s %13s\n", "", "ms/frame", "fps", "cpu ms/frame");
    std::printf("%-34s %9.2f %7.1f %13.2f\n",
                ("baseline: " + std::to_string(boxes) + " boxes").c_str(), bare.Ms(),
                1000 / bare.Ms(), bare.CpuMs());
    std::printf("%-34s %9.2f %7.1f %13.2f\n", ("game: " + name).c_str(), game.Ms(),
                1000 / game.Ms(), game.CpuMs());
  } else {
    std::printf("frames: %d in %.2f s = %.1f fps at %dx%d, %.2f cpu ms a frame\n", game.frames,
                game.seconds, game.frames / game.seconds, app.DrawableWidth(), app.DrawableHeight(),
                game.CpuMs());
    std::printf("threads: ran %.2f ms and stood ready without a core %.2f ms a frame\n",
                1000 * work.Ran() / game.frames, 1000 * work.Waited() / game.frames);
  }
  // With the baseline it counts the bare program's own window and GL context too.
  std::printf("peak memory%s: %.1f MB\n", opt.baseline ? " (with the baseline's window)" : "",
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
