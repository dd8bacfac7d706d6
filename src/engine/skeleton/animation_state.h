#pragma once
// Which animations play on a skeleton, and when: numbered tracks, each with a current entry and
// a queue of entries to follow it. Tracks are applied in ascending order, so a higher track
// overrides what a lower one keys. Events and completions are collected while the time advances
// and dispatched once the advance is done, to listeners kept with an owner: a listener whose
// owner is gone is dropped, never called.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

class Skeleton;

class TrackEntry {
 public:
  TrackEntry(const eng::Animation& animation, int track, bool loop)
      : m_animation(&animation), m_track(track), m_loop(loop) {}

  const eng::Animation& Animation() const { return *m_animation; }
  int TrackIndex() const { return m_track; }
  bool Loop() const { return m_loop; }
  void SetLoop(bool loop) { m_loop = loop; }
  // Seconds since the entry started, scaled by its own and the skeleton's time scale; keeps
  // growing past the end (a finished entry that does not loop holds its last pose).
  float TrackTime() const { return static_cast<float>(m_trackTime); }
  void SetTrackTime(float seconds) { m_trackTime = seconds; }
  float TimeScale() const { return m_timeScale; }
  void SetTimeScale(float scale) { m_timeScale = scale; }
  // Where in the animation the entry is: the track time wrapped when looping, else held at the end.
  float AnimationTime() const;
  // A non-looping entry that has played to its end.
  bool IsComplete() const;

 private:
  friend class AnimationState;
  const eng::Animation* m_animation;
  int m_track;
  bool m_loop;
  double m_trackTime = 0;  // double: a long loop must not drift away from its event times
  float m_timeScale = 1;
  double m_startAt = 0;  // when queued: the previous entry's track time at which this one starts
  std::shared_ptr<TrackEntry> m_next;
};

class AnimationState {
 public:
  using EventListener = std::function<void(TrackEntry&, const SkeletonEvent&)>;
  using CompleteListener = std::function<void(TrackEntry&)>;
  using ListenerId = uint64_t;

  // Tracks are numbered from 0 up to this, exclusive; a figure needs a few at most.
  static constexpr int kMaxTracks = 16;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // Replaces the track's entry (and its queue) by the named animation, from time 0. An unknown
  // name logs an error, leaves the track as it was and returns null. The entry lives until the
  // track is replaced or cleared: do not keep the pointer across frames.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  // Queues the animation after the track's last entry: it starts `delay` seconds into that
  // entry, or, with a delay of 0 or less, that much before the entry's animation ends. On an
  // empty track it is SetAnimation.
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
  // Null when the track is empty.
  TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  // Advances every track by `delta` seconds (already scaled by the skeleton's time scale),
  // starting queued entries whose time has come, then dispatches the events and completions
  // that were crossed, in time order. An event at time t fires once, in the update whose time
  // span [before, after) holds it; a non-looping entry's span closes at its end, so an event
  // at the very end fires too. A looping entry fires its events again on every lap.
  void Update(float delta);
  // Resets the bones to the setup pose, then applies every track in ascending order. Slots that
  // no animation keys keep the attachment they were given.
  void Apply(Skeleton& skeleton) const;

  // Called for every event crossed; a looping entry's completion is each lap, a non-looping one's
  // its end. A listener added while notices go out hears from the next notice on.
  ListenerId OnEvent(Object& owner, EventListener listener);
  ListenerId OnComplete(Object& owner, CompleteListener listener);
  // Ids are unique across every state, so an id kept from a replaced state removes nothing here.
  void RemoveListener(ListenerId id);

 private:
  struct Listener {
    ListenerId id;
    Handle<Object> owner;
    EventListener onEvent;
    CompleteListener onComplete;
  };
  struct Notice {
    std::shared_ptr<TrackEntry> entry;  // keeps a replaced entry alive until its notices are out
    const SkeletonEvent* event;          // null for a completion
  };

  std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view name, bool loop) const;
  void Advance(const std::shared_ptr<TrackEntry>& entry, double delta);
  void CollectNotices(const std::shared_ptr<TrackEntry>& entry, double before, double after);
  void Dispatch();
  ListenerId AddListener(Object& owner, EventListener onEvent, CompleteListener onComplete);

  std::shared_ptr<const SkeletonData> m_data;
  std::vector<std::shared_ptr<TrackEntry>> m_tracks;
  std::vector<Notice> m_notices;
  std::vector<Listener> m_listeners;
};

}  // namespace eng
