#include "app/scene_dump.h"

#include "platform/core/scene.h"

namespace ts {
namespace {
void DumpObject(const SceneObject& o, int depth, std::ostream& out) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.Path();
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
