/*
 * Draws one four-coloured sprite under many poses and checks that each colour lands where the
 * transform puts it. The expected place is worked out apart from the drawing: pivot and flips are
 * applied by hand, then the object's transform and the camera's pixel map. Since the four colours
 * differ, a wrong flip, turn or pivot shows as a wrong colour and not just as a shifted edge.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using eng::Vector2;
using eng::Vector3;

constexpr eng::Rgba8 kYellow{255, 255, 0, 255};
constexpr eng::Rgba8 kCyan{0, 255, 255, 255};

// Top-left red, top-right green, bottom-left yellow, bottom-right cyan; 40 texels, one unit.
std::shared_ptr<eng::Sprite> Quadrants(Vector2 pivot) {
  // Image row 0 is the top, so y below 20 is the upper half, while the sprite's own units count up
  // from the bottom.
  eng::Image image(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      image.Set(x, y, y < 20 ? (x < 20 ? render_test::kRed : render_test::kGreen) : (x < 20 ? kYellow : kCyan));
  return eng::Sprite::FromImage(std::move(image), 40, pivot);
}

struct Pose {
  const char* name;
  float rotation;
  Vector3 scale;
  bool flipX, flipY;
  Vector2 pivot;
  Vector3 parentScale{1, 1, 1};  // non-uniform under a rotation shears the quad
};

// GoogleTest finds this by its name and argument types, and prints the pose's name for a failing
// case instead of its raw bytes.
void PrintTo(const Pose& pose, std::ostream* os) { *os << pose.name; }

class SpriteOrientation : public render_test::RenderFixture, public ::testing::WithParamInterface<Pose> {
 protected:
  SpriteOrientation() : RenderFixture(200, 200, 100) {}
};

// Each quadrant's colour must show where the transform puts the quadrant's centre.
TEST_P(SpriteOrientation, EveryQuadrantLandsWhereTheTransformPutsIt) {
  const Pose& pose = GetParam();
  eng::GameObject& parent = scene.CreateGameObject("parent");
  parent.transform().SetLocalScale(pose.parentScale);
  eng::GameObject& go = scene.CreateGameObject("sprite", &parent.transform());
  go.transform().SetLocalPosition({0.1f, -0.2f, 0});
  go.transform().SetLocalRotation(pose.rotation);
  go.transform().SetLocalScale(pose.scale);
  auto& sr = go.AddComponent<eng::SpriteRenderer>();
  sr.sprite = Quadrants(pose.pivot);
  sr.flipX = pose.flipX;
  sr.flipY = pose.flipY;
  eng::Image frame = Frame();

  // With pivot (0.5, 0) the corner is (-0.5, 0), so the red centre (0.25, 0.75) lies at (-0.25,
  // 0.75) from the pivot, and flipX moves it to (0.25, 0.75).
  Vector2 origin{-pose.pivot.x, -pose.pivot.y};  // the sprite's bottom-left corner, in units
  const std::array<std::pair<Vector2, eng::Rgba8>, 4> quadrants = {
      std::pair{Vector2{0.25f, 0.75f}, render_test::kRed}, std::pair{Vector2{0.75f, 0.75f}, render_test::kGreen},
      std::pair{Vector2{0.25f, 0.25f}, kYellow}, std::pair{Vector2{0.75f, 0.25f}, kCyan}};
  for (const auto& [at, colour] : quadrants) {
    Vector2 local = origin + at;
    if (pose.flipX) local.x = -local.x;  // mirrored about the pivot
    if (pose.flipY) local.y = -local.y;
    // TransformPoint includes the parent's scale, which is what shears the last pose.
    Vector3 pixel = camera->WorldToTargetPixels().Apply(go.transform().TransformPoint(local));
    // Unscaled, a quadrant's centre is 25 pixels from its nearest edge, so dropping the fraction
    // cannot move the probe into a neighbour.
    EXPECT_EQ(frame.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)), colour)
        << pose.name << ": quadrant at " << at.x << ", " << at.y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, SpriteOrientation,
    ::testing::Values(Pose{"upright", 0, {1, 1, 1}, false, false, {0.5f, 0.5f}},
                      Pose{"quarter turn", 90, {1, 1, 1}, false, false, {0.5f, 0.5f}},
                      Pose{"tilted", 30, {1.3f, 0.8f, 1}, false, false, {0.5f, 0.5f}},
                      Pose{"half turn", 180, {1, 1, 1}, false, false, {0.5f, 0.5f}},
                      Pose{"flipX", 0, {1, 1, 1}, true, false, {0.5f, 0.5f}},
                      Pose{"flipY tilted", -20, {1, 1, 1}, false, true, {0.5f, 0.5f}},
                      Pose{"negative x scale", 0, {-1, 1, 0}, false, false, {0.5f, 0.5f}},
                      Pose{"negative y scale tilted", 45, {1, -1.2f, 1}, false, false, {0.5f, 0.5f}},
                      Pose{"bottom pivot flipped", 15, {1, 1, 1}, true, false, {0.5f, 0}},
                      Pose{"sheared", 30, {1, 1, 1}, false, false, {0.5f, 0.5f}, {1.6f, 0.8f, 1}}),
    [](const ::testing::TestParamInfo<Pose>& info) {
      // GoogleTest accepts no spaces in a test name, so "quarter turn" becomes "quarter_turn". The
      // names must also differ from each other, or the suite cannot be registered.
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

}  // namespace
