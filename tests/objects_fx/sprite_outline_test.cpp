/*
 * Checks how SpriteOutline puts one shared outline material on a sprite and takes it off again,
 * while size and colour go into the property block of that sprite's renderer. The fixture sets
 * material, size and colour before waking the object, because the outline remembers the material
 * it finds when it is enabled. The tests then switch the outline on and off and read the results
 * back from the renderer.
 */
#include "game/objects/highlight/sprite_outline.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

using game::SpriteOutline;

class SpriteOutlineTest : public ::testing::Test {
 protected:
  // Waking comes last on purpose: the outline picks up the renderer's material on enable, so
  // `plain` has to be in place by then.
  SpriteOutline& Make(const std::string& name, float size, eng::Color color) {
    eng::GameObject& go = scene.CreateGameObject(name, nullptr, false);
    go.AddComponent<eng::SpriteRenderer>().material = plain;
    auto& outline = go.AddComponent<SpriteOutline>();
    outline._outlineSize = size;
    outline.color = color;
    scene.WakeTree(go);
    return outline;
  }

  // Declared before the scene and so destroyed after it, which keeps the capture active while the
  // scene is torn down.
  eng::LogCapture quiet;
  eng::Scene scene;
  std::shared_ptr<eng::Material> plain = eng::Material::LoadAsset("Sprite-Default");
};

TEST_F(SpriteOutlineTest, EachSpriteKeepsItsOwnSizeAndColourOverTheSharedMaterial) {
  SpriteOutline& thin = Make("Thin", 2, {1, 0, 0, 1});
  SpriteOutline& wide = Make("Wide", 9, {0, 0, 1, 0.5f});
  thin.ActiveOutline();
  wide.ActiveOutline();

  std::shared_ptr<eng::Material> shared = SpriteOutline::defaultMaterial();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(thin.spriteRenderer()->material, shared);
  EXPECT_EQ(wide.spriteRenderer()->material, shared);
  const eng::MaterialPropertyBlock& a = thin.spriteRenderer()->propertyBlock();
  const eng::MaterialPropertyBlock& b = wide.spriteRenderer()->propertyBlock();
  // 2 and 9 can differ only because they sit in separate blocks; both renderers hold the same
  // material object.
  EXPECT_FLOAT_EQ(a.GetFloat("_OutlineSize"), 2);
  EXPECT_EQ(a.GetColor("_OutlineColor"), (eng::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(b.GetFloat("_OutlineSize"), 9);
  EXPECT_EQ(b.GetColor("_OutlineColor"), (eng::Color{0, 0, 1, 0.5f}));
  EXPECT_FLOAT_EQ(shared->GetFloat("_OutlineSize"), 6) << "the shared material is never changed";
  EXPECT_EQ(shared->GetColor("_OutlineColor"), (eng::Color{1, 1, 1, 1}));
}

TEST_F(SpriteOutlineTest, DefaultsAreAWhiteOutlineOneUnitWide) {
  eng::GameObject& go = scene.CreateGameObject("Plain");
  go.AddComponent<eng::SpriteRenderer>();
  SpriteOutline& outline = go.AddComponent<SpriteOutline>();
  outline.ActiveOutline();
  const eng::MaterialPropertyBlock& block = outline.spriteRenderer()->propertyBlock();
  // The 1 is the component's own default written into the block; without that write the shared
  // material's 6 would apply.
  EXPECT_FLOAT_EQ(block.GetFloat("_OutlineSize"), 1);
  EXPECT_EQ(block.GetColor("_OutlineColor"), (eng::Color{1, 1, 1, 1}));
}

TEST_F(SpriteOutlineTest, DisablingRestoresTheMaterialOfTheLastEnable) {
  SpriteOutline& outline = Make("S", 3, {});
  outline.ActiveOutline();
  outline.DisableOutline();
  EXPECT_EQ(outline.spriteRenderer()->material, plain);

  auto tinted = std::make_shared<eng::Material>();
  outline.gameObject().SetActive(false);
  outline.spriteRenderer()->material = tinted;
  outline.gameObject().SetActive(true);  // remembers `tinted` now
  outline.ActiveOutline();
  // No DisableOutline call here: deactivating the object must restore the material by itself, and
  // it must be `tinted`, not the `plain` of the first enable.
  outline.gameObject().SetActive(false);
  EXPECT_EQ(outline.spriteRenderer()->material, tinted);
}

TEST_F(SpriteOutlineTest, WithoutASpriteRendererNothingHappens) {
  eng::GameObject& go = scene.CreateGameObject("Empty");
  SpriteOutline& outline = go.AddComponent<SpriteOutline>();
  outline.ActiveOutline();
  outline.DisableOutline();
  EXPECT_EQ(outline.spriteRenderer(), nullptr);
  // The earlier null lookup must not stick, so a renderer added later is still found.
  go.AddComponent<eng::SpriteRenderer>();
  EXPECT_NE(outline.spriteRenderer(), nullptr) << "an empty cache looks again";
}

}  // namespace
