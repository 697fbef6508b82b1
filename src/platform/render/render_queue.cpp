#include "platform/render/render_queue.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/ground_shadow.h"
#include "platform/render/lamp_map.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace ts {

namespace {

int Mm(float metres) { return static_cast<int>(std::lround(metres * 1000.0f)); }

Vec3 Column(const Mat4& m, int c) { return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}; }

float MaxScale(const Mat4& m) {
  return std::max({Length(Column(m, 0)), Length(Column(m, 1)), Length(Column(m, 2))});
}

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// Only what moves about the ground gets a blob; scenery has none.
bool CastsGroundShadow(const SceneObject& o) {
  const GroundShadow* shadow = o.GetComponent<GroundShadow>();
  return shadow && shadow->Enabled();
}

auto LookOrder(const BatchLook& l) {
  return std::make_tuple(static_cast<int>(l.pattern), l.unlit, static_cast<int>(l.baked),
                         l.emission.x, l.emission.y, l.emission.z, l.offset.x, l.offset.y,
                         l.scale.x, l.scale.y, l.gloss);
}

constexpr int kPieceMm = static_cast<int>(RenderQueue::kGroundPiece * 1000);
// Pieces overlap by this much, so no crack opens between them where their
// edges round differently.
constexpr int kPieceOverlapMm = 20;

// Wide ground whose look comes from world coordinates or is plain: laid in
// pieces that look the same as the whole.
bool LaidInPieces(const MeshKey& mesh, const BatchLook& look) {
  if (mesh.shape != MeshShape::Plane || look.transparent) return false;
  if (look.pattern == Pattern::Checker || look.pattern == Pattern::Stripes ||
      look.pattern == Pattern::Blob)
    return false;
  return mesh.sx > kPieceMm || mesh.sz > kPieceMm;
}

// Flat shapes go after the rest, the highest first; millimetres, so a layer
// of many markings stays one batch.
int FlatLayer(const MeshKey& mesh, const DrawInstance& in) {
  if (!IsFlat(mesh.shape)) return std::numeric_limits<int>::min();
  return Mm(in.model.m[13]);
}

}  // namespace

Pattern PatternFromName(const std::string& name) {
  if (name == "checker") return Pattern::Checker;
  if (name == "stripes") return Pattern::Stripes;
  if (name == "asphalt") return Pattern::Asphalt;
  if (name == "grass") return Pattern::Grass;
  if (name == "facade") return Pattern::Facade;
  if (name == "tiles") return Pattern::Tiles;
  if (name == "ribbed") return Pattern::Ribbed;
  return Pattern::None;
}

MeshKey MeshKey::Of(const Mesh& m) {
  return {m.shape,        Mm(m.size.x), Mm(m.size.y), Mm(m.size.z),
          Mm(m.rounding), Mm(m.border), false,        m.model};
}

Mesh MeshKey::ToMesh() const {
  return {shape,
          {sx / 1000.0f, sy / 1000.0f, sz / 1000.0f},
          rounding / 1000.0f,
          border / 1000.0f,
          model};
}

float RenderQueue::MeshRadius(const MeshKey& key, Vec3* halfExtents) {
  static std::map<MeshKey, std::pair<Vec3, float>> cache;
  auto it = cache.find(key);
  if (it == cache.end()) {
    MeshData d = MeshBuilder::Build(key.ToMesh(), key.coarse);
    it = cache.emplace(key, std::make_pair(d.halfExtents, d.radius)).first;
  }
  if (halfExtents) *halfExtents = it->second.first;
  return it->second.second;
}

