#pragma once
// A reference to a scene object or component that can outlive its target.
// It reads empty once the target is destroyed, so statics such as a shared
// `instance` and references to spawned vehicles never dangle.

#include <memory>

namespace ts {

// Carried by every scene object and component; handles watch it.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  std::weak_ptr<char> Watch() const { return token_; }
  void End() { token_.reset(); }
  bool Alive() const { return token_ != nullptr; }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target_(target) {
    if (target) life_ = target->LifetimeToken();
  }
  Handle(T& target) : Handle(&target) {}
  template <class U>
  Handle(const Handle<U>& other) : target_(other.Get()) {
    if (target_) life_ = other.Token();
  }

  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Handle(); }
  const std::weak_ptr<char>& Token() const { return life_; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace ts
