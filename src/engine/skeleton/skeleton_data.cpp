/*
 * Turns a JSON skeleton document into a SkeletonData and answers lookups by name on the result.
 * Parse hands the document to SkeletonParser, which reads bones, slots, skins and animations in
 * that order, because each section refers by name to earlier ones and stores the indices found.
 * Faults travel as exceptions carrying a JSON path: one inside an animation costs only that
 * animation, any other makes Parse log it and return null. Parsing leaves sprites as names;
 * LoadSprites resolves them in a separate step.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/content/resources.h"
#include "engine/render/sprite.h"

namespace eng {

using json = nlohmann::json;

// Looks up by slot first, so the same attachment name may mean different sprites in different
// slots. Null means this skin has no such entry, which lets the caller try another skin.
const SpriteAttachment* Skin::Find(int slot, std::string_view attachment) const {
  auto s = m_attachments.find(slot);
  if (s == m_attachments.end()) return nullptr;
  auto a = s->second.find(attachment);
  return a == s->second.end() ? nullptr : &a->second;
}

void Skin::Add(int slot, SpriteAttachment attachment) {
  // The key is a copy because the attachment, its name included, is moved into the map by the same
  // call. Adding a name the slot already has replaces the earlier attachment.
  std::string key = attachment.name;
  m_attachments[slot].insert_or_assign(std::move(key), std::move(attachment));
}

Animation::Animation(std::string name, float duration, std::vector<BoneTimeline> bones,
                     std::vector<SlotTimeline> slots, std::vector<SkeletonEvent> events)
    : m_name(std::move(name)),
      m_duration(duration),
      m_bones(std::move(bones)),
      m_slots(std::move(slots)),
      m_events(std::move(events)) {
  // Events may arrive in any order. The stable sort puts them in time order and keeps the given
  // order for events at the same time.
  std::stable_sort(m_events.begin(), m_events.end(),
                   [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
}

namespace {

// A fault in the document, with the JSON path where it was found.
struct ParseError : std::runtime_error {
  ParseError(const std::string& path, const std::string& what) : std::runtime_error(path + ": " + what) {}
};

// Builds the paths shown in error messages: "/bones/0" and "parent" give "/bones/0/parent".
std::string Join(const std::string& path, std::string_view part) { return path + "/" + std::string(part); }

// Unknown keys are usually typos ("rotaton"): worth a warning, not worth failing the file.
void WarnUnknownKeys(const json& j, std::initializer_list<std::string_view> known, const std::string& path,
                     const std::string& file) {
  for (const auto& [key, value] : j.items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      Log::Warning("skeleton \"" + file + "\": " + path + ": unknown key \"" + key + "\"");
}

// Returns a reference into the document, so the result is valid only while the document lives.
const json& Member(const json& j, std::string_view key, const std::string& path) {
  auto it = j.find(key);
  if (it == j.end()) throw ParseError(path, "missing \"" + std::string(key) + "\"");
  return *it;
}

// Only an absent key gives the fallback. A key that is present with another type, null included,
// throws.
float Number(const json& j, std::string_view key, float fallback, const std::string& path) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  // 1e39 is a number to JSON but infinite as a float.
  if (!it->is_number() || !(std::fabs(it->get<double>()) <= FLT_MAX))
    throw ParseError(Join(path, key), "expected a number");
  return it->get<float>();
}

// An absent key and an empty string look the same to the caller; those that need a value test for
// empty.
std::string Text(const json& j, std::string_view key, const std::string& path) {
  auto it = j.find(key);
  if (it == j.end()) return {};
  if (!it->is_string()) throw ParseError(Join(path, key), "expected a string");
  return it->get<std::string>();
}

// Names are how sections refer to each other, so an empty one counts as missing. This also means a
// lookup of "" can never match a parsed bone or slot.
std::string Name(const json& j, const std::string& path) {
  std::string name = Text(j, "name", path);
  if (name.empty()) throw ParseError(path, "missing \"name\"");
  return name;
}

// Takes the type test as a member pointer, so one function serves objects and arrays. It returns
// its argument so that the check can sit inside an initialiser.
const json& Expect(const json& j, bool (json::*is)() const noexcept, const char* what, const std::string& path) {
  if (!(j.*is)()) throw ParseError(path, std::string("expected ") + what);
  return j;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An absent colour gives the default Color. Errors quote the path of the "color" key itself.
Color ParseColor(const json& j, const std::string& path) {
  auto it = j.find("color");
  if (it == j.end()) return {};
  const std::string where = Join(path, "color");
  if (!it->is_string()) throw ParseError(where, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
  const std::string s = it->get<std::string>();
  // The exact lengths matter to the loop below, which reads two characters per step without a
  // bounds check of its own.
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9))
    throw ParseError(where, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
  // Alpha starts at 1 and keeps that value when only six digits are given.
  float ch[4] = {1, 1, 1, 1};
  // "#FF8000" has 7 characters, so i runs 0 to 2 and reads the pairs FF, 80 and 00, giving 1,
  // 128/255 (about 0.502) and 0. With 9 characters a fourth step reads the alpha pair at positions
  // 7 and 8.
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) throw ParseError(where, "bad hex digit in \"" + s + "\"");
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {ch[0], ch[1], ch[2], ch[3]};
}

// An absent or empty curve is linear. An unknown name throws instead of falling back, and the
// message lists the accepted names.
Curve ParseCurve(const json& j, const std::string& path) {
  const std::string name = Text(j, "curve", path);
  if (name.empty() || name == "linear") return Curve::Linear;
  if (name == "stepped") return Curve::Stepped;
  if (name == "easeIn") return Curve::EaseIn;
  if (name == "easeOut") return Curve::EaseOut;
  if (name == "easeInOut") return Curve::EaseInOut;
  throw ParseError(Join(path, "curve"), "unknown curve \"" + name + "\" (linear, stepped, easeIn, easeOut, easeInOut)");
}

// Callers pass the time of the key before, or 0 for the first. Equal times are accepted, so after
// a key at 0.5 another 0.5 passes and 0.4 throws. An omitted time counts as 0 and therefore fails
// after any key later than 0.
float KeyTime(const json& j, float previous, const std::string& path) {
  float t = Number(j, "time", 0, path);
  if (t < 0) throw ParseError(Join(path, "time"), "negative time");
  if (t < previous) throw ParseError(Join(path, "time"), "keys must be in time order");
  return t;
}

}  // namespace

// Reads one document into a SkeletonData; throws ParseError (or json errors) on faults that
// make the whole file unusable, and drops single broken animations with an error line.
class SkeletonParser {
 public:
  // Keeps references to both arguments, so they must outlive the parser.
  SkeletonParser(SkeletonData& data, const std::string& file) : m_data(data), m_file(file) {}

  void Read(const json& doc) {
    // The order of the calls below is fixed by the lookups, not by the document: slots need bone
    // indices, skins need slot indices, and animations need both. The sections themselves may
    // appear in any order in the file, and each may be left out.
    Expect(doc, &json::is_object, "an object", "/");
    WarnUnknownKeys(doc, {"bones", "slots", "skins", "animations"}, "/", m_file);
    if (auto it = doc.find("bones"); it != doc.end()) ReadBones(*it);
    if (auto it = doc.find("slots"); it != doc.end()) ReadSlots(*it);
    if (auto it = doc.find("skins"); it != doc.end()) ReadSkins(*it);
    // Guarantees a default skin even when the document lists none, since attachment lookup falls
    // back to it.
    if (!m_data.DefaultSkin()) m_data.m_skins.emplace_back("default");
    if (auto it = doc.find("animations"); it != doc.end()) ReadAnimations(*it);
  }

 private:
  // A bone is appended only after it has been read in full, so a parent can be found only among
  // earlier bones. Every parent index is thus smaller than its child's, which rules out cycles and
  // self-parenting and lets a single forward pass meet parents first.
  void ReadBones(const json& bones) {
    Expect(bones, &json::is_array, "an array of bones", "/bones");
    for (size_t i = 0; i < bones.size(); ++i) {
      const std::string path = "/bones/" + std::to_string(i);
      const json& j = Expect(bones[i], &json::is_object, "a bone object", path);
      WarnUnknownKeys(j, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length", "inheritScale"}, path, m_file);
      BoneData b;
      b.name = Name(j, path);
      // Later sections find bones by name, and a duplicate would be unreachable behind the first.
      if (m_data.FindBoneIndex(b.name) >= 0) throw ParseError(path, "a second bone named \"" + b.name + "\"");
      // No parent, or an empty one, leaves b.parent at its default and skips the lookup.
      if (std::string parent = Text(j, "parent", path); !parent.empty()) {
        b.parent = m_data.FindBoneIndex(parent);
        if (b.parent < 0) throw ParseError(Join(path, "parent"), "no earlier bone named \"" + parent + "\"");
      }
      b.x = Number(j, "x", 0, path);
      b.y = Number(j, "y", 0, path);
      b.rotation = Number(j, "rotation", 0, path);
      b.scaleX = Number(j, "scaleX", 1, path);
      b.scaleY = Number(j, "scaleY", 1, path);
      b.length = Number(j, "length", 0, path);
      if (auto it = j.find("inheritScale"); it != j.end()) {
        if (!it->is_boolean()) throw ParseError(Join(path, "inheritScale"), "expected true or false");
        b.inheritScale = it->get<bool>();
      }
      m_data.m_bones.push_back(std::move(b));
    }
  }

  // The array order is kept, and it is the draw order from back to front. Moving an entry changes
  // what covers what.
  void ReadSlots(const json& slots) {
    Expect(slots, &json::is_array, "an array of slots", "/slots");
    for (size_t i = 0; i < slots.size(); ++i) {
      const std::string path = "/slots/" + std::to_string(i);
      const json& j = Expect(slots[i], &json::is_object, "a slot object", path);
      WarnUnknownKeys(j, {"name", "bone", "attachment", "color"}, path, m_file);
      SlotData s;
      s.name = Name(j, path);
      if (m_data.FindSlotIndex(s.name) >= 0) throw ParseError(path, "a second slot named \"" + s.name + "\"");
      const std::string bone = Text(j, "bone", path);
      // A missing "bone" arrives here as an empty string, matches no bone and is reported as
      // unknown, so the key is required.
      s.bone = m_data.FindBoneIndex(bone);
      if (s.bone < 0) throw ParseError(Join(path, "bone"), "no bone named \"" + bone + "\"");
      // The name is not checked against the skins, which have not been read yet.
      s.attachment = Text(j, "attachment", path);
      s.color = ParseColor(j, path);
      m_data.m_slots.push_back(std::move(s));
    }
  }

  void ReadSkins(const json& skins) {
    Expect(skins, &json::is_object, "an object of skins by name", "/skins");
    // The library's default object type iterates in key order, so skins are stored sorted by name,
    // not in document order.
    for (const auto& [skinName, j] : skins.items()) {
      const std::string skinPath = Join("/skins", skinName);
      Expect(j, &json::is_object, "a skin object", skinPath);
      WarnUnknownKeys(j, {"attachments", "outline"}, skinPath, m_file);
      if (m_data.FindSkin(skinName)) throw ParseError(skinPath, "a second skin named \"" + skinName + "\"");
      // The skin is filled as a local and moved into the data once complete. A fault in it still
      // ends the whole parse, because nothing here catches it.
      Skin skin(skinName);
      if (auto it = j.find("outline"); it != j.end()) skin.SetOutline(ReadOutline(*it, Join(skinPath, "outline")));
      if (auto it = j.find("attachments"); it != j.end()) ReadSkinAttachments(skin, *it, Join(skinPath, "attachments"));
      m_data.m_skins.push_back(std::move(skin));
    }
  }

  SkinOutline ReadOutline(const json& j, const std::string& path) {
    Expect(j, &json::is_object, "an outline object", path);
    WarnUnknownKeys(j, {"width", "color"}, path, m_file);
    // The width falls back to 0, which the next line rejects, so leaving it out is an error. The
    // colour may be omitted.
    SkinOutline outline{Number(j, "width", 0, path), ParseColor(j, path)};
    if (outline.width <= 0) throw ParseError(Join(path, "width"), "expected a width above 0");
    return outline;
  }

  // Slot names become indices here, so Skin::Find needs no name lookup for the slot.
  void ReadSkinAttachments(Skin& skin, const json& slots, const std::string& path) {
    Expect(slots, &json::is_object, "an object of slots by name", path);
    for (const auto& [slotName, attachments] : slots.items()) {
      const std::string slotPath = Join(path, slotName);
      const int slot = m_data.FindSlotIndex(slotName);
      if (slot < 0) throw ParseError(slotPath, "no slot named \"" + slotName + "\"");
      Expect(attachments, &json::is_object, "an object of attachments by name", slotPath);
      for (const auto& [name, a] : attachments.items()) skin.Add(slot, ReadAttachment(name, a, Join(slotPath, name)));
    }
  }

  // The name comes from the key in the enclosing object, and the sprite is required. Only the
  // sprite's name is stored at this point.
  SpriteAttachment ReadAttachment(const std::string& name, const json& j, const std::string& path) {
    Expect(j, &json::is_object, "an attachment object", path);
    WarnUnknownKeys(j, {"sprite", "x", "y", "rotation", "scaleX", "scaleY", "width", "height", "color"}, path, m_file);
    SpriteAttachment a;
    a.name = name;
    a.sprite = Text(j, "sprite", path);
    if (a.sprite.empty()) throw ParseError(path, "missing \"sprite\"");
    a.x = Number(j, "x", 0, path);
    a.y = Number(j, "y", 0, path);
    a.rotation = Number(j, "rotation", 0, path);
    a.scaleX = Number(j, "scaleX", 1, path);
    a.scaleY = Number(j, "scaleY", 1, path);
    a.width = Number(j, "width", 0, path);
    a.height = Number(j, "height", 0, path);
    // Zero is allowed and is the default: it means the sprite's own size when drawn.
    if (a.width < 0 || a.height < 0) throw ParseError(path, "negative size");
    a.color = ParseColor(j, path);
    return a;
  }

  void ReadAnimations(const json& animations) {
    Expect(animations, &json::is_object, "an object of animations by name", "/animations");
    for (const auto& [name, j] : animations.items()) {
      // The catch sits inside the loop so that one bad animation does not stop the ones after it.
      // ReadAnimation returns a finished value, so a throw leaves nothing half-built in the list.
      try {
        m_data.m_animations.push_back(ReadAnimation(name, j, Join("/animations", name)));
      } catch (const std::exception& e) {
        Log::Error("skeleton \"" + m_file + "\": " + e.what() + " (animation \"" + name + "\" left out)");
      }
    }
  }

  Animation ReadAnimation(const std::string& name, const json& j, const std::string& path) {
    Expect(j, &json::is_object, "an animation object", path);
    WarnUnknownKeys(j, {"duration", "bones", "slots", "events"}, path, m_file);
    // Every reader below raises this to the latest time it meets, and it becomes the duration when
    // the document gives none. With a last bone key at 0.5 and an event at 0.8, the duration is
    // 0.8.
    float end = 0;
    std::vector<BoneTimeline> bones;
    if (auto it = j.find("bones"); it != j.end()) {
      const std::string bonesPath = Join(path, "bones");
      Expect(*it, &json::is_object, "an object of bone timelines by bone name", bonesPath);
      for (const auto& [boneName, t] : it->items()) bones.push_back(ReadBoneTimeline(boneName, t, Join(bonesPath, boneName), end));
    }
    std::vector<SlotTimeline> slots;
    if (auto it = j.find("slots"); it != j.end()) {
      const std::string slotsPath = Join(path, "slots");
      Expect(*it, &json::is_object, "an object of slot timelines by slot name", slotsPath);
      for (const auto& [slotName, t] : it->items()) slots.push_back(ReadSlotTimeline(slotName, t, Join(slotsPath, slotName), end));
    }
    std::vector<SkeletonEvent> events;
    if (auto it = j.find("events"); it != j.end()) events = ReadEvents(*it, Join(path, "events"), end);
    // An explicit duration is taken as given, whether longer or shorter than the last key.
    float duration = Number(j, "duration", end, path);
    if (duration < 0) throw ParseError(Join(path, "duration"), "negative duration");
    return Animation(name, duration, std::move(bones), std::move(slots), std::move(events));
  }

  // An unknown bone throws, which drops the whole animation and not just this timeline.
  BoneTimeline ReadBoneTimeline(const std::string& boneName, const json& j, const std::string& path, float& end) {
    BoneTimeline t;
    t.bone = m_data.FindBoneIndex(boneName);
    if (t.bone < 0) throw ParseError(path, "no bone named \"" + boneName + "\"");
    Expect(j, &json::is_object, "an object with rotate, translate or scale keys", path);
    WarnUnknownKeys(j, {"rotate", "translate", "scale"}, path, m_file);
    // The fallback fills in an omitted x or y with the value that changes nothing: 0 for a
    // translation, 1 for a scale. A scale key with only x = 2 therefore has y = 1.
    if (auto it = j.find("rotate"); it != j.end()) t.rotate = ReadKeys(*it, Join(path, "rotate"), true, 0, end);
    if (auto it = j.find("translate"); it != j.end()) t.translate = ReadKeys(*it, Join(path, "translate"), false, 0, end);
    if (auto it = j.find("scale"); it != j.end()) t.scale = ReadKeys(*it, Join(path, "scale"), false, 1, end);
    return t;
  }

  // Rotation keys store their angle in x and leave y alone; the others use both. An empty array
  // gives an empty list and does not touch the end time.
  std::vector<Keyframe> ReadKeys(const json& keys, const std::string& path, bool angle, float fallback, float& end) {
    Expect(keys, &json::is_array, "an array of keys", path);
    std::vector<Keyframe> out;
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string keyPath = path + "/" + std::to_string(i);
      const json& k = Expect(keys[i], &json::is_object, "a key object", keyPath);
      Keyframe key;
      // Compares with the last accepted key, which is why each key is appended before the next is
      // read.
      key.time = KeyTime(k, out.empty() ? 0 : out.back().time, keyPath);
      if (angle) {
        WarnUnknownKeys(k, {"time", "angle", "curve"}, keyPath, m_file);
        key.x = Number(k, "angle", 0, keyPath);
      } else {
        WarnUnknownKeys(k, {"time", "x", "y", "curve"}, keyPath, m_file);
        key.x = Number(k, "x", fallback, keyPath);
        key.y = Number(k, "y", fallback, keyPath);
      }
      key.curve = ParseCurve(k, keyPath);
      end = std::max(end, key.time);
      out.push_back(key);
    }
    return out;
  }

  SlotTimeline ReadSlotTimeline(const std::string& slotName, const json& j, const std::string& path, float& end) {
    SlotTimeline t;
    t.slot = m_data.FindSlotIndex(slotName);
    if (t.slot < 0) throw ParseError(path, "no slot named \"" + slotName + "\"");
    Expect(j, &json::is_object, "an object with attachment keys", path);
    WarnUnknownKeys(j, {"attachment"}, path, m_file);
    const std::string keysPath = Join(path, "attachment");
    // Unlike the parts of a bone timeline, the key list is required here: Member throws when it is
    // absent.
    const json& keys = Expect(Member(j, "attachment", path), &json::is_array, "an array of keys", keysPath);
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string keyPath = keysPath + "/" + std::to_string(i);
      const json& k = Expect(keys[i], &json::is_object, "a key object", keyPath);
      WarnUnknownKeys(k, {"time", "name"}, keyPath, m_file);
      AttachmentKey key;
      key.time = KeyTime(k, t.keys.empty() ? 0 : t.keys.back().time, keyPath);
      // A key without a name, or with an empty one, is valid and stands for showing nothing from
      // that time on.
      key.attachment = Text(k, "name", keyPath);
      end = std::max(end, key.time);
      t.keys.push_back(std::move(key));
    }
    return t;
  }

  // Events use Number and not KeyTime because they may be out of order; the Animation constructor
  // sorts them.
  std::vector<SkeletonEvent> ReadEvents(const json& events, const std::string& path, float& end) {
    Expect(events, &json::is_array, "an array of events", path);
    std::vector<SkeletonEvent> out;
    for (size_t i = 0; i < events.size(); ++i) {
      const std::string eventPath = path + "/" + std::to_string(i);
      const json& e = Expect(events[i], &json::is_object, "an event object", eventPath);
      WarnUnknownKeys(e, {"time", "name", "int", "string"}, eventPath, m_file);
      SkeletonEvent ev;
      ev.name = Name(e, eventPath);
      ev.time = Number(e, "time", 0, eventPath);
      if (ev.time < 0) throw ParseError(Join(eventPath, "time"), "negative time");
      if (auto it = e.find("int"); it != e.end()) {
        // The test is on the JSON type, so 2 is accepted and 2.0 is not.
        if (!it->is_number_integer()) throw ParseError(Join(eventPath, "int"), "expected an integer");
        ev.intValue = it->get<int>();
      }
      ev.stringValue = Text(e, "string", eventPath);
      end = std::max(end, ev.time);
      out.push_back(std::move(ev));
    }
    return out;
  }

  SkeletonData& m_data;
  const std::string& m_file;
};

// Malformed JSON and faults in the content both end in the catch, so the caller sees null and the
// log has the reason. The attachments have no sprites yet after this; LoadSprites must run before
// anything can be drawn.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, std::string name) {
  auto data = std::make_shared<SkeletonData>();
  try {
    SkeletonParser(*data, name).Read(json::parse(text));
  } catch (const std::exception& e) {
    Log::Error("skeleton \"" + name + "\": " + e.what());
    return nullptr;
  }
  // Moved only now because the parser and the error line above both use the name.
  data->SetName(std::move(name));
  return data;
}

std::shared_ptr<SkeletonData> SkeletonData::LoadAsset(std::string_view name) {
  // The file is named after its folder: "npc/guard" gives "Skeletons/npc/guard/guard". Without a
  // slash, rfind returns npos, adding 1 wraps to 0, and the whole name is repeated.
  const std::string resource = "Skeletons/" + std::string(name) + "/" + std::string(name.substr(name.rfind('/') + 1));
  // On a null result the line below logs only when no file is found. If the file exists, this
  // function adds no message.
  std::shared_ptr<SkeletonData> data = Resources::Load<SkeletonData>(resource);
  if (data) data->SetName(std::string(name));  // the authored name, not the resource path
  else if (!Resources::FindFile(resource, kFileExtensions))
    Log::Error("skeleton \"" + std::string(name) + "\": no file \"" + resource + ".json\"");
  return data;
}

// The data is named after the file without its extension, so "guard.json" becomes "guard". Sprites
// are loaded here too, but only when parsing succeeded.
std::shared_ptr<SkeletonData> SkeletonData::LoadFromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("skeleton: cannot read \"" + path.string() + "\"");
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::shared_ptr<SkeletonData> data = Parse(text.str(), path.stem().string());
  if (data) data->LoadSprites();
  return data;
}

// Overwrites the sprite of every attachment in every skin, so a second call replaces what the
// first one set. An empty loader selects Sprite::LoadAsset.
void SkeletonData::LoadSprites(const SpriteLoader& load) {
  for (Skin& skin : m_skins)
    for (auto& [slot, attachments] : skin.m_attachments)
      for (auto& [name, a] : attachments) a.spriteAsset = load ? load(a.sprite) : Sprite::LoadAsset(a.sprite);
}

std::shared_ptr<const SkeletonData> SkeletonData::Empty() {
  // Built once on first use and shared by all callers, which is why it is handed out as const. It
  // gets a default skin just as a parsed document does.
  static const std::shared_ptr<const SkeletonData> empty = [] {
    auto data = std::make_shared<SkeletonData>();
    data->m_skins.emplace_back("default");
    return data;
  }();
  return empty;
}

// A linear search returning the first match. The index equals the position in the document, and -1
// tells the parser that the name is unknown or still free.
int SkeletonData::FindBoneIndex(std::string_view name) const {
  for (size_t i = 0; i < m_bones.size(); ++i)
    if (m_bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
  for (size_t i = 0; i < m_slots.size(); ++i)
    if (m_slots[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer refers to an element of the vector, so it would dangle if skins were added
// afterwards; the parser adds them all before handing the data out.
const Skin* SkeletonData::FindSkin(std::string_view name) const {
  for (const Skin& s : m_skins)
    if (s.Name() == name) return &s;
  return nullptr;
}

// An animation left out because of a fault is simply not in the list, so callers must expect null
// even for a name the document contains.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
  for (const Animation& a : m_animations)
    if (a.Name() == name) return &a;
  return nullptr;
}

}  // namespace eng
