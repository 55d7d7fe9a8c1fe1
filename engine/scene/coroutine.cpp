/*
 * Keeps started sequences in one scheduler and drives each from wait to wait. Start and
 * Task::await_suspend register a sequence through Add and Run it at once; a co_await that suspends
 * stores what it waits for in the promise, and ResumeReady runs those whose wait is over. Kill
 * marks an entry dead at once, but a frame that is being resumed is destroyed only after control
 * has come back to Run. Dead entries stay listed until ResumeReady sweeps them, so its indexes
 * hold during a pass.
 */
#include "engine/scene/coroutine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace engine {

CoroutineScheduler& Scheduler() {
  static CoroutineScheduler s;
  return s;
}

void Task::promise_type::unhandled_exception() {
  Log::Error("A timed sequence threw; the game logic must not throw");
  std::abort();
}

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Task::~Task() {
  if (h_) h_.destroy();
}

// Returning false lets the parent go on at once, true leaves it suspended. The child takes the
// parent's owner and token and records its id, so stopping the parent stops it too. A parent
// stopped during its own run is no longer found, and goes on without starting the child.
bool Task::await_suspend(Handle parent) {
  CoroutineScheduler& s = Scheduler();
  auto* pe = s.Find(parent.promise().entryId);
  if (!pe) return false;
  int childId = s.Add(pe->owner, pe->ownerToken, Release(), {}, pe->id);
  s.Run(childId);
  if (!s.IsRunning(childId)) return false;  // it ended without waiting: carry straight on
  parent.promise().wait = WaitKind::Sequence;
  parent.promise().awaitedId = childId;
  parent.promise().frame = Time::frameCount();
  return true;
}

bool Coroutine::IsRunning() const { return id != 0 && Scheduler().IsRunning(id); }

// Only notes the id to wait for. No parent link is made, so ResumeReady picks the waiting sequence
// up in a later frame, and stopping it leaves the awaited one running.
void Coroutine::await_suspend(Task::Handle h) const {
  h.promise().wait = WaitKind::Sequence;
  h.promise().awaitedId = id;
  h.promise().frame = Time::frameCount();
}

void WaitAwaiter::await_suspend(Task::Handle h) {
  auto& p = h.promise();
  p.wait = kind;
  p.frame = Time::frameCount();
  p.condition = std::move(condition);
  if (kind == WaitKind::GameTime) p.until = Time::time() + seconds;
  if (kind == WaitKind::RealTime) p.until = Time::unscaledTime() + seconds;
}

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

// The id goes into the promise so that an awaiter can get from a handle back to its entry. Entries
// are held by unique_ptr, so the pointers in byId_ survive growth of the vector.
int CoroutineScheduler::Add(const Component* owner, std::shared_ptr<AliveToken> token, Task::Handle h,
                            std::string name, int parentId) {
  int id = nextId_++;
  h.promise().entryId = id;
  entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(name), owner, std::move(token), h, parentId, false}));
  byId_[id] = entries_.back().get();
  return id;
}

Coroutine CoroutineScheduler::Start(Component* owner, Task task, std::string name) {
  if (!task.Valid() || !owner) return {};
  if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine '{}' couldn't be started because the object '{}' is inactive", name,
               owner->gameObject() ? owner->gameObject()->name : std::string("?"));
    return {};
  }
  int id = Add(owner, owner->Token(), task.Release(), std::move(name), 0);
  Run(id);
  return {IsRunning(id) ? id : 0};
}

CoroutineScheduler::Entry* CoroutineScheduler::Find(int id) {
  auto it = byId_.find(id);
  return it != byId_.end() && !it->second->dead ? it->second : nullptr;
}

bool CoroutineScheduler::IsRunning(int id) const {
  auto it = byId_.find(id);
  return it != byId_.end() && !it->second->dead;
}