Camera* RenderQueue::ChooseCamera(Scene& scene) {
  std::vector<Camera*> cams;
  for (auto& r : scene.Roots()) r->GetComponentsInChildren<Camera>(cams);
  Camera* best = nullptr;
  for (Camera* c : cams)
    if (c->IsActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
  return best;
}

int RenderQueue::ChosenQuality(const Scene& scene) {
  const RenderSettings* settings = scene.FindComponent<RenderSettings>();
  return settings && settings->Enabled() ? settings->quality : kAutoQuality;
}

bool RenderQueue::BuildEverything(Scene& scene, int width, int height, const RenderQuality& q) {
  everything_ = true;
  const bool built = Build(scene, width, height, q);
  everything_ = false;
  return built;
}

bool RenderQueue::Build(Scene& scene, int width, int height, const RenderQuality& q) {
  coarseBelow_ = q.coarseBelow;
  unseenBelow_ = q.unseenBelow;
  pixelLamps_ = q.pixelLamps;
  items_.clear();
  blobs_.clear();
  covers_.clear();
  instances.clear();
  batches.clear();
  lights.clear();
  bakedLights.clear();
  culled = 0;
  camera = ChooseCamera(scene);
  if (!camera) return false;
  if (width > 0 && height > 0)
    camera->aspect = static_cast<float>(width) / static_cast<float>(height);

  SceneObject& co = camera->Object();
  cameraPosition = co.WorldPosition();
  view = Mat4::View(cameraPosition, co.WorldRotation());
  projection =
      Mat4::Perspective(camera->fieldOfView, camera->aspect, camera->nearPlane, camera->farPlane);
  viewProjection = projection * view;
  clearColor = camera->clearColor;

  RenderSettings defaults;
  const RenderSettings* settings = scene.FindComponent<RenderSettings>();
  if (!settings || !settings->Enabled()) settings = &defaults;
  ambient = Rgb(settings->ambient);
  if (settings->sky.a > 0) clearColor = settings->sky;
  skyGradient = settings->sky.a > 0 && settings->skyTop.a > 0;
  skyTop = Rgb(settings->skyTop);
  stars = settings->stars;
  quality = settings->quality;
  fog = settings->fog && settings->fogEnd > settings->fogStart;
  fogColor = Rgb(settings->fogColor);
  fogStart = settings->fogStart;
  fogEnd = settings->fogEnd;
  shadowStrength_ = std::clamp(settings->shadowStrength, 0.0f, 1.0f);

  Frustum frustum(viewProjection);
  frustum_ = &frustum;
  sizeScale_ = 1.0f / std::tan(std::clamp(camera->fieldOfView, 1.0f, 170.0f) * 0.5f * kDegToRad);
  for (auto& r : scene.Roots())
    if (r->ActiveSelf()) Walk(*r, Mat4{});
  frustum_ = nullptr;

  DropCoveredGround();
  GatherLights(scene);
  LightItems();

  // Where every lamp is lit per pixel a draw is lit only by the lamps that
  // reach it. Elsewhere the same mesh and look stay one draw lit by all that
  // reach any of it: a lamp lit at the corners of faces that reaches nothing
  // costs little, and each count of lamps is another compiled shader (most
  // of a megabyte each on a software renderer).
  const bool byLamps = pixelLamps_ >= kMaxLights;
  auto less = [byLamps](const Item& a, const Item& b) {
    if (a.look.transparent != b.look.transparent) return b.look.transparent;
    const int la = FlatLayer(a.mesh, a.instance), lb = FlatLayer(b.mesh, b.instance);
    if (la != lb)
      return la == std::numeric_limits<int>::min() ||
             (lb != std::numeric_limits<int>::min() && la > lb);
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    const auto oa = LookOrder(a.look), ob = LookOrder(b.look);
    if (oa != ob) return oa < ob;
    return byLamps && a.lamps < b.lamps;
  };
  std::stable_sort(items_.begin(), items_.end(), less);
  firstTransparent = 0;
  int lastLayer = 0;
  for (auto* list : {&items_, &blobs_})
    for (const Item& it : *list) {
      const int layer = FlatLayer(it.mesh, it.instance);
      if (batches.empty() || batches.back().mesh != it.mesh || !(batches.back().look == it.look) ||
          (byLamps && batches.back().lamps != it.lamps) || layer != lastLayer)
        batches.push_back({it.mesh, it.look, instances.size(), 0, 0});
      batches.back().lamps = static_cast<uint8_t>(batches.back().lamps | it.lamps);
      lastLayer = layer;
      instances.push_back(it.instance);
      ++batches.back().count;
      if (!it.look.transparent) firstTransparent = batches.size();
    }
  // What stands up goes nearest first, so what it hides is not shaded; the
  // instances stay where they are, only the order of the draws changes.
  size_t standing = 0;
  while (standing < firstTransparent && !IsFlat(batches[standing].mesh.shape)) ++standing;
  std::vector<float> nearest(standing, 1e30f);
  for (size_t b = 0; b < standing; ++b)
    for (size_t i = batches[b].first; i < batches[b].first + batches[b].count; ++i)
      nearest[b] =
          std::min(nearest[b], Distance(instances[i].model.TransformPoint({}), cameraPosition));
  std::vector<size_t> order(standing);
  for (size_t b = 0; b < standing; ++b) order[b] = b;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return nearest[a] < nearest[b]; });
  std::vector<Batch> sorted;
  sorted.reserve(batches.size());
  for (size_t b : order) sorted.push_back(batches[b]);
  sorted.insert(sorted.end(), batches.begin() + static_cast<long>(standing), batches.end());
  batches = std::move(sorted);
  return true;
}

