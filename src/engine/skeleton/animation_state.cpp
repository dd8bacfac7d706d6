#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/skeleton/skeleton.h"

namespace eng {

float TrackEntry::AnimationTime() const {
  const double d = m_animation->Duration();
  if (d <= 0) return 0;
  if (m_loop) return static_cast<float>(std::fmod(m_trackTime, d));
  return static_cast<float>(std::min(m_trackTime, d));
}

bool TrackEntry::IsComplete() const { return !m_loop && m_trackTime >= m_animation->Duration(); }

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, std::string_view name, bool loop) const {
  if (track < 0 || track >= kMaxTracks) {
    Log::Error("skeleton \"" + m_data->name() + "\": no track " + std::to_string(track));
    return nullptr;
  }
  const Animation* animation = m_data->FindAnimation(name);
  if (!animation) {
    Log::Error("skeleton \"" + m_data->name() + "\": no animation named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return std::make_shared<TrackEntry>(*animation, track, loop);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  std::shared_ptr<TrackEntry> entry = MakeEntry(track, name, loop);
  if (!entry) return nullptr;
  if (m_tracks.size() <= static_cast<size_t>(track)) m_tracks.resize(static_cast<size_t>(track) + 1);
  m_tracks[static_cast<size_t>(track)] = entry;
  return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  TrackEntry* last = GetCurrent(track);
  if (!last) return SetAnimation(track, name, loop);
  std::shared_ptr<TrackEntry> entry = MakeEntry(track, name, loop);
  if (!entry) return nullptr;
  while (last->m_next) last = last->m_next.get();
  entry->m_startAt = delay > 0 ? delay : std::max(0.0, static_cast<double>(last->Animation().Duration()) + delay);
  last->m_next = entry;
  return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return nullptr;
  return m_tracks[static_cast<size_t>(track)].get();
}

void AnimationState::ClearTrack(int track) {
  if (track >= 0 && static_cast<size_t>(track) < m_tracks.size()) m_tracks[static_cast<size_t>(track)].reset();
}

void AnimationState::ClearTracks() { m_tracks.clear(); }

void AnimationState::Update(float delta) {
  for (std::shared_ptr<TrackEntry>& slot : m_tracks) {
    double left = delta;  // unscaled seconds still to play on this track
    while (slot) {
      const std::shared_ptr<TrackEntry> entry = slot;
      const double step = left * entry->m_timeScale;
      const std::shared_ptr<TrackEntry>& next = entry->m_next;
      if (!next || entry->m_trackTime + step < next->m_startAt) {
        Advance(entry, step);
        break;
      }
      // The queued entry takes over at its start time and plays the rest of the step.
      const double toStart = std::max(0.0, next->m_startAt - entry->m_trackTime);
      Advance(entry, toStart);
      if (toStart > 0) left -= toStart / entry->m_timeScale;
      slot = next;
    }
  }
  Dispatch();
}

void AnimationState::Apply(Skeleton& skeleton) const {
  assert(&skeleton.Data() == m_data.get() && "apply a state only to a skeleton of the same data");
  skeleton.SetBonesToSetupPose();
  for (const std::shared_ptr<TrackEntry>& entry : m_tracks)
    if (entry) entry->Animation().Apply(skeleton, entry->AnimationTime());
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, double delta) {
  const double before = entry->m_trackTime;
  entry->m_trackTime += delta;
  if (delta > 0) CollectNotices(entry, before, entry->m_trackTime);
}

void AnimationState::CollectNotices(const std::shared_ptr<TrackEntry>& entry, double before, double after) {
  const std::vector<SkeletonEvent>& events = entry->Animation().Events();
  const double d = entry->Animation().Duration();
  if (d <= 0) {
    // Nothing to play through: everything happens on the first step.
    if (before > 0) return;
    for (const SkeletonEvent& e : events) m_notices.push_back({entry, &e});
    m_notices.push_back({entry, nullptr});
    return;
  }
  if (!entry->m_loop) {
    if (before >= d) return;
    for (const SkeletonEvent& e : events)
      if (e.time >= before && (e.time < after || after >= d)) m_notices.push_back({entry, &e});
    if (after >= d) m_notices.push_back({entry, nullptr});
    return;
  }
  // Lap k holds the events at k*d + t; an event at t == d belongs to the lap that it ends, so
  // the walk starts one lap back. Each lap's completion follows its own events and, like them,
  // falls in the step whose span [before, after) holds it.
  const double lastLap = std::floor(after / d);
  for (double lap = std::max(0.0, std::floor(before / d) - 1); lap <= lastLap; ++lap) {
    for (const SkeletonEvent& e : events) {
      const double at = lap * d + e.time;
      if (at >= before && at < after) m_notices.push_back({entry, &e});
    }
    const double lapEnd = (lap + 1) * d;
    if (lapEnd >= before && lapEnd < after) m_notices.push_back({entry, nullptr});
  }
}

void AnimationState::Dispatch() {
  // Listeners may set animations and add or remove listeners while they are called. Walk rule:
  // the notices are taken out first; for each notice the listeners are walked by index up to
  // the last one present when that notice began (removal only clears an entry, so indices hold).
  std::vector<Notice> notices;
  notices.swap(m_notices);
  for (const Notice& n : notices) {
    const size_t count = m_listeners.size();
    for (size_t i = 0; i < count && i < m_listeners.size(); ++i) {
      if (!m_listeners[i].owner) continue;
      if (n.event && m_listeners[i].onEvent) {
        EventListener call = m_listeners[i].onEvent;  // a copy: the list may grow during the call
        call(*n.entry, *n.event);
      } else if (!n.event && m_listeners[i].onComplete) {
        CompleteListener call = m_listeners[i].onComplete;
        call(*n.entry);
      }
    }
  }
  std::erase_if(m_listeners, [](const Listener& l) { return !l.owner; });
}

AnimationState::ListenerId AnimationState::AddListener(Object& owner, EventListener onEvent,
                                                      CompleteListener onComplete) {
  static ListenerId next = 1;  // main thread only, like the rest of the object model
  const ListenerId id = next++;
  m_listeners.push_back({id, Handle<Object>(&owner), std::move(onEvent), std::move(onComplete)});
  return id;
}

AnimationState::ListenerId AnimationState::OnEvent(Object& owner, EventListener listener) {
  return AddListener(owner, std::move(listener), nullptr);
}

AnimationState::ListenerId AnimationState::OnComplete(Object& owner, CompleteListener listener) {
  return AddListener(owner, nullptr, std::move(listener));
}

void AnimationState::RemoveListener(ListenerId id) {
  // Only cleared here: a dispatch may be walking the list; the dispatch compacts it.
  for (Listener& l : m_listeners)
    if (l.id == id) l.owner = nullptr;
}

}  // namespace eng
