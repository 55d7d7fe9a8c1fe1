#pragma once
// Timed sequences as C++20 coroutines, owned by a component and resumed by the frame loop.
//
//   engine::Task Blink() {
//     for (;;) { light->SetEnabled(!light->enabled()); co_await engine::Wait(0.5f); }
//   }
//   StartCoroutine(Blink(), "Blink");
//
// Pass parameters by value: reference parameters dangle after the first suspension.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
struct AliveToken;

enum class WaitKind { None, GameTime, RealTime, Frame, Until, Sequence };

class Task {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;
    int64_t frame = 0;
    std::function<bool()> condition;
    int awaitedId = 0;
    int entryId = 0;  // its place in the scheduler once started
    bool done = false;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { done = true; return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Task& operator=(Task&& o) noexcept;
  ~Task();
  Handle Release() { Handle h = h_; h_ = {}; return h; }
  bool Valid() const { return static_cast<bool>(h_); }

  // `co_await OtherSequence();` runs it as part of this one and waits until it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

// A running sequence, for stopping it or waiting on it.
struct Coroutine {
  int id = 0;
  bool IsRunning() const;
  // `co_await handle;` waits until that sequence ends.
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

// Waits in game time (stopped while the time scale is 0).
inline WaitAwaiter Wait(double seconds) { return {WaitKind::GameTime, seconds, {}}; }
// Waits in real time, going on while the game is paused.
inline WaitAwaiter WaitRealtime(double seconds) { return {WaitKind::RealTime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::Frame, 0, {}}; }
// Checked once a frame, from the next frame on.
inline WaitAwaiter Until(std::function<bool()> condition) { return {WaitKind::Until, 0, std::move(condition)}; }
inline WaitAwaiter While(std::function<bool()> condition) {
  return {WaitKind::Until, 0, [c = std::move(condition)] { return !c(); }};
}

class CoroutineScheduler {
 public:
  ~CoroutineScheduler();
  // Runs the sequence at once until its first wait; returns its handle (id 0 when it already ended).
  Coroutine Start(Component* owner, Task task, std::string name);
  void ResumeReady();  // once a frame, after Update
  void Stop(int id);
  void StopByName(const Component* owner, std::string_view name);
  void StopAll(const Component* owner);
  void Clear();
  bool IsRunning(int id) const;
  size_t RunningCount() const;
  size_t RunningCount(const Component* owner) const;

 private:
  struct Entry {
    int id;
    std::string name;
    const Component* owner;
    std::shared_ptr<AliveToken> ownerToken;
    Task::Handle handle;
    int parentId;  // the sequence that awaits this one as its own part, or 0
    bool dead;
  };
  friend class Task;
  int Add(const Component* owner, std::shared_ptr<AliveToken> token, Task::Handle h, std::string name, int parentId);
  void Run(int id);
  Entry* Find(int id);
  bool Ready(const Entry& e) const;
  void Kill(int id);

  std::vector<std::unique_ptr<Entry>> entries_;  // in start order
  std::unordered_map<int, Entry*> byId_;
  std::vector<int> running_;  // ids being resumed right now (nested runs)
  int nextId_ = 1;
};

CoroutineScheduler& Scheduler();

}  // namespace engine
