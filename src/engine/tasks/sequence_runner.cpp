#include "engine/tasks/sequence_runner.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {
namespace {

// Fixed steps that add up to a wait in exact arithmetic end it on that frame despite float
// rounding (1 s at 1/50 s steps would otherwise take 51 frames).
constexpr double kTimeTolerance = 1e-5;

// Steps the runner in the EndOfFrame phase; made alongside it.
class EndOfFrameStep final : public SceneService {
 public:
  static constexpr FramePhase kPhase = FramePhase::EndOfFrame;
  explicit EndOfFrameStep(Scene&) {}
  void Step() override { m_runner->StepEndOfFrame(); }
  SequenceRunner* m_runner = nullptr;
};

}  // namespace

bool SequenceHandle::IsRunning() const {
  Component* host = m_host.Get();
  if (!host) return false;
  SequenceRunner* runner = host->gameObject().scene().FindService<SequenceRunner>();
  return runner && runner->IsRunning(*this);
}

SequenceRunner::SequenceRunner(Scene& scene) : m_scene(scene) {
  scene.Service<EndOfFrameStep>().m_runner = this;
}

SequenceRunner::~SequenceRunner() {
  // Destroying a frame runs the destructors of its locals, which may start or stop sequences:
  // take the list out first and repeat until nothing is left.
  while (!m_entries.empty()) {
    std::vector<Entry> entries = std::exchange(m_entries, {});
    for (Entry& e : entries)
      if (e.coroutine) e.coroutine.destroy();
  }
}

SequenceHandle SequenceRunner::Start(Component& host, Sequence sequence) {
  if (sequence.IsEmpty()) {
    Log::Error("sequences: StartSequence was given an empty sequence");
    return {};
  }
  GameObject& go = host.gameObject();
  if (host.IsDestroyed() || !go.activeInHierarchy()) {
    Log::Error("sequences: cannot start a sequence on \"" + go.name() +
               "\": the object is inactive or destroyed");
    return {};
  }
  Sequence::CoHandle coroutine = std::exchange(sequence.m_coroutine, {});
  const uint64_t id = m_nextId++;
  Sequence::promise_type& root = coroutine.promise();
  root.runner = this;
  root.id = id;
  root.current = coroutine;
  m_entries.push_back({id, coroutine, &host, go.DeactivationCount()});
  Resume(m_entries.size() - 1);
  return SequenceHandle(id, host);
}

void SequenceRunner::Stop(const SequenceHandle& handle) {
  size_t i = IndexOf(handle.m_id);
  if (i == m_entries.size()) return;
  if (m_entries[i].busy)
    m_entries[i].stopRequested = true;
  else
    Discard(i);
}

void SequenceRunner::StopAll(Component& host) {
  const Handle<Component> target(&host);
  // Index walk: discarding runs frame destructors, which may start sequences (appended).
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (!m_entries[i].coroutine || !(m_entries[i].host == target)) continue;
    if (m_entries[i].busy)
      m_entries[i].stopRequested = true;
    else
      Discard(i);
  }
}

bool SequenceRunner::IsRunning(const SequenceHandle& handle) const {
  size_t i = IndexOf(handle.m_id);
  if (i == m_entries.size()) return false;
  const Entry& e = m_entries[i];
  return !e.stopRequested && HostAlive(e);
}

size_t SequenceRunner::Count() const {
  return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                           [](const Entry& e) { return bool(e.coroutine); }));
}

void SequenceRunner::Step() {
  // Walk rule: stop at the entry that was last when the walk began. A sequence started during
  // the walk has had its first step inside Start and is stepped from the next frame on; one
  // stopped during the walk is only cleared, and cleared entries go after the walk.
  for (size_t i = 0, n = m_entries.size(); i < n; ++i) {
    if (!m_entries[i].coroutine) continue;
    if (!HostAlive(m_entries[i]))
      Discard(i);
    else if (ReadyThisFrame(i))
      Resume(i);
  }
  Compact();
}