void RenderQueue::Walk(SceneObject& o, const Mat4& parent) {
  Mat4 world = parent * Mat4::Pose(o.LocalPosition(), o.LocalRotation(), o.LocalScale());
  size_t firstItem = items_.size();
  const bool blob = shadowStrength_ > 0 && CastsGroundShadow(o);
  if (auto* mr = o.GetComponent<MeshRenderer>(); mr && mr->Enabled() && mr->material) {
    const Material& m = *mr->material;
    Item it;
    it.mesh = MeshKey::Of(mr->mesh);
    it.look.pattern = PatternFromName(m.texture);
    it.look.emission = Rgb(m.emission);
    if (m.HasFloat("_Intensity")) it.look.emission += Rgb(m.color) * m.GetFloat("_Intensity");
    it.look.offset = m.mainTextureOffset;
    it.look.scale = m.mainTextureScale;
    it.look.unlit = mr->unlit;
    it.look.gloss = std::clamp(m.gloss, 0.0f, 1.0f);
    it.look.transparent = m.color.a < 0.999f;
    it.instance = {world, m.color};
    GroundRect cover;
    if (!it.look.transparent && it.mesh.sx >= kPieceMm && it.mesh.sz >= kPieceMm &&
        GroundRectOf(it.mesh, world, &cover))
      covers_.push_back(cover);
    if (LaidInPieces(it.mesh, it.look)) {
      const Vec3 size = it.mesh.ToMesh().size;
      const int nx = static_cast<int>(std::ceil(size.x / kGroundPiece));
      const int nz = static_cast<int>(std::ceil(size.z / kGroundPiece));
      const float px = size.x / static_cast<float>(nx), pz = size.z / static_cast<float>(nz);
      Item piece = it;
      piece.mesh.sx = Mm(px) + kPieceOverlapMm;
      piece.mesh.sz = Mm(pz) + kPieceOverlapMm;
      for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
          const Vec3 at{(static_cast<float>(i) + 0.5f) * px - size.x * 0.5f, 0,
                        (static_cast<float>(k) + 0.5f) * pz - size.z * 0.5f};
          piece.instance.model = world * Mat4::Pose(at, {}, {1, 1, 1});
          Add(piece);
        }
    } else {
      Add(it);
    }
  }
  for (auto& child : o.Children())
    if (child->ActiveSelf()) Walk(*child, world);
  if (blob) AddBlob(world, firstItem);
}

