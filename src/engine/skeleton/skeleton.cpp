/*
 * Keeps one posable instance of shared skeleton data and turns its local bone values into world
 * matrices. Changes to a bone's local values reach its matrix only when UpdateWorldTransform runs;
 * the constructor runs it once. Slots store just an attachment name, which is looked up in the
 * chosen skin and then the default one each time it is needed, so a new skin takes effect without
 * touching the slots.
 */
#include "engine/skeleton/skeleton.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace eng {

// Scales first, then rotates, then moves. (a, b) is the turned x axis and (c, d) the y axis: 90
// degrees with scales 2 and 3 gives (0, 2) and (-3, 0).
Affine2 detail::TranslateRotateScale(float x, float y, float rotation, float sx, float sy) {
  const float r = rotation * math::kDeg2Rad, c = std::cos(r), s = std::sin(r);
  Affine2 m;
  m.a = c * sx;
  m.b = s * sx;
  m.c = -s * sy;
  m.d = c * sy;
  m.tx = x;
  m.ty = y;
  return m;
}

void Bone::SetToSetupPose() {
  x = m_data->x;
  y = m_data->y;
  rotation = m_data->rotation;
  scaleX = m_data->scaleX;
  scaleY = m_data->scaleY;
}

float Bone::WorldRotation() const { return std::atan2(m_world.b, m_world.a) * math::kRad2Deg; }

float Bone::WorldScaleX() const { return std::sqrt(m_world.a * m_world.a + m_world.b * m_world.b); }

float Bone::WorldScaleY() const {
  float s = std::sqrt(m_world.c * m_world.c + m_world.d * m_world.d);
  // A negative determinant means the bone is mirrored. The sign is reported on y alone, since
  // WorldScaleX is a length: local scales of -1 and 1 read back as 1 and -1 with a half turn.
  return m_world.a * m_world.d - m_world.b * m_world.c < 0 ? -s : s;
}

void Slot::SetToSetupPose() {
  color = m_data->color;
  m_attachment = m_data->attachment;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
  // Reserved up front: bones and slots point at their parents and bones inside these vectors.
  m_bones.reserve(m_data->Bones().size());
  for (const BoneData& b : m_data->Bones())
    m_bones.emplace_back(b, b.parent >= 0 ? &m_bones[static_cast<size_t>(b.parent)] : nullptr);
  m_slots.reserve(m_data->Slots().size());
  for (const SlotData& s : m_data->Slots()) m_slots.emplace_back(s, m_bones[static_cast<size_t>(s.bone)]);
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  int i = m_data->FindBoneIndex(name);
  return i < 0 ? nullptr : &m_bones[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
  int i = m_data->FindSlotIndex(name);
  return i < 0 ? nullptr : &m_slots[static_cast<size_t>(i)];
}

bool Skeleton::SetSkin(std::string_view name) {
  const Skin* skin = m_data->FindSkin(name);
  if (!skin) {
    Log::Error("skeleton \"" + m_data->name() + "\": no skin named \"" + std::string(name) + "\"");
    return false;
  }
  m_skin = skin;
  return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachment) {
  Slot* slot = FindSlot(slotName);
  if (!slot) {
    Log::Error("skeleton \"" + m_data->name() + "\": no slot named \"" + std::string(slotName) + "\"");
    return false;
  }
  // An empty name skips the lookup and hides the slot, as ShownAttachment returns null for it.
  if (!attachment.empty() && !FindAttachment(m_data->FindSlotIndex(slotName), attachment)) {
    Log::Error("skeleton \"" + m_data->name() + "\": slot \"" + std::string(slotName) + "\" has no attachment \"" +
               std::string(attachment) + "\"");
    return false;
  }
  slot->m_attachment = attachment;
  return true;
}

const SpriteAttachment* Skeleton::FindAttachment(int slot, std::string_view name) const {
  if (m_skin)
    if (const SpriteAttachment* a = m_skin->Find(slot, name)) return a;
  const Skin* fallback = m_data->DefaultSkin();
  return fallback ? fallback->Find(slot, name) : nullptr;
}

const SpriteAttachment* Skeleton::ShownAttachment(const Slot& slot) const {
  if (slot.m_attachment.empty()) return nullptr;
  // The index is the slot's offset inside m_slots, so `slot` must be a reference into this
  // skeleton's own list, not a copy.
  return FindAttachment(static_cast<int>(&slot - m_slots.data()), slot.m_attachment);
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

// AnimationState::Apply calls this without the slot half, so an attachment set by hand stays until
// a key replaces it.
void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : m_bones) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (Slot& s : m_slots) s.SetToSetupPose();
}

void Skeleton::UpdateWorldTransform() {
  // Parents precede children in the list, so one pass sees every parent already updated.
  for (Bone& b : m_bones) {
    const Affine2 local = detail::TranslateRotateScale(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
    if (!b.m_parent) {
      b.m_world = local;
      continue;
    }
    const Affine2& parent = b.m_parent->m_world;
    if (b.m_data->inheritScale) {
      b.m_world = parent * local;
      continue;
    }
    // The parent's axes cut to unit length: its turn (and mirroring) without its scale.
    Affine2 axes = parent;
    const float sx = std::hypot(parent.a, parent.b), sy = std::hypot(parent.c, parent.d);
    // A zero-length axis stays zero instead of being divided, which would fill the matrix with
    // NaN.
    if (sx > 0) axes.a /= sx, axes.b /= sx;
    if (sy > 0) axes.c /= sy, axes.d /= sy;
    b.m_world = axes * local;
    // The origin goes through the full parent matrix, so the offset still scales though the bone's
    // size does not: under a parent scaled by 2, a bone at x = 10 sits 20 away.
    const Vector3 at = parent.Apply({b.x, b.y, 0});
    b.m_world.tx = at.x;
    b.m_world.ty = at.y;
  }
}

namespace {
// Rounds to the printed precision first, so that -0.0001 reads "0.000" rather than "-0.000".
float Printable(float v, float step) {
  float r = std::round(v / step) * step;
  // Negative zero compares equal to 0, so this swaps it for the positive one.
  return r == 0 ? 0.0f : r;
}
}  // namespace

std::string Skeleton::PoseText() const {
  std::string out;
  char line[256];
  for (const Bone& b : m_bones) {
    std::snprintf(line, sizeof line, "bone %s x=%.3f y=%.3f rotation=%.1f scale=%.3f,%.3f\n", b.Data().name.c_str(),
                  Printable(b.WorldPosition().x, 1e-3f), Printable(b.WorldPosition().y, 1e-3f),
                  Printable(b.WorldRotation(), 0.1f), Printable(b.WorldScaleX(), 1e-3f),
                  Printable(b.WorldScaleY(), 1e-3f));
    out += line;
  }
  for (const Slot& s : m_slots) {
    out += "slot " + s.Data().name;
    if (!s.AttachmentName().empty()) {
      const SpriteAttachment* a = ShownAttachment(s);
      // A question mark stands for a name that neither the chosen skin nor the default one holds.
      out += " " + s.AttachmentName() + " " + (a ? a->sprite : "?");
    }
    out += "\n";
  }
  return out;
}

}  // namespace eng