void CoroutineScheduler::Run(int id) {
  Entry* e = Find(id);
  if (!e) return;
  Task::Handle h = e->handle;
  h.promise().wait = WaitKind::None;
  h.promise().condition = nullptr;
  running_.push_back(id);
  h.resume();  // may add entries: e is not used past this point
  running_.pop_back();
  // Looked up in the map itself, since Find hides dead entries and one stopped during its own
  // resume still needs its frame destroyed. After a Clear there is no entry, and h must not be
  // touched.
  auto it = byId_.find(id);
  Entry* after = it == byId_.end() ? nullptr : it->second;
  if (!after) return;
  int parentId = after->parentId;
  bool finished = !after->dead && h.promise().done;
  if (finished) Kill(id);
  if (after->dead && after->handle && std::find(running_.begin(), running_.end(), id) == running_.end()) {
    after->handle = {};
    h.destroy();  // stopped while it ran, or just ended
  }
  // A part that ends hands straight back to the sequence awaiting it, as one sequence would.
  if (finished && parentId != 0) {
    // If the part ended during its first run, the parent is still in running_ and goes on because
    // await_suspend returns false; resuming it here as well would run it twice.
    Entry* parent = Find(parentId);
    if (parent && parent->handle.promise().wait == WaitKind::Sequence && parent->handle.promise().awaitedId == id &&
        std::find(running_.begin(), running_.end(), parentId) == running_.end())
      Run(parentId);
  }
}

bool CoroutineScheduler::Ready(const Entry& e) const {
  const auto& p = e.handle.promise();
  if (Time::frameCount() <= p.frame) return false;  // every wait lasts at least until the next frame
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    // The slack absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which must
    // satisfy a wait until 1.
    case WaitKind::GameTime: return Time::time() >= p.until - 1e-9;
    case WaitKind::RealTime: return Time::unscaledTime() >= p.until - 1e-9;
    case WaitKind::Until: return !p.condition || p.condition();
    case WaitKind::Sequence: return !IsRunning(p.awaitedId);
  }
  return true;
}

void CoroutineScheduler::ResumeReady() {
  // Sequences started during this pass already ran to their first wait.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.dead) continue;
    if (!e.ownerToken->object) { Kill(e.id); continue; }
    if (Ready(e)) Run(e.id);
  }
  std::erase_if(entries_, [this](const std::unique_ptr<Entry>& e) {
    if (!e->dead || e->handle) return false;
    byId_.erase(e->id);
    return true;
  });
}

void CoroutineScheduler::Kill(int id) {
  Entry* e = Find(id);
  if (!e) return;
  e->dead = true;
  // Its own parts go with it.
  std::vector<int> children;
  // Ids are collected first because destroying a frame runs destructors, which may change
  // entries_.
  for (auto& c : entries_)
    if (c->parentId == id && !c->dead) children.push_back(c->id);
  for (int c : children) Kill(c);
  // A coroutine may only be destroyed while suspended, so a running one is left to Run. The handle
  // is cleared before destroy so that a call back from a destructor finds nothing left to free.
  bool running = std::find(running_.begin(), running_.end(), id) != running_.end();
  if (!running && e->handle) {
    Task::Handle h = e->handle;
    e->handle = {};
    h.destroy();
  }
}

void CoroutineScheduler::Stop(int id) { Kill(id); }

void CoroutineScheduler::StopByName(const Component* owner, std::string_view name) {
  std::vector<int> ids;
  for (auto& e : entries_)
    if (!e->dead && e->owner == owner && e->parentId == 0 && e->name == name) ids.push_back(e->id);
  for (int id : ids) Kill(id);
}

// Parts are collected as well, but Kill does nothing for one that already went with its parent.
void CoroutineScheduler::StopAll(const Component* owner) {
  std::vector<int> ids;
  for (auto& e : entries_)
    if (!e->dead && e->owner == owner) ids.push_back(e->id);
  for (int id : ids) Kill(id);
}

void CoroutineScheduler::Clear() {
  // Destroying a frame runs its locals' destructors, which may stop other sequences.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    e.dead = true;
    if (e.handle) {
      Task::Handle h = e.handle;
      e.handle = {};
      h.destroy();
    }
  }
  entries_.clear();
  byId_.clear();
  running_.clear();
}

// Parts count too: a sequence awaiting one part gives 2.
size_t CoroutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

size_t CoroutineScheduler::RunningCount(const Component* owner) const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return !e->dead && e->owner == owner; }));
}

}  // namespace engine