void RenderQueue::Add(Item it) {
  const Mat4& world = it.instance.model;
  it.radius = MeshRadius(it.mesh) * MaxScale(world);
  it.centre = world.TransformPoint({});
  // How large it shows: its radius against half the screen's height.
  const float away = std::max(Distance(it.centre, cameraPosition) - it.radius, 0.01f);
  const float size = it.radius / away * sizeScale_;
  if (!everything_ && (size < unseenBelow_ || !frustum_->SphereVisible(it.centre, it.radius))) {
    ++culled;
    return;
  }
  it.mesh.coarse = size < coarseBelow_ && MeshBuilder::HasCoarse(it.mesh.shape);
  items_.push_back(it);
}

bool RenderQueue::GroundRectOf(const MeshKey& mesh, const Mat4& world, GroundRect* rect) {
  if (mesh.shape != MeshShape::Plane) return false;
  const Vec3 x = Column(world, 0), y = Column(world, 1), z = Column(world, 2);
  constexpr float kSquare = 1e-4f;
  if (std::abs(x.y) > kSquare || std::abs(x.z) > kSquare || std::abs(z.x) > kSquare ||
      std::abs(z.y) > kSquare || y.y <= 0 || x.x <= 0 || z.z <= 0)
    return false;
  const Vec3 c = world.TransformPoint({});
  const float hx = x.x * static_cast<float>(mesh.sx) / 2000.0f;
  const float hz = z.z * static_cast<float>(mesh.sz) / 2000.0f;
  *rect = {c.x - hx, c.x + hx, c.z - hz, c.z + hz, c.y};
  return true;
}

// Ground in layers (a lot on a verge on the fields): where a higher layer
// lies over the whole of a lower piece, the piece would only be rasterised
// to fail the depth test.
void RenderQueue::DropCoveredGround() {
  if (covers_.empty()) return;
  constexpr float kEdge = 0.001f;
  auto covered = [&](const Item& it) {
    GroundRect r;
    if (it.look.transparent || !GroundRectOf(it.mesh, it.instance.model, &r)) return false;
    for (const GroundRect& c : covers_)
      if (c.y > r.y + kEdge && c.x0 <= r.x0 + kEdge && c.x1 >= r.x1 - kEdge &&
          c.z0 <= r.z0 + kEdge && c.z1 >= r.z1 - kEdge)
        return true;
    return false;
  };
  const size_t before = items_.size();
  items_.erase(std::remove_if(items_.begin(), items_.end(), covered), items_.end());
  culled += static_cast<int>(before - items_.size());
}

uint8_t RenderQueue::LampsReaching(Vec3 centre, float radius) const {
  uint8_t mask = 0;
  for (size_t i = 0; i < lights.size() && i < static_cast<size_t>(kMaxLights); ++i) {
    const QueuedLight& l = lights[i];
    const Vec3 d = centre - l.position;
    const float dist = Length(d);
    if (dist >= l.range + radius) continue;
    // A spot lights nothing outside its cone: the sphere must reach into it.
    if (l.cosOuter >= -1 && dist > radius) {
      const float toCentre =
          std::acos(std::clamp(Dot(d, Normalized(l.direction)) / dist, -1.0f, 1.0f));
      const float spread = std::asin(std::min(1.0f, radius / dist));
      if (toCentre - spread >= std::acos(std::clamp(l.cosOuter, -1.0f, 1.0f))) continue;
    }
    mask = static_cast<uint8_t>(mask | (1u << i));
  }
  return mask;
}

