#include "scenes/content_fault_notice.h"

#include <string>
#include <vector>

#include "content/game_content.h"
#include "platform/core/printable_text.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_parts.h"

namespace ts {
namespace {

// Above every canvas a scene makes for itself; an advert on show still covers it.
constexpr int kOnTop = 100;

const Canvas* FirstCanvas(Scene& scene) {
  for (auto& root : scene.Roots())
    if (const Canvas* canvas = root->GetComponent<Canvas>()) return canvas;
  return nullptr;
}

}  // namespace

void ShowContentFaults(Scene& scene, const GameContent& content) {
  const std::vector<std::string>& faults = content.Problems();
  if (faults.empty()) return;
  const Canvas* own = FirstCanvas(scene);
  SceneObject& root = AddScreenCanvas(scene, "ContentFault", kOnTop);
  Canvas& canvas = *root.GetComponent<Canvas>();
  if (own) {
    canvas.referenceWidth = own->referenceWidth;
    canvas.referenceHeight = own->referenceHeight;
    canvas.matchWidthOrHeight = own->matchWidthOrHeight;
  }
  // Along the foot of the screen, whatever its shape.
  SceneObject& strip = AddWidget(root, "Strip", {0.5f, 0}, {0, 0}, {0, 0});
  UiRect& place = *strip.GetComponent<UiRect>();
  place.anchorMin = {0, 0};
  place.anchorMax = {1, 0};
  place.offsetMin = {20, 4};
  place.offsetMax = {-20, 64};
  Image& backing = strip.AddComponent<Image>();
  backing.sprite = MakeSprite("ContentFault", "rect", {0.05f, 0.05f, 0.05f, 0.8f});
  backing.raycastTarget = false;
  // The file's own name is enough here; standard error has the whole path.
  std::string fault = faults.front();
  if (size_t slash = fault.rfind('/', fault.find(": ")); slash != std::string::npos)
    fault.erase(0, slash + 1);
  std::string text = "Content fault: " + PrintableText(fault, 200);
  if (faults.size() > 1) text += "  (and " + std::to_string(faults.size() - 1) + " more)";
  Label& line = AddText(strip, "Text", {0.5f, 0.5f}, {0, 0}, {0, 0}, text, 22);
  line.Object().GetComponent<UiRect>()->Stretch(4);
  line.color = {1.0f, 0.82f, 0.35f, 1};
}

}  // namespace ts
