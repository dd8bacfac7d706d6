/*
 * Checks that sprites and materials are found by name and shared between callers, and that an
 * unknown name gives null and an error in the log. Other tests cover the smaller copies a sprite
 * draws from, the order in which a property block and a material are consulted, and the field
 * tables that carry JSON into components and back. Where pixels matter, the fixture takes the
 * components first and Frame() then returns the picture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::Material;
using eng::Sprite;
using eng::SpriteRenderer;
using render_test::kBlue;

class Assets : public render_test::RenderFixture {};

TEST_F(Assets, MissingSpriteLogsOnceAndItsRendererDrawsNothing) {
  LogCapture log;
  // The capture is already open, so the first failed lookup is recorded; the second must add no
  // line.
  EXPECT_EQ(Sprite::LoadAsset("Demo/NoSuchSprite"), nullptr);
  EXPECT_EQ(Sprite::LoadAsset("Demo/NoSuchSprite"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "render: no sprite \"Demo/NoSuchSprite\""));

  Add<SpriteRenderer>("empty");
  eng::Image frame = Frame();
  // On the fixture's 64×64 picture a step of 7 probes rows and columns 0, 7 and so on up to 63,
  // reaching all four edges.
  for (int y = 0; y < frame.height; y += 7)
    for (int x = 0; x < frame.width; x += 7) ASSERT_EQ(frame.At(x, y), kBlue) << x << ", " << y;
}

// 100 pixels per unit: the ring's 100 nominal pixels land one to one.
class SvgDrawing : public render_test::RenderFixture {
 protected:
  SvgDrawing() : RenderFixture(200, 200, 100) {}
};

TEST_F(SvgDrawing, SvgIsRasterisedAtItsDrawnSizeAndShared) {
  auto ring = Sprite::LoadAsset("Demo/Ring");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring, Sprite::LoadAsset("Demo/Ring"));
  EXPECT_EQ(ring->name(), "Demo/Ring");
  EXPECT_EQ(ring->texture().width(), 100);  // 100 px nominal, read from the header
  EXPECT_FLOAT_EQ(ring->size().x, 1);
  EXPECT_EQ(ring->pivot(), (eng::Vector2{0.5f, 0.5f}));

  Add<SpriteRenderer>("ring").sprite = ring;
  eng::Image frame = Frame();
  EXPECT_EQ(frame.At(100, 100), kBlue) << "the ring is hollow";
  // The gold stroke lies between the dark rim and the orange dashes, 31.5 to 36 px out.
  EXPECT_EQ(frame.At(133, 100), (eng::Rgba8{0xFF, 0xB7, 0x03, 255}));
}

TEST(SpriteLevels, ShrunkSpritesDrawFromHalvedCopiesNoFinerThanNeeded) {
  auto sprite = render_test::SolidSprite(200);
  EXPECT_EQ(&sprite->Picture(200, 200), &sprite->texture());
  EXPECT_EQ(&sprite->Picture(120, 120), &sprite->texture());
  EXPECT_EQ(sprite->Picture(118, 118).width(), 100);
  EXPECT_EQ(sprite->Picture(48, 48).width(), 50);
  EXPECT_EQ(sprite->Picture(1, 1).width(), 2) << "no coarser than 0.6 pixels per texel";
}

TEST(SpriteLevels, HalvingWeighsColoursByAlphaSoEdgesDoNotDarken) {
  eng::Image image(2, 2);
  image.Set(0, 0, {255, 0, 0, 255});  // one opaque red texel among transparent black ones
  auto sprite = Sprite::FromImage(std::move(image));
  // Alpha is the mean of the four texels, 255 / 4 = 63.75, kept as 63. Red is weighted by alpha
  // and stays 255; a plain mean would bring it down to 63 as well.
  EXPECT_EQ(sprite->Picture(1, 1).image().At(0, 0), (eng::Rgba8{255, 0, 0, 63}));
}

TEST_F(Assets, SidecarSetsThePivot) {
  auto spikes = Sprite::LoadAsset("Demo/Spikes");
  ASSERT_NE(spikes, nullptr);
  EXPECT_EQ(spikes->pivot(), (eng::Vector2{0.5f, 0}));
  EXPECT_FLOAT_EQ(spikes->size().x, 1.2f);
  EXPECT_FLOAT_EQ(spikes->size().y, 0.6f);
}

TEST_F(Assets, MaterialsLoadByNameAndAreShared) {
  auto outline = Material::LoadAsset("Sprite-Outline");
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline, Material::LoadAsset("Sprite-Outline"));
  EXPECT_EQ(outline->shader, eng::Shader::Outline);
  EXPECT_FLOAT_EQ(outline->GetFloat("_OutlineSize"), 6);
  ASSERT_NE(Material::LoadAsset("Line-Default"), nullptr);

  LogCapture log;
  EXPECT_EQ(Material::LoadAsset("No-Such-Material"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "render: no material \"No-Such-Material\""));
}

TEST(PropertyBlock, UnsetValuesReadAsZeroAndTheBlockOverridesTheMaterial) {
  eng::MaterialPropertyBlock block;
  EXPECT_TRUE(block.isEmpty());
  EXPECT_EQ(block.GetFloat("_OutlineSize"), 0);
  EXPECT_EQ(block.GetColor("_OutlineColor"), (eng::Color{0, 0, 0, 0}));

  Material m;
  m.SetFloat("_OutlineSize", 6);
  // The block is asked first, then the material, and the last argument is the fallback: the empty
  // block lets the material's 6 through, a name neither holds gives 1, and the block's later
  // write, 3, then beats both.
  EXPECT_EQ(m.ResolveFloat("_OutlineSize", block, 1), 6);
  EXPECT_EQ(m.ResolveFloat("_Other", block, 1), 1);
  block.SetFloat("_OutlineSize", 2);
  block.SetFloat("_OutlineSize", 3);
  EXPECT_EQ(m.ResolveFloat("_OutlineSize", block, 1), 3);
  block.Clear();
  EXPECT_TRUE(block.isEmpty());
}

// The loader, the state dump and the level checker all go through these tables.
class NoReferences final : public eng::FieldReadContext {
 public:
  // A field the table cannot read becomes a test failure.
  void Fail(std::string_view message) override { ADD_FAILURE() << message; }
  // Neither callback is run, so an object reference would stay unresolved; the JSON below holds
  // asset names and plain values instead.
  void DeferReference(const nlohmann::json&, std::function<eng::Object*(eng::GameObject&, const eng::ComponentType*)>,
                      std::function<void(eng::Object*)>) override {}
  void PushPath(std::string_view) override {}
  void PopPath() override {}
};

TEST_F(Assets, AuthoredFieldsReadAssetsByNameAndWriteThemBack) {
  NoReferences ctx;
  SpriteRenderer& sr = Add<SpriteRenderer>("sr");
  auto json = nlohmann::json::parse(
      R"({"sprite": "Demo/Peg", "material": "Sprite-Outline", "color": "#FF000080", "flipX": true, "sortingOrder": 3})");
  ASSERT_TRUE(eng::FieldTableOf<SpriteRenderer>().ReadObject(json, &sr, ctx));
  ASSERT_NE(sr.sprite, nullptr);
  EXPECT_EQ(sr.material, Material::LoadAsset("Sprite-Outline"));
  EXPECT_EQ(sr.sortingOrder, 3);
  // The component holds pointers, so writing must recover the names the assets were loaded by.
  auto written = eng::FieldTableOf<SpriteRenderer>().WriteObject(&sr);
  EXPECT_EQ(written["sprite"], "Demo/Peg");
  EXPECT_EQ(written["material"], "Sprite-Outline");

  eng::ParticleSystem& ps = Add<eng::ParticleSystem>("ps");
  json = nlohmann::json::parse(R"({"startLifetime": {"min": 0.5, "max": 2}, "gravity": [0, -9.8], "burstCount": 12})");
  ASSERT_TRUE(eng::FieldTableOf<eng::ParticleSystem>().ReadObject(json, &ps, ctx));
  EXPECT_EQ(ps.startLifetime.max, 2);
  EXPECT_EQ(eng::FieldTableOf<eng::ParticleSystem>().WriteObject(&ps)["startLifetime"]["min"], 0.5);
}

}  // namespace
