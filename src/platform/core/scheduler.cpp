/*
 * Runs coroutine routines and delayed calls on behalf of components, timed by the clock. Start
 * runs a routine up to its first suspension, Park notes what it waits for, and RunDue or
 * RunEndOfFrame resumes it when that has come. Ended or cancelled entries are only marked dead, so
 * indexes held by the loops stay valid, and Compact erases them at the end of a pass. running_ and
 * stopRunning_ let a routine ask for its own end while it executes.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/component.h"

namespace ts {
namespace {
// Game time is summed from float frame deltas; allow for their rounding so a
// four-second wait at 60 frames a second ends on frame 240, not 241.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() { Clear(); }

RoutineId Scheduler::Start(Component& owner, Routine routine) {
  // The entry now owns the coroutine frame, and this class must destroy it.
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  Entry e;
  e.id = nextId_++;
  e.owner = &owner;
  e.handle = h;
  entries_.push_back(e);
  RoutineId id = e.id;
  Resume(entries_.size() - 1);
  // A routine that finished or stopped itself before its first suspension has nothing left to
  // refer to, hence 0.
  return IsRunning(id) ? id : 0;
}

bool Scheduler::Resume(size_t i) {
  // Copied out, because a routine that starts another may reallocate entries_ during the resume.
  RoutineId id = entries_[i].id;
  Routine::Handle h = entries_[i].handle;
  // Resumes nest when a routine calls Start, so the outer routine's state is saved here and put
  // back afterwards.
  RoutineId outer = running_;
  bool outerStop = stopRunning_;
  running_ = id;
  stopRunning_ = false;
  // Cleared so that Park can tell a suspension that named no wait from one that did.
  h.promise().wait = WaitKind::None;
  h.resume();
  // Stop or StopAll may have set this during the resume; it is read before the outer value
  // overwrites it.
  bool stopped = stopRunning_;
  running_ = outer;
  stopRunning_ = outerStop;

  // The vector may have grown while the routine ran; find the entry again.
  Entry& e = entries_[i];
  if (h.promise().error) {
    // Held before destroy, because the promise that stores it lives inside the coroutine frame.
    // The caller of Start or of the running pass receives the exception.
    auto error = h.promise().error;
    h.destroy();
    e.dead = true;
    dead_ = true;
    e.handle = {};
    std::rethrow_exception(error);
  }
  if (stopped || h.done()) {
    h.destroy();
    e.dead = true;
    dead_ = true;
    e.handle = {};
    return false;
  }
  Park(e);
  return true;
}

void Scheduler::Park(Entry& e) {
  e.wait = e.handle.promise().wait;
  e.frame = clock_.FrameCount();
  // Stored as an absolute time: 0.5 seconds asked for at 2.0 falls due at 2.5.
  if (e.wait == WaitKind::Seconds) e.due = clock_.Now() + e.handle.promise().seconds;
  if (e.wait == WaitKind::None) e.wait = WaitKind::NextFrame;  // a bare suspension waits a frame
}

void Scheduler::Stop(RoutineId id) {
  if (id == 0) return;
  if (id == running_) {
    stopRunning_ = true;  // destroyed once it suspends
    return;
  }
  for (auto& e : entries_) {
    if (e.id == id && !e.dead) {
      e.handle.destroy();
      // The emptied handle and the dead mark keep Clear from destroying the frame a second time.
      e.handle = {};
      e.dead = true;
      dead_ = true;
    }
  }
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& e : entries_) {
    if (e.owner != &owner || e.dead) continue;
    // The owner is stopping its routines from inside this one, which cannot be destroyed while it
    // executes; Resume does it afterwards.
    if (e.id == running_) {
      stopRunning_ = true;
      continue;
    }
    e.handle.destroy();
    e.handle = {};
    e.dead = true;
    dead_ = true;
  }
}

bool Scheduler::IsRunning(RoutineId id) const {
  if (id == 0) return false;
  // A suspended routine counts as running until it is marked dead.
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == id && !e.dead; });
}

void Scheduler::AddDelayed(Component& owner, double seconds, std::function<void()> call) {
  Delayed d;
  d.owner = &owner;
  d.life = owner.LifetimeToken();
  d.due = clock_.Now() + seconds;
  // Breaks ties between calls due at the same time, so they run in the order they were added.
  d.order = nextOrder_++;
  d.call = std::move(call);
  delayed_.push_back(std::move(d));
}

void Scheduler::CancelDelayed(const Component& owner) {
  for (auto& d : delayed_)
    if (d.owner == &owner) d.dead = dead_ = true;
}

bool Scheduler::HasDelayed(const Component& owner) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const Delayed& d) { return d.owner == &owner && !d.dead; });
}

void Scheduler::RunDue() {
  const double now = clock_.Now() + kTimeSlack;
  const uint64_t frame = clock_.FrameCount();

  // Delayed calls in the order they fall due.
  std::vector<size_t> due;
  // Indexes are sorted, not the entries. Due times 2.0, 1.5 and 2.0 with orders 3, 4 and 5 run as
  // 4, 3, 5.
  for (size_t i = 0; i < delayed_.size(); ++i)
    if (!delayed_[i].dead && delayed_[i].due <= now) due.push_back(i);
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    if (delayed_[a].due != delayed_[b].due) return delayed_[a].due < delayed_[b].due;
    return delayed_[a].order < delayed_[b].order;
  });
  std::vector<std::function<void()>> calls;
  for (size_t i : due) {
    // Marked before the call runs, so it fires once and HasDelayed no longer counts it. If the
    // owner's lifetime has ended, the call is dropped.
    delayed_[i].dead = dead_ = true;
    if (!delayed_[i].life.expired()) calls.push_back(std::move(delayed_[i].call));
  }
  // Run after collecting: a call may add further delayed calls.
  // Destroying takes effect at the end of the frame, so every owner collected
  // above is still there while its call runs.
  for (auto& call : calls) call();

  // Routines started during this loop have already run to their first suspension inside Start, so
  // they are left for a later pass.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].dead) continue;
    const Entry& e = entries_[i];
    // The frame test makes a routine parked in frame 10 wait for frame 11, even if a delayed call
    // started it earlier in this same pass.
    bool ready = (e.wait == WaitKind::Seconds && e.due <= now) ||
                 (e.wait == WaitKind::NextFrame && e.frame < frame);
    if (ready) Resume(i);
  }
  Compact();
}

void Scheduler::RunEndOfFrame() {
  inEndOfFrame_ = true;
  const uint64_t frame = clock_.FrameCount();
  // Each index is visited once, so a routine that waits for the end of the frame again resumes in
  // the next pass, not in an endless loop here.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].dead) continue;
    if (entries_[i].wait == WaitKind::EndOfFrame && entries_[i].frame <= frame) Resume(i);
  }
  inEndOfFrame_ = false;
  Compact();
}

void Scheduler::Compact() {
  if (running_ != 0 || !dead_) return;  // never reshuffle under a running routine
  // erase_if keeps the order, so routines go on being resumed in the order they were started.
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
  std::erase_if(delayed_, [](const Delayed& d) { return d.dead; });
  dead_ = false;
}

void Scheduler::Clear() {
  // Coroutine handles do not free their frames by themselves; destroying a frame also runs the
  // destructors of the routine's locals.
  for (auto& e : entries_)
    if (!e.dead && e.handle) e.handle.destroy();
  entries_.clear();
  delayed_.clear();
  dead_ = false;
}

size_t Scheduler::RoutineCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace ts
