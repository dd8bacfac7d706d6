/*
 * Drives HighlightObject through the static event dispatcher and checks what ends up as the
 * sprite's material or the skeleton's skin. The fixture builds a target on an object that is not
 * awake yet, fills in its fields and then wakes it. The listeners are hooked up in Start, so a
 * test has to tick the scene once before it sends an event. An event is not aimed at one target:
 * highlighting one object also turns a previously highlighted one plain.
 */
#include "game/objects/highlight/highlight_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/foundation/event_dispacher.h"
#include "game/foundation/event_name.h"

namespace {

using game::EventName;
using game::HighlightObject;

// A figure whose outline skin shows another body picture.
constexpr std::string_view kFigure = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "hand", "bone": "root", "attachment": "open"}],
  "skins": {
    "default": {"attachments": {"body": {"body": {"sprite": "T/body"}},
                                "hand": {"open": {"sprite": "T/open"}, "closed": {"sprite": "T/closed"}}}},
    "skin-none": {},
    "skin-outline": {"attachments": {"body": {"body": {"sprite": "T/body-outline"}}}}
  }
})";

void Highlight(eng::GameObject* obj) { game::EventDispacher<eng::GameObject*>::Dispatch(EventName::On_Highlight, obj); }
void Normalize() { game::EventDispacher<>::Dispatch(EventName::On_Normalize); }

class HighlightTest : public ::testing::Test {
 protected:
  // A sprite target: its renderer on the same object, showing `plain`.
  HighlightObject& Sprite(const std::string& name) {
    // Created asleep, so the renderer and both materials are in place before WakeTree wakes the
    // components.
    eng::GameObject& go = scene.CreateGameObject(name, nullptr, false);
    auto& sprite = go.AddComponent<eng::SpriteRenderer>();
    sprite.material = plain;
    auto& h = go.AddComponent<HighlightObject>();
    h._spriteRenderer = &sprite;
    h._outlineMaterial = outline;
    scene.WakeTree(go);
    return h;
  }
  HighlightObject& Skeleton(const std::string& name) {
    eng::GameObject& go = scene.CreateGameObject(name, nullptr, false);
    auto& animation = go.AddComponent<eng::SkeletonAnimation>();
    animation.skeletonData = eng::SkeletonData::Parse(kFigure, "figure");
    go.AddComponent<HighlightObject>()._sleletonAnimation = &animation;
    scene.WakeTree(go);
    return *go.GetComponent<HighlightObject>();
  }
  static eng::SpriteRenderer& RendererOf(HighlightObject& h) { return *h._spriteRenderer; }
  static std::string SkinOf(HighlightObject& h) {
    const eng::Skin* skin = h._sleletonAnimation->Skeleton().CurrentSkin();
    // A skeleton may have no current skin, so the pointer is checked before the name is read.
    return skin ? skin->Name() : "";
  }
  static std::string BodyPicture(HighlightObject& h) {
    eng::Skeleton& s = h._sleletonAnimation->Skeleton();
    // Depends on both the slot's attachment and the current skin: under skin-outline the body slot
    // gives T/body-outline, while skin-none holds no attachments, so the lookup falls back to
    // T/body from the default skin.
    return s.ShownAttachment(*s.FindSlot("body"))->sprite;
  }

  // Declared before the scene and so destroyed after it, which keeps the capture in place while
  // the scene is torn down.
  eng::LogCapture quiet;
  eng::Scene scene;
  std::shared_ptr<eng::Material> plain = eng::Material::LoadAsset("Sprite-Default");
  std::shared_ptr<eng::Material> outline = eng::Material::LoadAsset("Sprite-Outline");
  std::shared_ptr<eng::Material> other = std::make_shared<eng::Material>();
};

TEST_F(HighlightTest, HighlightOutlinesTheNamedObjectAndTurnsThePreviousOnePlain) {
  HighlightObject& a = Sprite("A");
  HighlightObject& b = Sprite("B");
  scene.Tick(0.1f);  // listeners come with Start

  Highlight(&b.gameObject());
  EXPECT_TRUE(b.IsHighlight());
  EXPECT_EQ(RendererOf(b).material, outline) << "the shared material itself, not a copy";
  EXPECT_FALSE(a.IsHighlight());

  Highlight(&a.gameObject());
  EXPECT_TRUE(a.IsHighlight());
  EXPECT_EQ(RendererOf(a).material, outline);
  EXPECT_FALSE(b.IsHighlight());
  EXPECT_EQ(RendererOf(b).material, plain) << "the material it had at Start";
}

