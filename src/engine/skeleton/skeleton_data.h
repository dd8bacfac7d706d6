#pragma once
// Skeleton data: the shared, read-only description of an animated figure loaded from JSON
// (docs/skeleton-format.md): bones, slots in draw order, skins of sprite attachments, and
// animations made of keyframed bone timelines, slot attachment switches and named events.
// One SkeletonData is shared by every Skeleton made from it.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng {

class Skeleton;
class Sprite;

struct BoneData {
  std::string name;
  int parent = -1;  // index into SkeletonData::Bones(); parents come before their children
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float length = 0;  // for tools and debug drawing only
  // False: the bone follows its parent's position and turn but not its scale, so a head stays
  // round while the body under it squashes and stretches.
  bool inheritScale = true;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown in the setup pose; empty shows nothing
  Color color;
};

// A sprite placed in its slot's bone space: the sprite's pivot at (x, y), turned and scaled,
// `width` by `height` units before scaling. A zero width or height takes the sprite's own.
struct SpriteAttachment {
  std::string name;
  std::string sprite;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float width = 0, height = 0;
  Color color;  // multiplies the slot's colour
  std::shared_ptr<Sprite> spriteAsset;  // set by SkeletonData::LoadSprites; null draws nothing
};

// Drawn behind the whole figure while a skin that has one is on: every shown attachment's
// silhouette, grown by `width` pixels of the 1080×1920 reference screen.
struct SkinOutline {
  float width = 0;
  Color color;
};

class Skin {
 public:
  explicit Skin(std::string name) : m_name(std::move(name)) {}
  const std::string& Name() const { return m_name; }
  // Null when the skin draws no outline.
  const SkinOutline* Outline() const { return m_outline.width > 0 ? &m_outline : nullptr; }
  void SetOutline(SkinOutline outline) { m_outline = outline; }
  const SpriteAttachment* Find(int slot, std::string_view attachment) const;
  void Add(int slot, SpriteAttachment attachment);
  // Slot index to the attachments by name.
  using SlotAttachments = std::map<std::string, SpriteAttachment, std::less<>>;
  const std::map<int, SlotAttachments>& Attachments() const { return m_attachments; }

 private:
  friend class SkeletonData;
  std::string m_name;
  std::map<int, SlotAttachments> m_attachments;
  SkinOutline m_outline;
};

// How a key eases towards the next one.
enum class Curve { Linear, Stepped, EaseIn, EaseOut, EaseInOut };

// One key of a bone timeline. Rotate keys use x only (degrees); translate and scale use both.
struct Keyframe {
  float time = 0;
  float x = 0, y = 0;
  Curve curve = Curve::Linear;
};

// Keys are relative to the setup pose: rotations and translations add to it, scales multiply it.
struct BoneTimeline {
  int bone = 0;
  std::vector<Keyframe> rotate, translate, scale;
};

struct AttachmentKey {
  float time = 0;
  std::string attachment;  // empty hides the slot
};

struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

struct SkeletonEvent {
  std::string name;
  float time = 0;
  int intValue = 0;
  std::string stringValue;
};

class Animation {
 public:
  Animation(std::string name, float duration, std::vector<BoneTimeline> bones,
            std::vector<SlotTimeline> slots, std::vector<SkeletonEvent> events);

  const std::string& Name() const { return m_name; }
  // Seconds; the last key or event time unless the file gives it.
  float Duration() const { return m_duration; }
  const std::vector<BoneTimeline>& BoneTimelines() const { return m_bones; }
  const std::vector<SlotTimeline>& SlotTimelines() const { return m_slots; }
  // Sorted by time; equal times keep their file order.
  const std::vector<SkeletonEvent>& Events() const { return m_events; }

  // Poses the keyed bones and slots at `time` (seconds into the animation, 0..Duration).
  void Apply(Skeleton& skeleton, float time) const;

 private:
  std::string m_name;
  float m_duration;
  std::vector<BoneTimeline> m_bones;
  std::vector<SlotTimeline> m_slots;
  std::vector<SkeletonEvent> m_events;
};

class SkeletonData final : public Asset {
 public:
  // Parses a skeleton document. On broken JSON or a broken bone, slot or skin: an error line
  // naming `name` and the JSON path, and null. A broken animation is left out with an error line.
  static std::shared_ptr<SkeletonData> Parse(std::string_view json, std::string name);
  static constexpr std::string_view kFileExtensions[] = {".json"};
  // "Charactor" is the resource "Skeletons/Charactor/Charactor" (a folder per figure), with its
  // sprites loaded. Shared through Resources; null after an error line.
  static std::shared_ptr<SkeletonData> LoadAsset(std::string_view name);
  static std::shared_ptr<SkeletonData> LoadFromFile(const std::filesystem::path& path);
  // No bones, no slots, no animations: what a figure falls back to when its data is missing.
  static std::shared_ptr<const SkeletonData> Empty();

  const std::vector<BoneData>& Bones() const { return m_bones; }
  const std::vector<SlotData>& Slots() const { return m_slots; }  // back to front
  const std::vector<Skin>& Skins() const { return m_skins; }
  const std::vector<Animation>& Animations() const { return m_animations; }

  // -1 / null when there is none by that name.
  int FindBoneIndex(std::string_view name) const;
  int FindSlotIndex(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  const Skin* DefaultSkin() const { return FindSkin("default"); }
  const Animation* FindAnimation(std::string_view name) const;

  using SpriteLoader = std::function<std::shared_ptr<Sprite>(std::string_view name)>;
  // Gives every attachment its sprite by name; `load` is Sprite::LoadAsset unless given (a
  // missing sprite logs an error and draws nothing). Parse leaves them unloaded, so documents
  // read for their timing alone need no pictures.
  void LoadSprites(const SpriteLoader& load = {});

 private:
  friend class SkeletonParser;
  std::vector<BoneData> m_bones;
  std::vector<SlotData> m_slots;
  std::vector<Skin> m_skins;
  std::vector<Animation> m_animations;
};

}  // namespace eng