// Each item keeps the lamps that reach it. A plane's grid of cells is only
// there so lamps lit at the corners of faces leave their pools; a piece of
// ground that has no such lamp is drawn as one quad.
void RenderQueue::LightItems() {
  for (Item& it : items_) {
    it.lamps = it.look.unlit ? 0 : LampsReaching(it.centre, it.radius);
    if (!it.look.unlit && !bakedLights.empty()) {
      Vec3 half;
      MeshRadius(it.mesh, &half);
      const Mat4& m = it.instance.model;
      const float top = it.centre.y + std::abs(m.At(1, 0)) * half.x +
                        std::abs(m.At(1, 1)) * half.y + std::abs(m.At(1, 2)) * half.z;
      if (IsFlat(it.mesh.shape) || top <= kLowTop) {
        it.look.baked = BakedLight::Ground;
      } else {
        it.look.baked = BakedLight::Probe;
        const LampProbe probe = ProbeAt(bakedLights, it.centre);
        it.instance.probeColor = probe.color;
        it.instance.probeDirection = probe.direction;
      }
    }
  }
  LampsIntoMap();
  for (Item& it : items_)
    if (it.mesh.shape == MeshShape::Plane && it.mesh.sx <= kPieceMm + kPieceOverlapMm &&
        it.mesh.sz <= kPieceMm + kPieceOverlapMm)
      it.mesh.coarse = std::popcount(static_cast<unsigned>(it.lamps)) <= pixelLamps_;
}

// The vehicles' head lights move every frame, but on flat ground their light
// is what the lamp map holds for the baked lamps: drawn into the map, they
// cost the ground no work per pixel. What stands up keeps them per pixel, as
// their light depends on which way its faces turn.
void RenderQueue::LampsIntoMap() {
  mapLamps = 0;
  mapLampColour = {};
  if (bakedLights.empty()) return;
  for (size_t i = 0; i < lights.size() && i < static_cast<size_t>(kMaxLights); ++i) {
    const QueuedLight& l = lights[i];
    const float strength = std::max({l.color.x, l.color.y, l.color.z});
    if (l.cosOuter < -1 || strength <= 0) continue;
    const Vec3 colour = l.color / strength;
    if (mapLamps && Length(colour - mapLampColour) > 1e-3f) continue;
    mapLampColour = colour;
    mapLamps = static_cast<uint8_t>(mapLamps | (1u << i));
  }
  if (!mapLamps) return;
  // Flat ground the lamps reach must lie wholly in the map, or it would take
  // their light twice where it lies in the map and not at all outside.
  const LampArea area = LampMap::Reach(bakedLights);
  auto inMap = [&](const Item& it) {
    GroundRect r;
    if (GroundRectOf(it.mesh, it.instance.model, &r)) return area.Holds(r.x0, r.z0, r.x1, r.z1);
    return area.Holds(it.centre.x - it.radius, it.centre.z - it.radius, it.centre.x + it.radius,
                      it.centre.z + it.radius);
  };
  auto takesFromMap = [&](const Item& it) {
    return IsFlat(it.mesh.shape) && it.look.baked == BakedLight::Ground;
  };
  for (const Item& it : items_)
    if (!everything_ && takesFromMap(it) && (it.lamps & mapLamps) && !inMap(it)) {
      mapLamps = 0;
      return;
    }
  const size_t count = items_.size();
  for (size_t n = 0; n < count; ++n) {
    if (!takesFromMap(items_[n]) || !(items_[n].lamps & mapLamps)) continue;
    // Warming shaders up, both ways of lighting it are drawn: without the
    // map's lamps and, as when some ground lies outside, with them.
    if (everything_) items_.push_back(items_[n]);
    items_[n].lamps = static_cast<uint8_t>(items_[n].lamps & ~mapLamps);
  }
}

