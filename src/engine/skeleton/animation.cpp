/*
 * Poses a skeleton from keyed values at one moment. Bone keys are relative to the setup pose,
 * added for rotation and translation and multiplied for scale, so each call overwrites the channel
 * and nothing accumulates. Channels without keys are left alone, which lets several animations be
 * applied in turn.
 */
#include <algorithm>

#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

namespace {

float Ease(Curve curve, float p) {
  switch (curve) {
    case Curve::Linear: return p;
    // Holds the earlier key's value until the next key's time is reached.
    case Curve::Stepped: return 0;
    case Curve::EaseIn: return p * p;
    case Curve::EaseOut: return p * (2 - p);
    case Curve::EaseInOut: return p * p * (3 - 2 * p);
  }
  return p;
}

// The keyed value at `time`: held at the first key before it and at the last key after it.
Vector2 ValueAt(const std::vector<Keyframe>& keys, float time) {
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // Reads front(), so the list must not be empty; Apply checks that for each channel.
  if (next == keys.begin()) return {keys.front().x, keys.front().y};
  if (next == keys.end()) return {keys.back().x, keys.back().y};
  const Keyframe& k = *(next - 1);
  // The next key is strictly later than `time`, so the divisor is above zero. Keys at 1 and 3 with
  // time 1.5 give 0.25 before easing.
  const float p = Ease(k.curve, (time - k.time) / (next->time - k.time));
  return {math::Lerp(k.x, next->x, p), math::Lerp(k.y, next->y, p)};
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
  for (const BoneTimeline& t : m_bones) {
    Bone& bone = skeleton.Bones()[static_cast<size_t>(t.bone)];
    const BoneData& setup = bone.Data();
    if (!t.rotate.empty()) bone.rotation = setup.rotation + ValueAt(t.rotate, time).x;
    if (!t.translate.empty()) {
      Vector2 v = ValueAt(t.translate, time);
      bone.x = setup.x + v.x;
      bone.y = setup.y + v.y;
    }
    if (!t.scale.empty()) {
      Vector2 v = ValueAt(t.scale, time);
      bone.scaleX = setup.scaleX * v.x;
      bone.scaleY = setup.scaleY * v.y;
    }
  }
  for (const SlotTimeline& t : m_slots) {
    auto next = std::upper_bound(t.keys.begin(), t.keys.end(), time,
                                 [](float tm, const AttachmentKey& k) { return tm < k.time; });
    // Before the first key the slot keeps what it shows.
    if (next != t.keys.begin()) skeleton.Slots()[static_cast<size_t>(t.slot)].m_attachment = (next - 1)->attachment;
  }
}

}  // namespace eng
