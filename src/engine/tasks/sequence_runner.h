#pragma once
// The per-scene runner of timed sequences (see sequence.h for how to write one).
#include <cstdint>
#include <vector>

#include "engine/core/scene.h"
#include "engine/tasks/sequence.h"

namespace eng {

// Names one started sequence. Cheap to copy; stays valid (and harmless) after the sequence
// ended, and after its host and scene are gone.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  // Started and not yet ended, stopped or orphaned by its host.
  bool IsRunning() const;
  bool IsNull() const { return m_id == 0; }

 private:
  friend class SequenceRunner;
  friend void StopSequence(const SequenceHandle& handle);
  SequenceHandle(uint64_t id, Component& host) : m_id(id), m_host(&host) {}
  uint64_t m_id = 0;
  Handle<Component> m_host;
};

class SequenceRunner final : public SceneService {
 public:
  static constexpr FramePhase kPhase = FramePhase::Sequences;
  explicit SequenceRunner(Scene& scene);
  ~SequenceRunner() override;

  // Runs the first step now and keeps the rest on `host`. A host that is destroyed or not
  // active in the hierarchy cannot take a sequence: logged, the sequence is dropped unrun and
  // the handle is null.
  SequenceHandle Start(Component& host, Sequence sequence);
  // Ends the sequence without resuming it again. Stopping the sequence that is running right
  // now (from its own body) ends it at its next co_await.
  void Stop(const SequenceHandle& handle);
  void StopAll(Component& host);
  bool IsRunning(const SequenceHandle& handle) const;
  // Sequences not yet ended (including ones whose host died since the last step).
  size_t Count() const;

  void Step() override;
  void StepEndOfFrame();
  int64_t Frame() const { return m_scene.FrameCount(); }
  void QueueEndOfFrame(uint64_t id) { m_endOfFrame.push_back(id); }

 private:
  struct Entry {
    uint64_t id;
    Sequence::CoHandle coroutine;  // null once ended; the entry goes at the next compaction
    Handle<Component> host;
    uint32_t deactivations;  // the host object's DeactivationCount at the start
    bool busy = false;       // its body (or its wait condition) is running now
    bool stopRequested = false;
  };

  static bool HostAlive(const Entry& entry);
  size_t IndexOf(uint64_t id) const;
  bool ReadyThisFrame(size_t index);
  void Resume(size_t index);
  void Discard(size_t index);
  void Compact();

  Scene& m_scene;
  std::vector<Entry> m_entries;  // in start order, so sorted by id
  std::vector<uint64_t> m_endOfFrame;
  std::vector<uint64_t> m_endOfFrameWalk;
  uint64_t m_nextId = 1;
};

// On the host's own scene.
SequenceHandle StartSequence(Component& host, Sequence sequence);
void StopSequence(const SequenceHandle& handle);
void StopAllSequences(Component& host);

}  // namespace eng
