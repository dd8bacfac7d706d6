#pragma once
// Timed sequences: C++20 coroutines hosted on a component and advanced once per frame by the
// scene's SequenceRunner.
//
//   eng::Sequence Blink(eng::Handle<eng::GameObject> lamp, float period) {
//     while (true) {
//       co_await eng::WaitSeconds(period);
//       if (eng::GameObject* go = lamp.Get()) go->SetActive(!go->activeSelf());
//     }
//   }
//   m_blink = eng::StartSequence(*this, Blink(lampObject, 0.5f));
//
// Ownership: a sequence ends, and its frame is destroyed without being resumed, when its host
// component or the host's object is destroyed, when that object is deactivated (even if it is
// active again by the time the runner looks), when it is stopped, and when the scene goes away.
// So a body never keeps a raw pointer or reference to its host (or to anything else that can
// die) across a co_await: it captures handles and resolves them after each wait. Take inputs by
// value: the captures of a coroutine lambda live in the lambda object, not in the frame, and are
// gone by the first wait.
//
// Start: StartSequence runs the body at once, up to its first co_await, and returns; from then
// on the runner resumes it in the Sequences phase of later frames (EndOfFrame waits in the
// EndOfFrame phase). A sequence may start, stop and await other sequences.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

class SequenceRunner;

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Seconds, Until };

// What the innermost sequence of a chain is waiting for; kept in the root's promise.
struct SequenceWait {
  WaitKind kind = WaitKind::None;
  int64_t frame = 0;   // scene frame of the await: frame-based waits count from the next one
  double elapsed = 0;  // scaled seconds counted so far (Seconds)
  float seconds = 0;
  std::function<bool()> until;
};

}  // namespace detail

// The return type of a sequence body. Move-only; owns its coroutine frame until it is started
// (or awaited by another sequence). A Sequence that is never started runs nothing.
class Sequence {
 public:
  struct promise_type;
  using CoHandle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(CoHandle done) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Sequence get_return_object() { return Sequence(CoHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // Logs and ends the whole chain: no exception leaves the runner.
    void unhandled_exception();

    // Sets what the chain waits for; `leaf` is the sequence that awaits.
    void SetWait(CoHandle leaf, detail::SequenceWait wait);

    promise_type* root = this;       // the started sequence of a nested chain
    std::coroutine_handle<> parent;  // the sequence awaiting this one, when nested
    // Used on the root only.
    std::coroutine_handle<> current;  // the innermost suspended sequence: what the runner resumes
    SequenceRunner* runner = nullptr;
    uint64_t id = 0;
    detail::SequenceWait wait;
    bool failed = false;
  };

  // Awaiting a sequence runs it nested: it starts at once, on the same host, and the awaiting
  // sequence goes on in the same frame in which the nested one ends.
  struct NestedAwaiter {
    CoHandle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
    void await_resume() const noexcept {}
  };

  Sequence(Sequence&& other) noexcept;
  Sequence& operator=(Sequence&& other) noexcept;
  ~Sequence();

  NestedAwaiter operator co_await() && noexcept { return {m_coroutine}; }
  bool IsEmpty() const { return !m_coroutine; }

 private:
  friend class SequenceRunner;
  explicit Sequence(CoHandle coroutine) : m_coroutine(coroutine) {}
  CoHandle m_coroutine;
};

namespace detail {

// Awaitables of one kind of wait; made by the functions below.
struct WaitAwaiter {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::CoHandle leaf);
  void await_resume() const noexcept {}
};

detail::WaitAwaiter MakeWaitUntil(std::function<bool()> condition);

}  // namespace detail

// Resumes in the Sequences phase of the next frame.
detail::WaitAwaiter NextFrame();
// Resumes in this frame's EndOfFrame phase, after drawing (the next frame's, when awaited
// during the EndOfFrame phase or between frames).
detail::WaitAwaiter EndOfFrame();
// Resumes in the first frame at which `seconds` of scaled game time have passed since the
// await, counting from the next frame: 0 or less resumes next frame; time scale 0 holds it.
detail::WaitAwaiter WaitSeconds(float seconds);
// Tests `condition` once per frame from the next frame on; resumes in the frame it is true.
// An empty condition counts as met.
//
// g++ 12 destroys a capturing lambda twice when the lambda is a temporary inside a co_await
// expression (a double free), so a condition that owns anything must be named first:
//   auto opened = [door] { return door && door->isOpen; };
//   co_await eng::WaitUntil(opened);
// The same holds for capturing lambdas passed to a nested sequence in a co_await.
template <class F>
detail::WaitAwaiter WaitUntil(F&& condition) {
  static_assert(
      std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
      "name the condition before the co_await: g++ 12 frees a temporary capturing "
      "lambda there twice");
  return detail::MakeWaitUntil(std::function<bool()>(std::forward<F>(condition)));
}

}  // namespace eng
