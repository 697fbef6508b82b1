#pragma once
// What one frame of the world shows, gathered from the scene without touching
// the GPU: the camera's view, the visible meshes grouped into batches that
// share a mesh and a look, the lights nearest the camera and the dark blobs
// under moving bodies. The GL renderer only uploads and draws it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/mat4.h"
#include "platform/render/mesh.h"
#include "platform/render/render_quality.h"

namespace ts {

class Scene;
class SceneObject;
class Camera;
class Frustum;

enum class Pattern : int {
  None = 0,
  Checker = 1,
  Stripes = 2,
  Asphalt = 3,
  Grass = 4,
  Blob = 5,
  Facade = 6,
  Tiles = 7,
  Ribbed = 8
};
Pattern PatternFromName(const std::string& name);

// How the lamps that never move light a draw (none lit: None): from the
// picture of their light on the ground (what lies on it or stands low), or
// from a probe of it at each object's place (what stands up or moves).
enum class BakedLight : int { None = 0, Ground = 1, Probe = 2 };

// Everything of a material that must be the same for one instanced draw; the
// colour travels per instance.
struct BatchLook {
  Pattern pattern = Pattern::None;
  Vec3 emission{};
  Vec2 offset{};
  Vec2 scale{1, 1};
  float gloss = 0;
  bool unlit = false;
  bool transparent = false;
  BakedLight baked = BakedLight::None;
  friend bool operator==(const BatchLook&, const BatchLook&) = default;
};

struct MeshKey {
  MeshShape shape = MeshShape::Box;
  int sx = 0, sy = 0, sz = 0, rounding = 0, border = 0;  // millimetres
  bool coarse = false;                                   // the shape's coarse form
  ModelTriangles model{};                                // a model's own triangles
  static MeshKey Of(const Mesh& m);
  Mesh ToMesh() const;
  friend auto operator<=>(const MeshKey&, const MeshKey&) = default;
};

struct DrawInstance {
  Mat4 model;
  Color color;
  // The baked lamps' light at its place (BakedLight::Probe): see LampProbe.
  Vec3 probeColor{};
  Vec3 probeDirection{};
};

struct Batch {
  MeshKey mesh;
  BatchLook look;
  size_t first = 0;  // into RenderQueue::instances
  size_t count = 0;
  uint8_t lamps = 0;  // bit i: RenderQueue::lights[i] reaches some of its instances
};

struct QueuedLight {
  Vec3 position;
  Vec3 direction;  // spot: where it shines
  Vec3 color;      // colour times intensity
  float range = 10;
  float cosOuter = -2;  // below -1: a point light
  float cosInner = -2;
};

class RenderQueue {
 public:
  static constexpr int kMaxLights = 8;
  // What stands no higher than this (metres) takes the baked light of the
  // ground under it: kerbs, hedges, cones.
  static constexpr float kLowTop = 1.0f;

  // The camera drawn: enabled, active, highest depth (the first one found wins
  // a tie). Null when the scene has none.
  static Camera* ChooseCamera(Scene& scene);

  // Gathers the frame for a drawable of `width` x `height` pixels; sets the
  // chosen camera's aspect to match. What is small on screen is drawn
  // coarse or left out as `quality` says. False when there is no camera.
  bool Build(Scene& scene, int width, int height,
             const RenderQuality& quality = kRenderQualities[0]);
  // The same with nothing left out for being out of sight or small: every
  // look the scene's active objects can be drawn with (warming shaders up).
  bool BuildEverything(Scene& scene, int width, int height, const RenderQuality& quality);
  // The scene's choice of quality (its RenderSettings), kAutoQuality without one.
  static int ChosenQuality(const Scene& scene);

  Camera* camera = nullptr;
  Vec3 cameraPosition{};
  Mat4 view, projection, viewProjection;
  Color clearColor{};
  bool skyGradient = false;  // draw the sky: clearColor at the horizon up to skyTop
  Vec3 skyTop{};
  Vec3 sunDisc{};  // colour of the sun's disc in the sky
  bool stars = false;
  int quality = kAutoQuality;  // the scene's choice
  Vec3 ambient{};
  Vec3 sunDirection{0, 1, 0};  // towards the sun
  Vec3 sunColor{};
  bool fog = false;
  Vec3 fogColor{};
  float fogStart = 0, fogEnd = 0;
  std::vector<QueuedLight> lights;  // lit every frame: the nearest that move or switch
  // Every lamp that never moves, and what tells one set of them from another
  // (the renderer works their light out again when it changes).
  std::vector<QueuedLight> bakedLights;
  uint64_t bakedKey = 0;
  // The spots of `lights` drawn into the baked lamps' picture for the frame
  // (bit i: lights[i]; all of one colour, `mapLampColour` times their
  // strength): flat ground within the picture takes their light from it
  // instead of per pixel. None when some flat ground they reach lies partly
  // outside the picture.
  uint8_t mapLamps = 0;
  Vec3 mapLampColour{};
  std::vector<DrawInstance> instances;
  // Opaque first, what stands before what lies flat (the higher layers of the
  // ground first, so the lower ones are not shaded where covered), then the
  // sky's place (`firstTransparent`), then transparent, then blobs. Where
  // every lamp is lit per pixel a batch is lit only by the lamps that reach
  // it, so the same mesh and look may make several; wide ground is laid in
  // pieces, each left out when out of sight.
  std::vector<Batch> batches;
  size_t firstTransparent = 0;
  int culled = 0;  // outside the view or too small to see

  // Local bounds of every shape drawn, cached per shape and size.
  static float MeshRadius(const MeshKey& key, Vec3* halfExtents = nullptr);
  // Ground wider than this is laid in pieces at most this wide.
  static constexpr float kGroundPiece = 12;
  // The lamps of `lights` that light some point of a sphere (bit i: lights[i]).
  uint8_t LampsReaching(Vec3 centre, float radius) const;

 private:
  struct Item {
    MeshKey mesh;
    BatchLook look;
    DrawInstance instance;
    Vec3 centre{};
    float radius = 0;
    uint8_t lamps = 0;
  };
  // Ground seen from above, square to the world's axes: what lies wholly
  // under a higher piece of it is never seen.
  struct GroundRect {
    float x0, x1, z0, z1, y;
  };
  static bool GroundRectOf(const MeshKey& mesh, const Mat4& world, GroundRect* rect);
  void Walk(SceneObject& o, const Mat4& parent);
  // Keeps `it` unless it is out of sight or too small to see.
  void Add(Item it);
  void DropCoveredGround();
  void LightItems();
  // Which lamps the frame draws into the lamp map, taken off the flat ground
  // that reads them from it.
  void LampsIntoMap();
  void AddBlob(const Mat4& world, size_t firstItem);
  void GatherLights(Scene& scene);

  std::vector<Item> items_;
  std::vector<Item> blobs_;
  std::vector<GroundRect> covers_;
  float shadowStrength_ = 0;
  const Frustum* frustum_ = nullptr;
  float sizeScale_ = 1;  // 1 / tan(half the field of view)
  float coarseBelow_ = 0, unseenBelow_ = 0;
  int pixelLamps_ = 0;
  bool everything_ = false;
};

}  // namespace ts