void SequenceRunner::StepEndOfFrame() {
  // Walk rule: a snapshot of the sequences queued before the walk began; one that waits for the
  // end of the frame during the walk is queued for the next frame's.
  std::swap(m_endOfFrame, m_endOfFrameWalk);
  for (uint64_t id : m_endOfFrameWalk) {
    size_t i = IndexOf(id);
    if (i == m_entries.size()) continue;
    if (!HostAlive(m_entries[i]))
      Discard(i);
    else if (m_entries[i].coroutine.promise().wait.kind == detail::WaitKind::EndOfFrame)
      Resume(i);
  }
  m_endOfFrameWalk.clear();
}

bool SequenceRunner::HostAlive(const Entry& entry) {
  Component* host = entry.host.Get();
  return host && !host->IsDestroyed() &&
         host->gameObject().DeactivationCount() == entry.deactivations;
}

size_t SequenceRunner::IndexOf(uint64_t id) const {
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                             [](const Entry& e, uint64_t key) { return e.id < key; });
  if (it == m_entries.end() || it->id != id || !it->coroutine) return m_entries.size();
  return static_cast<size_t>(it - m_entries.begin());
}

bool SequenceRunner::ReadyThisFrame(size_t index) {
  detail::SequenceWait& wait = m_entries[index].coroutine.promise().wait;
  if (wait.frame >= Frame()) return false;
  switch (wait.kind) {
    case detail::WaitKind::None:
    case detail::WaitKind::EndOfFrame:
      return false;
    case detail::WaitKind::NextFrame:
      return true;
    case detail::WaitKind::Seconds:
      wait.elapsed += Time::deltaTime();
      return wait.elapsed + kTimeTolerance >= wait.seconds;
    case detail::WaitKind::Until:
      break;
  }
  if (!wait.until) return true;
  // The condition is game code: it may start or stop sequences, this one included.
  m_entries[index].busy = true;
  bool met = false;
  try {
    met = wait.until();
  } catch (const std::exception& e) {
    Log::Error(std::string("sequences: a wait condition threw and its sequence was ended: ") +
               e.what());
    m_entries[index].stopRequested = true;
  }
  m_entries[index].busy = false;
  if (m_entries[index].stopRequested) {
    Discard(index);
    return false;
  }
  return met;
}

void SequenceRunner::Resume(size_t index) {
  Sequence::CoHandle coroutine = m_entries[index].coroutine;
  Sequence::promise_type& root = coroutine.promise();
  root.wait = {};
  m_entries[index].busy = true;
  root.current.resume();
  // The body may have started sequences: m_entries may have grown, so index again.
  m_entries[index].busy = false;
  if (coroutine.done() || root.failed || m_entries[index].stopRequested) Discard(index);
}

void SequenceRunner::Discard(size_t index) {
  // Cleared before the destroy: destructors of the frame's locals may call back into the runner.
  Sequence::CoHandle coroutine = std::exchange(m_entries[index].coroutine, {});
  if (coroutine) coroutine.destroy();
}

void SequenceRunner::Compact() {
  std::erase_if(m_entries, [](const Entry& e) { return !e.coroutine; });
}

SequenceHandle StartSequence(Component& host, Sequence sequence) {
  return host.gameObject().scene().Service<SequenceRunner>().Start(host, std::move(sequence));
}

void StopSequence(const SequenceHandle& handle) {
  // Through the host: a handle whose host is gone names a sequence that will never resume.
  if (Component* host = handle.m_host.Get())
    if (SequenceRunner* runner = host->gameObject().scene().FindService<SequenceRunner>())
      runner->Stop(handle);
}

void StopAllSequences(Component& host) {
  if (SequenceRunner* runner = host.gameObject().scene().FindService<SequenceRunner>())
    runner->StopAll(host);
}

}  // namespace eng
