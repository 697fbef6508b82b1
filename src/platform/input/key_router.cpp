/*
 * Keeps, for each key, the set of holders that have it down, and acts only when the first holder
 * arrives or the last one leaves. At those moments Hold and Let update the scene's InputState,
 * then the Buttons bound to the key, then the tilt if it is a steering key. LetAllOf and
 * ReleaseAll go through Let, so bulk releases have the same effects. Tilt is worked out afresh
 * from the held keys and the last stick position.
 */
#include "platform/input/key_router.h"

#include <algorithm>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/device/device_services.h"
#include "platform/input/key_binding.h"
#include "platform/ui/button.h"

namespace ts {
namespace {

std::vector<KeyBinding*> Bindings(Scene& scene) {
  std::vector<KeyBinding*> all;
  for (auto& root : scene.Roots()) root->GetComponentsInChildren<KeyBinding>(all);
  std::erase_if(all, [](KeyBinding* b) { return !b->IsActiveAndEnabled(); });
  return all;
}

constexpr Key kTiltLeft[] = {Key::J, Key::Left, Key::A};
constexpr Key kTiltRight[] = {Key::L, Key::Right, Key::D};

bool Lists(const Key (&keys)[3], Key key) {
  return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

}  // namespace

bool KeyRouter::Held(Key key) const {
  auto it = held_.find(key);
  return it != held_.end() && !it->second.empty();
}

bool KeyRouter::HeldBy(Key key, Holder who) const {
  auto it = held_.find(key);
  return it != held_.end() && it->second.count(who) > 0;
}

// Leaves out analog holders: a stick at 0.6 holds Right as input 101, and counting that would tilt
// all the way instead of by 0.6.
bool KeyRouter::HeldByKey(Key key) const {
  auto it = held_.find(key);
  if (it == held_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [](const Holder& who) { return who.second < kAnalogInput; });
}

void KeyRouter::Hold(Key key, Holder who, Scene& scene) {
  std::set<Holder>& holders = held_[key];
  const bool first = holders.empty();
  // Goes on only for the key's first holder, so a second one does not press the buttons again.
  if (!holders.insert(who).second || !first) return;
  scene.GetServices().input.Press(key);
  // Gathered before pressing, so a button that a press shows is not pressed too.
  std::vector<Button*> buttons;
  for (KeyBinding* b : Bindings(scene))
    if (b->Lists(key))
      if (Button* button = b->Object().GetComponent<Button>()) buttons.push_back(button);
  for (Button* button : buttons) button->Press();
  if (Lists(kTiltLeft, key) || Lists(kTiltRight, key)) UpdateTilt(scene);
}

void KeyRouter::Let(Key key, Holder who, Scene& scene) {
  auto it = held_.find(key);
  // A holder that is not in the set changes nothing, so a key-up that arrives after ReleaseAll has
  // no effect.
  if (it == held_.end() || it->second.erase(who) == 0 || !it->second.empty()) return;
  held_.erase(it);
  scene.GetServices().input.Release(key);
  std::vector<Button*> buttons;
  for (KeyBinding* b : Bindings(scene)) {
    if (!b->Lists(key)) continue;
    // W and Up both work the accelerator: it stays down while either is held.
    if (std::any_of(b->keys.begin(), b->keys.end(), [&](Key k) { return Held(k); })) continue;
    if (Button* button = b->Object().GetComponent<Button>()) buttons.push_back(button);
  }
  for (Button* button : buttons) button->Release(true);
  if (Lists(kTiltLeft, key) || Lists(kTiltRight, key)) UpdateTilt(scene);
}

void KeyRouter::LetAllOf(int device, Scene& scene) {
  // Copied out first, since Let erases from the very map and sets being walked.
  std::vector<std::pair<Key, Holder>> mine;
  for (auto& [key, holders] : held_)
    for (const Holder& who : holders)
      if (who.first == device) mine.emplace_back(key, who);
  for (auto& [key, who] : mine) Let(key, who, scene);
}

void KeyRouter::ReleaseAll(Scene& scene) {
  std::vector<std::pair<Key, Holder>> all;
  for (auto& [key, holders] : held_)
    for (const Holder& who : holders) all.emplace_back(key, who);
  for (auto& [key, who] : all) Let(key, who, scene);
  // Handing in the current stick's own device makes the check in DropStick pass, whichever
  // controller it was.
  DropStick(stickDevice_, scene);
}

void KeyRouter::SetStick(int device, float x, Scene& scene) {
  stickX_ = std::clamp(x, -1.0f, 1.0f);
  stickDevice_ = device;
  scene.GetServices().input.SetStickX(stickX_);
  UpdateTilt(scene);
}

void KeyRouter::DropStick(int device, Scene& scene) {
  if (device == stickDevice_) SetStick(kNoStick, 0, scene);
}

void KeyRouter::UpdateTilt(Scene& scene) {
  auto any = [&](const Key(&keys)[3]) {
    return std::any_of(std::begin(keys), std::end(keys), [&](Key k) { return HeldByKey(k); });
  };
  const bool left = any(kTiltLeft), right = any(kTiltRight);
  // Left and right together cancel to 0 and still override the stick. Left alone gives -1, an x of
  // -0.3; a stick at 0.5 with no steering key held gives 0.15.
  const float tilt = left || right ? static_cast<float>((right ? 1 : 0) - (left ? 1 : 0)) : stickX_;
  DeviceServices& device = scene.GetServices().device;
  Vec3 a = device.Acceleration();
  a.x = tilt * kFullTilt;
  device.SetAcceleration(a);
}

}  // namespace ts
