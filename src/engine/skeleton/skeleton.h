#pragma once
// One posed instance of a SkeletonData: the bones' current local values and world transforms,
// each slot's shown attachment, and the skin. Positions are in skeleton space (the owning
// object's local space); SkeletonAnimation maps them into the world.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

namespace detail {
// The map of a child placed at (x, y), turned by `rotation` degrees, scaled by (sx, sy).
Affine2 TranslateRotateScale(float x, float y, float rotation, float sx, float sy);
}  // namespace detail

class Bone {
 public:
  Bone(const BoneData& data, Bone* parent) : m_data(&data), m_parent(parent) { SetToSetupPose(); }

  const BoneData& Data() const { return *m_data; }
  Bone* Parent() const { return m_parent; }

  // The local pose, relative to the parent bone; animations write these each frame.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

  void SetToSetupPose();
  // Valid after Skeleton::UpdateWorldTransform.
  const Affine2& World() const { return m_world; }
  Vector2 WorldPosition() const { return {m_world.tx, m_world.ty}; }
  float WorldRotation() const;
  float WorldScaleX() const;
  float WorldScaleY() const;  // negative when the bone is mirrored

 private:
  friend class Skeleton;
  const BoneData* m_data;
  Bone* m_parent;
  Affine2 m_world;
};

class Slot {
 public:
  Slot(const SlotData& data, Bone& bone) : m_data(&data), m_bone(&bone) { SetToSetupPose(); }

  const SlotData& Data() const { return *m_data; }
  Bone& GetBone() const { return *m_bone; }
  // Empty when the slot shows nothing.
  const std::string& AttachmentName() const { return m_attachment; }
  Color color;

  void SetToSetupPose();

 private:
  friend class Skeleton;
  friend class Animation;
  const SlotData* m_data;
  Bone* m_bone;
  std::string m_attachment;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& Data() const { return *m_data; }
  std::vector<Bone>& Bones() { return m_bones; }
  const std::vector<Bone>& Bones() const { return m_bones; }
  // In draw order, back to front.
  std::vector<Slot>& Slots() { return m_slots; }
  const std::vector<Slot>& Slots() const { return m_slots; }
  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);

  // Attachments are looked up by name in the skin, then in the "default" skin; so a skin only
  // lists what it changes, and switching skins changes what shows at once. An unknown name logs
  // an error and keeps the current skin. Returns whether the skin was set.
  bool SetSkin(std::string_view name);
  // The skin set by SetSkin; null for none (the default skin alone).
  const Skin* CurrentSkin() const { return m_skin; }
  // Shows `attachment` in the slot; an empty name hides it. An unknown slot or an attachment
  // that neither skin has logs an error and changes nothing.
  bool SetAttachment(std::string_view slot, std::string_view attachment);
  // What the slot's current attachment name resolves to; null when it shows nothing.
  const SpriteAttachment* ShownAttachment(const Slot& slot) const;

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void UpdateWorldTransform();

  // The pose as text, one line per bone (skeleton space) then per slot (the attachment name and
  // the sprite it resolves to under the current skin, "?" when it resolves to none):
  //   bone hand x=0.412 y=0.655 rotation=-12.5 scale=1.000,1.000
  //   slot hand hand-open Charactor/hand-open
  //   slot hair-item
  std::string PoseText() const;

 private:
  const SpriteAttachment* FindAttachment(int slot, std::string_view name) const;

  std::shared_ptr<const SkeletonData> m_data;
  std::vector<Bone> m_bones;
  std::vector<Slot> m_slots;
  const Skin* m_skin = nullptr;
};

}  // namespace eng
