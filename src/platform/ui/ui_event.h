#pragma once
// A button's event: a list of bound operations of components, each with an
// optional fixed argument (int, bool, a scene object). A binding whose
// component is gone is skipped.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ts {

class SceneObject;

class UiEvent {
 public:
  template <class T>
  void Bind(T& target, void (T::*method)()) {
    Add(target, [&target, method] { (target.*method)(); });
  }
  template <class T, class Arg, class Value>
  void Bind(T& target, void (T::*method)(Arg), Value arg) {
    Add(target, [&target, method, arg] { (target.*method)(arg); });
  }
  // An object argument is held weakly, like every reference in a scene.
  template <class T>
  void Bind(T& target, void (T::*method)(SceneObject*), SceneObject* arg) {
    Handle<SceneObject> h(arg);
    Add(target, [&target, method, h] { (target.*method)(h.Get()); });
  }
  // A plain call not tied to a component (tools, tests).
  void Bind(std::function<void()> call) { entries_.push_back({{}, false, std::move(call)}); }

  void Invoke() const;
  size_t Count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::weak_ptr<char> life;
    bool owned;
    std::function<void()> call;
  };
  void Add(Component& target, std::function<void()> call) {
    entries_.push_back({target.LifetimeToken(), true, std::move(call)});
  }
  std::vector<Entry> entries_;
};

}  // namespace ts
