/*
 * Draws solid red squares through a headless device and reads single pixels back to see where an
 * outline appears, how wide it is and in which colour. Each test sets up the renderer's material
 * and property block, draws a frame through the fixture and probes just outside the square. Blue
 * is the camera's background, so a blue probe means that nothing was drawn there.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using eng::Image;
using eng::Material;
using eng::MaterialPropertyBlock;
using eng::SpriteRenderer;
using render_test::kBlue;
using render_test::kGreen;
using render_test::kRed;
using render_test::kWhite;

// 480 pixels tall is a quarter of the reference height: 24 reference pixels are 6 here. At 100
// pixels per unit a 100-texel sprite has one texel per pixel, so outline widths come out exact.
class Outline : public render_test::RenderFixture {
 protected:
  Outline() : RenderFixture(480, 480, 100) {}

  // A red square over pixels 190..289 of both axes.
  SpriteRenderer& Square(eng::Vector3 at = {}) {
    SpriteRenderer& r = Add<SpriteRenderer>("square", at);
    r.sprite = render_test::SolidSprite(100, kRed);
    return r;
  }
  static MaterialPropertyBlock Block(float size, eng::Color color) {
    MaterialPropertyBlock block;
    block.SetFloat("_OutlineSize", size);
    block.SetColor("_OutlineColor", color);
    return block;
  }
};

TEST_F(Outline, PlainMaterialsDrawNoOutline) {
  SpriteRenderer& square = Square();
  // The block stays on the renderer for both frames, so the material is the only thing that
  // changes between them.
  square.SetPropertyBlock(Block(24, {0, 1, 0, 1}));
  EXPECT_EQ(Frame().At(293, 240), kBlue) << "no material";
  square.material = Material::LoadAsset("Sprite-Default");
  ASSERT_NE(square.material, nullptr);
  Image frame = Frame();
  EXPECT_EQ(frame.At(293, 240), kBlue);
  EXPECT_EQ(frame.At(240, 240), kRed);
}

TEST_F(Outline, OutlineMaterialDrawsTheBlocksColourAndWidthAroundTheSprite) {
  SpriteRenderer& square = Square();
  square.material = Material::LoadAsset("Sprite-Outline");
  ASSERT_NE(square.material, nullptr);
  square.SetPropertyBlock(Block(24, {0, 1, 0, 1}));  // 6 pixels here
  Image frame = Frame();
  EXPECT_EQ(frame.At(240, 240), kRed) << "the sprite stays on top";
  // Each probe is the fourth pixel out: the right outline covers 290..295 and the left one
  // 184..189. The first element has to name std::pair, because the bare braces after it take their
  // type from it.
  for (auto [x, y] : {std::pair{293, 240}, {186, 240}, {240, 293}, {240, 186}})
    EXPECT_EQ(frame.At(x, y), kGreen) << x << ", " << y;
  EXPECT_EQ(frame.At(298, 240), kBlue) << "no wider than asked";
  // Measured from the corner at 290, the centre of pixel 293 is 3.5 out on both axes, about 4.9
  // away; that of 295 is 5.5 out, about 7.8 away.
  EXPECT_EQ(frame.At(293, 293), kGreen) << "4 px out diagonally is within 6";
  EXPECT_EQ(frame.At(295, 295), kBlue) << "6 px out diagonally is not: the corners are round";
}

TEST_F(Outline, WithoutABlockTheMaterialsOwnValuesApply) {
  SpriteRenderer& square = Square();
  square.material = Material::LoadAsset("Sprite-Outline");  // white, 6 reference pixels: 1.5 here
  Image frame = Frame();
  // The centre of pixel 290 lies 0.5 outside the edge, within 1.5; that of 293 lies 3.5 outside.
  EXPECT_EQ(frame.At(290, 240), kWhite);
  EXPECT_EQ(frame.At(293, 240), kBlue);
}

TEST_F(Outline, RenderersSharingTheMaterialKeepTheirOwnColours) {
  // 1.2 units are 120 pixels, so the squares cover columns 70..169 and 310..409 and their outlines
  // cannot meet.
  SpriteRenderer& left = Square({-1.2f, 0, 0});
  SpriteRenderer& right = Square({1.2f, 0, 0});
  left.material = right.material = Material::LoadAsset("Sprite-Outline");
  left.SetPropertyBlock(Block(24, {0, 1, 0, 1}));
  right.SetPropertyBlock(Block(24, {1, 1, 1, 1}));
  Image frame = Frame();
  EXPECT_EQ(frame.At(173, 240), kGreen);  // left square ends at pixel 169
  // White is also the material's own colour, but its 1.5 pixels would not reach the fourth pixel
  // out, so this probe still depends on the block's width.
  EXPECT_EQ(frame.At(413, 240), kWhite);  // right square ends at 409
  EXPECT_EQ(left.material->GetColor("_OutlineColor"), (eng::Color{1, 1, 1, 1})) << "the shared material is untouched";
}

}  // namespace
