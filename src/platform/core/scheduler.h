#pragma once
// Runs the waiting routines and delayed calls of one scene on the game clock.
// Routines and delayed calls are owned by a component: destroying it drops
// both, deactivating its object stops its routines.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/routine.h"

namespace ts {

class Component;
class Clock;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine up to its first wait. Returns 0 when it finished at once.
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;

  void AddDelayed(Component& owner, double seconds, std::function<void()> call);
  void CancelDelayed(const Component& owner);
  bool HasDelayed(const Component& owner) const;

  // The frame loop's routine phase: due delayed calls, then due routines.
  void RunDue();
  // After drawing: routines waiting for the end of the frame.
  void RunEndOfFrame();
  void Clear();
  size_t RoutineCount() const;

 private:
  struct Entry {
    RoutineId id = 0;
    const Component* owner = nullptr;
    Routine::Handle handle;
    WaitKind wait = WaitKind::None;
    double due = 0;
    uint64_t frame = 0;
    bool dead = false;
  };
  struct Delayed {
    const Component* owner = nullptr;
    std::weak_ptr<char> life;
    double due = 0;
    uint64_t order = 0;
    std::function<void()> call;
    bool dead = false;
  };

  // Resumes entry i; returns false when it finished or was stopped.
  bool Resume(size_t i);
  void Park(Entry& e);
  void Compact();

  const Clock& clock_;
  std::vector<Entry> entries_;
  std::vector<Delayed> delayed_;
  RoutineId nextId_ = 1;
  uint64_t nextOrder_ = 0;
  RoutineId running_ = 0;
  bool stopRunning_ = false;
  bool inEndOfFrame_ = false;
  bool dead_ = false;  // some entry waits to be compacted away
};

}  // namespace ts
