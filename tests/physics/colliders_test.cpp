// Collider shapes from authored values: what a template may set, and what bad values do.
#include "engine/core/fields.h"
#include "physics/physics_fixture.h"

namespace {

using eng::Physics2D;
using eng::Vector2;

class Colliders : public test::PhysicsTest {};

TEST_F(Colliders, AuthoredFieldNamesAreTheTemplateKeys) {
  // Keeps the order of the table, and the vectors are compared in order, so moving a field fails
  // the test just as renaming it does.
  auto names = [](const eng::FieldTable& table) {
    std::vector<std::string> out;
    for (const auto& f : table.FieldList()) out.push_back(f.name);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(eng::FieldTableOf<eng::BoxCollider2D>()), (V{"isTrigger", "offset", "size"}));
  EXPECT_EQ(names(eng::FieldTableOf<eng::CircleCollider2D>()),
            (V{"isTrigger", "offset", "radius"}));
  EXPECT_EQ(names(eng::FieldTableOf<eng::PolygonCollider2D>()),
            (V{"isTrigger", "offset", "points"}));
  EXPECT_EQ(names(eng::FieldTableOf<eng::EdgeCollider2D>()), (V{"isTrigger", "offset", "points"}));
}

TEST_F(Colliders, OffsetMovesTheShapeWithTheObjectsTurnAndScale) {
  // Scale applies to the offset first, then the turn, then the position: (1, 0) becomes (2, 0),
  // then (0, 2), and from (2, 0) the centre lands at (2, 2). Turning before scaling would give (2,
  // 3) instead.
  eng::CircleCollider2D& circle = Make<eng::CircleCollider2D>("c", {2, 0});
  circle.offset = {1, 0};
  circle.radius = 0.5f;
  circle.transform().SetLocalRotation(90);
  circle.transform().SetLocalScale({2, 3, 1});  // the larger axis makes the radius 1.5
  // With radius 0.5 * 3 = 1.5, the points 1.4 and 1.6 above the centre lie just inside and just
  // outside.
  EXPECT_TRUE(circle.OverlapPoint({2, 2 + 1.4f}));
  EXPECT_FALSE(circle.OverlapPoint({2, 2 + 1.6f}));
  EXPECT_NEAR(circle.bounds().center().x, 2, 1e-5f);
  EXPECT_NEAR(circle.bounds().center().y, 2, 1e-5f);
}

TEST_F(Colliders, PolygonOutlineMayRunEitherWayAndBeConcave) {
  using Outline = std::vector<Vector2>;
  const Outline arrow = {{0, 0}, {2, 1}, {0, 2}, {1, 1}};  // a dart: (1, 1) points inwards
  Outline reversed(arrow.rbegin(), arrow.rend());
  Outline manyCorners;
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * eng::math::kPi / 6;
    // Twelve corners, 30 degrees apart, on a unit circle around (1, 1). The first is (2, 1), so
    // (1.9, 1) is inside, while (1.9, 1.9) is about 1.27 from the centre and outside.
    manyCorners.push_back({1 + std::cos(a), 1 + std::sin(a)});
  }
  // The same dart in both windings must give the same answers. (0.5, 1) lies inside the convex
  // hull of the points, so it fails if the notch gets filled in.
  for (const Outline& outline : {arrow, reversed}) {
    eng::PolygonCollider2D& p = Make<eng::PolygonCollider2D>("dart", {0, 0});
    p.points = outline;
    EXPECT_TRUE(p.OverlapPoint({1.5f, 1}));
    EXPECT_FALSE(p.OverlapPoint({0.5f, 1})) << "the notch of the dart";
    eng::Destroy(p.gameObject());
    scene.FlushDestroyed();
  }
  eng::PolygonCollider2D& round = Make<eng::PolygonCollider2D>("round", {0, 0});
  round.points = manyCorners;
  EXPECT_TRUE(round.OverlapPoint({1, 1}));
  EXPECT_TRUE(round.OverlapPoint({1.9f, 1}));
  EXPECT_FALSE(round.OverlapPoint({1.9f, 1.9f}));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(Colliders, BadAuthoredValuesLogOnceAndLeaveTheColliderOut) {
  // `author` is a plain function pointer, which works because the lambdas capture nothing. `error`
  // is the whole expected line, including the object's name, which is also the case name.
  struct Case {
    const char* name;
    void (*author)(eng::GameObject&);
    const char* error;
  };
  const Case cases[] = {
      {"negative box",
       [](eng::GameObject& go) {
         go.AddComponent<eng::BoxCollider2D>().size = {-1, 1};
       },
       "physics: BoxCollider2D on \"negative box\": size (-1, 1) must be finite and not negative; "
       "it "
       "is left out of physics"},
      {"negative circle",
       [](eng::GameObject& go) { go.AddComponent<eng::CircleCollider2D>().radius = -2; },
       "physics: CircleCollider2D on \"negative circle\": radius -2 must be finite and not "
       "negative; it "
       "is left out of physics"},
      {"two points",
       [](eng::GameObject& go) {
         go.AddComponent<eng::PolygonCollider2D>().points = {{0, 0}, {1, 0}};
       },
       "physics: PolygonCollider2D on \"two points\": a polygon needs at least 3 distinct points, "
       "it "
       "has 2; it is left out of physics"},
      {"flat",
       [](eng::GameObject& go) {
         // Three distinct points pass the count check, but all lie on y = 0, so it is the area
         // check that has to reject them.
         go.AddComponent<eng::PolygonCollider2D>().points = {{0, 0}, {1, 0}, {2, 0}, {1, 0}};
       },
       "physics: PolygonCollider2D on \"flat\": the outline has no area; it is left out of "
       "physics"},
      {"bow tie",
       [](eng::GameObject& go) {
         // The first and third sides cross. The 1.5 matters: with 1 the two halves would cancel to
         // a signed area of zero, and the outline could be reported as having no area instead of
         // crossing itself.
         go.AddComponent<eng::PolygonCollider2D>().points = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1.5f}};
       },
       "physics: PolygonCollider2D on \"bow tie\": the outline crosses itself; it is left out of "
       "physics"},
      {"one point",
       [](eng::GameObject& go) {
         go.AddComponent<eng::EdgeCollider2D>().points = {{0, 0}};
       },
       "physics: EdgeCollider2D on \"one point\": an edge needs at least 2 points, it has 1; it is "
       "left out of physics"},
      {"bad offset",
       [](eng::GameObject& go) {
         go.AddComponent<eng::BoxCollider2D>().offset = {NAN, 0};
       },
       "physics: BoxCollider2D on \"bad offset\": the offset is not a finite number; it is left "
       "out "
       "of physics"},
  };
  for (const Case& c : cases) {
    // Clearing per case lets the line count below belong to this collider alone.
    log.Clear();
    eng::GameObject& go = scene.CreateGameObject(c.name);
    c.author(go);
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_TRUE(Physics2D::LinecastAll({-5, 0.25f}, {5, 0.25f}).empty()) << c.name;
      EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.25f}), nullptr) << c.name;
      // The small moves, 0.001 and 0.002 in the later frames, change the transform while the
      // authored value stays bad, so a collider looked at again must still not repeat its error.
      go.transform().SetLocalPosition({0, static_cast<float>(frame) * 1e-3f, 0});
      scene.Tick(0.1f);
    }
    // Counts lines of every level, so an extra warning fails too. It is an ASSERT because the next
    // line indexes the first entry.
    ASSERT_EQ(log.Lines().size(), 1u) << c.name;
    EXPECT_EQ(log.Lines()[0].text, c.error);
    eng::Destroy(go);
    // Removes the rejected object now, so that the next case starts with an empty scene.
    scene.FlushDestroyed();
  }
}

TEST_F(Colliders, FixedValuesBringTheColliderBack) {
  eng::BoxCollider2D& box = Box("box", {0, 0}, {-1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  // A plain field write with no further call: the next query has to notice the new size by itself.
  // The error count stays at 1, so coming back logs nothing.
  box.size = {1, 1};
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &box);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST_F(Colliders, NonFiniteTransformLogsOnceUntilFinite) {
  eng::BoxCollider2D& box = Box("lost", {0, 0});
  // Here the authored shape is fine and only the transform is bad. Three frames of queries give
  // one line, and a finite position alone brings the collider back.
  box.transform().SetLocalPosition({NAN, 0, 0});
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    scene.Tick(0.1f);
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error,
                   "physics: BoxCollider2D on \"lost\": the world transform is not finite; it "
                   "is left out of physics until it is"));
  box.transform().SetLocalPosition({0, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &box);
}

}  // namespace
