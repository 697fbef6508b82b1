#include "app/scene_dump.h"

#include <cmath>
#include <cstdio>

#include "platform/core/scene.h"
#include "platform/ui/ui_rect.h"

namespace ts {
namespace {

// "at (x, y, z) yaw Y": metres and degrees, as `place` takes them.
std::string Pose(const SceneObject& o) {
  auto tidy = [](float v, float step) { return std::fabs(v) < step * 0.5f ? 0.0f : v; };
  Vec3 p = o.WorldPosition();
  char text[96];
  std::snprintf(text, sizeof text, "  at (%.2f, %.2f, %.2f) yaw %.1f", tidy(p.x, 0.01f),
                tidy(p.y, 0.01f), tidy(p.z, 0.01f), tidy(o.WorldRotation().YawDegrees(), 0.1f));
  return text;
}

void DumpObject(const SceneObject& o, int depth, std::ostream& out) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.Path();
  // Screen elements are laid out on the canvas, not placed in the world.
  if (!o.GetComponent<UiRect>()) out << Pose(o);
  if (o.Tag() != "Untagged") out << "  tag=" << o.Tag();
  if (!o.ActiveSelf())
    out << "  hidden";
  else if (!o.ActiveInHierarchy())
    out << "  (hidden by a parent)";
  if (!o.Components().empty()) {
    out << "  [";
    const char* sep = "";
    for (auto& c : o.Components()) {
      out << sep << c->TypeName();
      if (!c->Enabled()) out << " (disabled)";
      sep = ", ";
    }
    out << "]";
  }
  out << "\n";
  for (auto& child : o.Children()) DumpObject(*child, depth + 1, out);
}
}  // namespace

void DumpScene(const Scene& scene, std::ostream& out) {
  out << "scene " << '"' << scene.Name() << '"' << " (build index " << scene.BuildIndex() << ")\n";
  for (auto& root : scene.Roots()) DumpObject(*root, 0, out);
}

}  // namespace ts