// The blob lies under the body's meshes, turned with its heading, a little
// larger than its footprint so the edge fades out beyond the wheels.
void RenderQueue::AddBlob(const Mat4& world, size_t firstItem) {
  if (firstItem == items_.size()) return;
  Vec3 pos = world.TransformPoint({});
  Vec3 f = Column(world, 2);
  float yaw = std::atan2(f.x, f.z) * kRadToDeg;
  Quat q = Quat::Yaw(yaw);
  Mat4 toBody = Mat4::View(pos, q);
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (size_t i = firstItem; i < items_.size(); ++i) {
    Vec3 half;
    MeshRadius(items_[i].mesh, &half);
    Mat4 r = toBody * items_[i].instance.model;
    Vec3 c = r.TransformPoint({});
    float h[3] = {half.x, half.y, half.z};
    float e[3];
    for (int row = 0; row < 3; ++row)
      e[row] = std::abs(r.At(row, 0)) * h[0] + std::abs(r.At(row, 1)) * h[1] +
               std::abs(r.At(row, 2)) * h[2];
    lo = {std::min(lo.x, c.x - e[0]), std::min(lo.y, c.y - e[1]), std::min(lo.z, c.z - e[2])};
    hi = {std::max(hi.x, c.x + e[0]), std::max(hi.y, c.y + e[1]), std::max(hi.z, c.z + e[2])};
  }
  Vec3 centre{(lo.x + hi.x) * 0.5f, lo.y + 0.03f, (lo.z + hi.z) * 0.5f};
  Vec3 size{(hi.x - lo.x) * 1.3f, 1, (hi.z - lo.z) * 1.3f};
  Item it;
  it.mesh = MeshKey::Of({MeshShape::Plane, {1, 0, 1}});
  it.look.pattern = Pattern::Blob;
  it.look.unlit = true;
  it.look.transparent = true;
  it.instance = {Mat4::Pose(pos, q, {1, 1, 1}) * Mat4::Pose(centre, {}, size),
                 {0, 0, 0, shadowStrength_}};
  blobs_.push_back(it);
}

void RenderQueue::GatherLights(Scene& scene) {
  std::vector<Light*> all;
  for (auto& r : scene.Roots()) r->GetComponentsInChildren<Light>(all);
  const Light* sun = nullptr;
  std::vector<std::pair<float, QueuedLight>> lamps;
  for (const Light* l : all) {
    if (!l->IsActiveAndEnabled() || l->intensity <= 0) continue;
    if (l->kind == LightKind::Directional) {
      if (!sun || l->intensity > sun->intensity) sun = l;
      continue;
    }
    QueuedLight q;
    q.position = l->Object().WorldPosition();
    q.direction = l->Object().Forward();
    q.color = Rgb(l->color) * l->intensity;
    q.range = std::max(l->range, 0.01f);
    if (l->kind == LightKind::Spot) {
      float half = std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDegToRad;
      q.cosOuter = std::cos(half);
      q.cosInner = std::cos(half * 0.75f);
    }
    if (l->baked) {
      bakedLights.push_back(q);
      continue;
    }
    float score = Distance(q.position, cameraPosition) - q.range;
    lamps.push_back({score, q});
  }
  if (sun) {
    sunDirection = -sun->Object().Forward();
    sunColor = Rgb(sun->color) * sun->intensity;
    // The disc stays visible for a faint light: the moon of a night sky.
    sunDisc = Rgb(sun->color) * std::clamp(sun->intensity * 1.5f, 0.35f, 1.0f);
  } else {
    sunColor = {};
    sunDisc = {};
  }
  // The baked set is told apart by everything that shapes its light.
  uint64_t key = 1469598103934665603ull;
  for (const QueuedLight& q : bakedLights)
    for (float f : {q.position.x, q.position.y, q.position.z, q.direction.x, q.direction.y,
                    q.direction.z, q.color.x, q.color.y, q.color.z, q.range, q.cosOuter}) {
      uint32_t bits = 0;
      std::memcpy(&bits, &f, sizeof bits);
      key = (key ^ bits) * 1099511628211ull;
    }
  bakedKey = bakedLights.empty() ? 0 : key;
  std::stable_sort(lamps.begin(), lamps.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < lamps.size() && i < static_cast<size_t>(kMaxLights); ++i)
    lights.push_back(lamps[i].second);
}

}  // namespace ts
