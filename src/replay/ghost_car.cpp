/*
 * Drives a see-through copy of the player's vehicle along the poses of the best stored run and
 * shows how far ahead or behind the live run is. OnFrame leads: once the recorder's run names its
 * level it loads the best run, then builds the copy when a vehicle is found, and from then on
 * places it at the recorder's own time. Gates and a won finish are compared with the best run's
 * times as they come in. Without a usable best run, no copy is built and no gap is shown.
 */
#include "replay/ghost_car.h"

#include <cmath>
#include <cstdio>

#include "front_end/player_settings.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "replay/replay_shelf.h"

namespace ts {

namespace {

constexpr Color kAhead{0.35f, 0.95f, 0.45f, 1};
constexpr Color kBehind{1, 0.45f, 0.35f, 1};

// The curve passes through p1 at u = 0 and p2 at u = 1; p0 and p3 only bend it. Halfway it gives
// (9 * (p1 + p2) - p0 - p3) / 16.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Quat Nlerp(Quat a, Quat b, float u) {
  // A quaternion and its negative are the same rotation; flipping one keeps the blend on the
  // shorter way round.
  if (a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z < 0) b = {-b.w, -b.x, -b.y, -b.z};
  return Quat{a.w + (b.w - a.w) * u, a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u,
              a.z + (b.z - a.z) * u}
      .Normalized();
}

}  // namespace

bool GhostCar::PoseAt(const std::vector<ReplayPose>& poses, double seconds, Vec3& position,
                      Quat& rotation) {
  if (poses.empty()) return false;
  const double step = seconds / Clock::kFixedDelta;
  if (step <= poses.front().step) {
    position = poses.front().position;
    rotation = poses.front().rotation.Normalized();
    return true;
  }
  size_t k = 0;
  // Poses come evenly, a few steps apart: start the search where it should be.
  const size_t guess = static_cast<size_t>(step / Replay::kPoseSteps);
  k = guess < poses.size() ? guess : poses.size() - 1;
  while (k > 0 && poses[k].step > step) --k;
  while (k + 1 < poses.size() && poses[k + 1].step <= step) ++k;
  if (k + 1 >= poses.size()) {  // the best run's end: it stands there
    position = poses.back().position;
    rotation = poses.back().rotation.Normalized();
    return true;
  }
  const ReplayPose &a = poses[k], &b = poses[k + 1];
  // The search leaves a.step <= step < b.step, so the divisor is above zero and u stays below 1:
  // poses at steps 10 and 14 give 0.25 at step 11.
  const float u = static_cast<float>((step - a.step) / static_cast<double>(b.step - a.step));
  // At either end of the run the missing neighbour is replaced by the segment's own end point.
  const Vec3 before = k > 0 ? poses[k - 1].position : a.position;
  const Vec3 after = k + 2 < poses.size() ? poses[k + 2].position : b.position;
  position = CatmullRom(before, a.position, b.position, after, u);
  rotation = Nlerp(a.rotation, b.rotation, u);
  return true;
}

void GhostCar::Load() {
  // Set before the checks, so a load that finds nothing is not tried again every frame.
  loaded_ = true;
  if (!recorder || !PlayerSettings::Ghost(Prefs())) return;
  const ReplayLevel& level = recorder->Run().level;
  std::optional<Replay> best = ReplayShelf(Prefs()).Best(level);
  // A best run of a layout that has changed since drives somewhere else.
  if (!best || best->level.levelPrint != level.levelPrint || best->poses.empty()) return;
  best_ = std::move(best);
}

void GhostCar::Build(SceneObject& vehicle) {
  SceneObject& ghost = GetScene().CreateObject("Ghost");
  body_ = ghost;
  // Each part is placed relative to the vehicle and hung directly under the ghost, so moving the
  // one body carries them all.
  const Quat toLocal = vehicle.WorldRotation().Inverse();
  const Vec3 origin = vehicle.WorldPosition();
  std::vector<MeshRenderer*> parts;
  vehicle.GetComponentsInChildren<MeshRenderer>(parts);
  for (MeshRenderer* part : parts) {
    const SceneObject& o = part->Object();
    SceneObject& copy = ghost.AddChild(o.Name());
    copy.SetLocalPosition(toLocal.Rotate(o.WorldPosition() - origin));
    copy.SetLocalRotation(toLocal * o.WorldRotation());
    copy.SetLocalScale(o.WorldScale());
    auto& r = copy.AddComponent<MeshRenderer>();
    r.mesh = part->mesh;
    r.unlit = part->unlit;
    r.castShadow = false;
    // Faded on a copy: the live vehicle's own material must keep its colour.
    Material see = *part->material;
    see.color.a *= kSeeThrough;
    see.emission = Color::Black();
    r.SetMaterial(std::make_shared<Material>(see));
  }
}

// Negative means ahead: 12.30 s against a best of 12.80 s shows "-0.50 s" in kAhead.
void GhostCar::ShowGap(double seconds) {
  if (!gap) return;
  char text[32];
  std::snprintf(text, sizeof text, "%+.2f s", seconds);
  gap->text = text;
  gap->color = seconds <= 0 ? kAhead : kBehind;
  gap->Object().SetActive(true);
  gapUntil_ = Time().Now() + kGapSeconds;
}

void GhostCar::OnFrame() {
  if (!recorder) return;
  // The live run knows its level from its first frame on.
  if (!loaded_) {
    if (recorder->Run().level.list.empty()) return;
    Load();
  }
  if (gap && gapUntil_ >= 0 && Time().Now() > gapUntil_) {
    gap->Object().SetActive(false);
    gapUntil_ = -1;
  }
  if (!best_) return;
  if (!body_) {
    SceneObject* vehicle = FindWithTag("Player");
    if (!vehicle) return;
    Build(*vehicle);
  }
  Vec3 at;
  Quat facing;
  if (PoseAt(best_->poses, recorder->Seconds(), at, facing)) body_->SetWorldPose(at, facing);

  const std::vector<float>& gates = recorder->Run().splits;
  // Counts gates the best run has no split for too, so each is handled once; of several in one
  // frame, the last stays shown.
  for (; gatesSeen_ < gates.size(); ++gatesSeen_)
    if (gatesSeen_ < best_->splits.size()) ShowGap(gates[gatesSeen_] - best_->splits[gatesSeen_]);
  if (!finishSeen_ && recorder->Ended()) {
    finishSeen_ = true;
    if (recorder->Run().result.won) ShowGap(recorder->Run().result.seconds - best_->result.seconds);
  }
}

}  // namespace ts
