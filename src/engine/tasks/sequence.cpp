/*
 * Links coroutines into chains and records what each chain waits for. Awaiting a nested sequence
 * transfers control straight into it and makes it the root's current; when it ends, control passes
 * back to its parent the same way. Waits go through SetWait on the root, where the runner reads
 * them and later resumes whatever current names.
 */
#include "engine/tasks/sequence.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/tasks/sequence_runner.h"

namespace eng {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(CoHandle done) noexcept {
  promise_type& p = done.promise();
  // After a throw the parents stay suspended: control returns to the runner, which finds failed
  // set on the root and discards the chain.
  if (p.parent && !p.root->failed) {
    p.root->current = p.parent;
    return p.parent;
  }
  return std::noop_coroutine();  // back to the runner, which sees the chain ended
}

void Sequence::promise_type::unhandled_exception() {
  root->failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("sequences: a sequence threw and was ended: ") + e.what());
  } catch (...) {
    Log::Error("sequences: a sequence threw and was ended");
  }
}

void Sequence::promise_type::SetWait(CoHandle leaf, detail::SequenceWait next) {
  current = leaf;
  wait = std::move(next);
  // ReadyThisFrame skips a wait stamped with the present frame, so a WaitUntil made in frame 10 is
  // first tested in frame 11.
  wait.frame = runner->Frame();
  if (wait.kind == detail::WaitKind::EndOfFrame) runner->QueueEndOfFrame(id);
}

std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(CoHandle parent) noexcept {
  promise_type& nested = child.promise();
  // Takes the parent's root, not the parent itself, so a wait three levels down still lands in the
  // started sequence's promise.
  nested.root = parent.promise().root;
  nested.parent = parent;
  nested.root->current = child;
  return child;
}

Sequence::Sequence(Sequence&& other) noexcept : m_coroutine(std::exchange(other.m_coroutine, {})) {}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (m_coroutine) m_coroutine.destroy();
    m_coroutine = std::exchange(other.m_coroutine, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (m_coroutine) m_coroutine.destroy();
}

namespace detail {

void WaitAwaiter::await_suspend(Sequence::CoHandle leaf) {
  leaf.promise().root->SetWait(leaf, std::move(wait));
}

}  // namespace detail

namespace {
detail::WaitAwaiter Wait(detail::WaitKind kind) {
  detail::WaitAwaiter awaiter;
  awaiter.wait.kind = kind;
  return awaiter;
}
}  // namespace

detail::WaitAwaiter NextFrame() {
  return Wait(detail::WaitKind::NextFrame);
}

detail::WaitAwaiter EndOfFrame() {
  return Wait(detail::WaitKind::EndOfFrame);
}

detail::WaitAwaiter WaitSeconds(float seconds) {
  detail::WaitAwaiter awaiter = Wait(detail::WaitKind::Seconds);
  awaiter.wait.seconds = seconds;
  return awaiter;
}

detail::WaitAwaiter detail::MakeWaitUntil(std::function<bool()> condition) {
  detail::WaitAwaiter awaiter = Wait(detail::WaitKind::Until);
  awaiter.wait.until = std::move(condition);
  return awaiter;
}

}  // namespace eng