TEST_F(HighlightTest, RepeatedHighlightOrNormalizeOfAPlainObjectSetsNothingAgain) {
  HighlightObject& a = Sprite("A");
  HighlightObject& b = Sprite("B");
  scene.Tick(0.1f);
  Highlight(&a.gameObject());
  // Stand-ins that a second material write would overwrite.
  RendererOf(a).material = other;
  RendererOf(b).material = other;

  Highlight(&a.gameObject());
  Normalize();  // turns a plain, leaves b alone
  // b was never highlighted, so neither event may write to it; a write would have replaced the
  // marker with outline or plain.
  EXPECT_EQ(RendererOf(b).material, other);
  EXPECT_FALSE(a.IsHighlight());
  // a was highlighted, so the first Normalize does write, putting the material from Start over the
  // marker.
  EXPECT_EQ(RendererOf(a).material, plain);

  // Both objects are plain by now, so neither a second Normalize nor a highlight that names no
  // object may touch b's marker.
  Normalize();
  Highlight(nullptr);
  EXPECT_EQ(RendererOf(b).material, other);
}

TEST_F(HighlightTest, SkeletonSwitchesToTheOutlineSkinAndShowsItAtOnce) {
  HighlightObject& h = Skeleton("Box");
  scene.Tick(0.1f);
  eng::Skeleton& skeleton = h._sleletonAnimation->Skeleton();
  // Moves the hand off its setup attachment, so the reset that comes with the skin change can be
  // seen.
  skeleton.SetAttachment("hand", "closed");

  Highlight(&h.gameObject());
  EXPECT_EQ(SkinOf(h), "skin-outline");
  EXPECT_EQ(BodyPicture(h), "T/body-outline");
  EXPECT_EQ(skeleton.FindSlot("hand")->AttachmentName(), "open") << "slots back to the setup pose";

  Normalize();
  EXPECT_EQ(SkinOf(h), "skin-none");
  EXPECT_EQ(BodyPicture(h), "T/body");
}

TEST_F(HighlightTest, WithNeitherLookOnlyTheFlagToggles) {
  eng::GameObject& go = scene.CreateGameObject("Bare");
  HighlightObject& h = go.AddComponent<HighlightObject>();
  scene.Tick(0.1f);
  Highlight(&go);
  EXPECT_TRUE(h.IsHighlight());
  Normalize();
  EXPECT_FALSE(h.IsHighlight());
  EXPECT_EQ(quiet.Count(eng::LogLevel::Error), 0);
}

TEST_F(HighlightTest, WithBothSetOnlyTheSpriteMaterialSwaps) {
  HighlightObject& h = Sprite("Both");
  auto& animation = h.gameObject().AddComponent<eng::SkeletonAnimation>();
  animation.skeletonData = eng::SkeletonData::Parse(kFigure, "figure");
  // The object is already awake and the data arrives after the component was added, so the
  // skeleton is built by hand here.
  animation.Initialize();
  h._sleletonAnimation = &animation;
  scene.Tick(0.1f);

  // Called directly instead of through the event, since only the choice between the two looks
  // matters here.
  h.ActiveOutline();
  EXPECT_EQ(RendererOf(h).material, outline);
  EXPECT_EQ(SkinOf(h), "") << "the skin was left alone";
}

TEST_F(HighlightTest, DestroyedObjectNoLongerHearsTheEvents) {
  HighlightObject& a = Sprite("A");
  // The renderer lives on another object, so what a late call would change can still be read.
  eng::GameObject& picture = scene.CreateGameObject("Picture");
  auto& sprite = picture.AddComponent<eng::SpriteRenderer>();
  sprite.material = plain;
  a._spriteRenderer = &sprite;
  scene.Tick(0.1f);
  Highlight(&a.gameObject());

  eng::Destroy(a.gameObject());
  scene.Tick(0.1f);
  // Naming another object would turn a listening target plain, and so would Normalize, so the
  // outline survives only if neither event is heard.
  Highlight(&picture);
  Normalize();
  EXPECT_EQ(sprite.material, outline) << "nobody turned it plain";
}

}  // namespace
