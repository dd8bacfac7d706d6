// Line casts and point queries.
#include <cmath>

#include "physics/physics_fixture.h"

namespace {

using eng::LayerMask;
using eng::Physics2D;
using eng::Vector2;
using Strings = std::vector<std::string>;

class Linecast : public test::PhysicsTest {};
class PointQuery : public test::PhysicsTest {};

TEST_F(Linecast, HitsAreOrderedByDistanceWithEntryPointNormalAndFraction) {
  // Created out of distance order, so that a result in creation order fails. "aside" covers y from
  // 2.5 to 3.5 and is never on the line.
  Box("far", {6, 0});
  Box("near", {2, 0});
  Box("middle", {4, 0});
  Box("aside", {4, 3});

  auto hits = Physics2D::LinecastAll({0, 0}, {10, 0});
  ASSERT_EQ(Names(hits), (Strings{"near", "middle", "far"}));
  for (size_t i = 0; i < hits.size(); ++i) {
    // Left edges of the unit boxes: 1.5, 3.5 and 5.5. The cast is 10 long, so the fractions are
    // 0.15, 0.35 and 0.55.
    float entry = 1.5f + 2.0f * static_cast<float>(i);
    EXPECT_NEAR(hits[i].point.x, entry, 1e-5f);
    EXPECT_NEAR(hits[i].point.y, 0, 1e-5f);
    EXPECT_NEAR(hits[i].distance, entry, 1e-5f);
    EXPECT_NEAR(hits[i].fraction, entry / 10, 1e-6f);
    EXPECT_NEAR(hits[i].normal.x, -1, 1e-5f);
    EXPECT_NEAR(hits[i].normal.y, 0, 1e-5f);
  }

  // Backwards the order turns round, and the segment's end limits the reach.
  EXPECT_EQ(Names(Physics2D::LinecastAll({10, 0}, {0, 0})), (Strings{"far", "middle", "near"}));
  // Stops 0.1 short of the left edge of "middle" at 3.5, so a cast treated as an endless ray would
  // fail.
  EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {3.4f, 0})), (Strings{"near"}));
  EXPECT_EQ(Physics2D::Linecast({0, 0}, {10, 0}).collider->gameObject().name(), "near");
  EXPECT_FALSE(Physics2D::Linecast({0, 5}, {10, 5}));
}

TEST_F(Linecast, LayerMaskByNameSelectsHits) {
  Box("link", {2, 0}, {1, 1}, "Link");
  Box("border", {4, 0}, {1, 1}, "LinkBorder");
  Box("wall", {6, 0}, {1, 1}, "Default");

  // An unknown layer name must give a mask that selects nothing, rather than falling back to
  // everything.
  struct Case {
    uint32_t mask;
    Strings hits;
  };
  const Case cases[] = {
      {LayerMask::GetMask("Link", "LinkBorder"), {"link", "border"}},
      {LayerMask::GetMask("LinkBorder"), {"border"}},
      {LayerMask::GetMask("Default"), {"wall"}},
      {LayerMask::GetMask("NoSuchLayer"), {}},
      {LayerMask::kEverything, {"link", "border", "wall"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {10, 0}, c.mask)), c.hits) << "mask " << c.mask;
}

TEST_F(Linecast, ColliderContainingTheStartComesFirstAtDistanceZero) {
  Box("ahead", {3, 0});
  Make<eng::CircleCollider2D>("around", {0, 0}).radius =
      5;  // contains the start, reaches past "ahead"
  Box("start", {0.5f, 0}, {2, 2});

  auto hits = Physics2D::LinecastAll({0, 0}, {10, 0});
  ASSERT_EQ(hits.size(), 3u);
  // "around" and "start" both contain the origin and tie at distance 0, where they appear in
  // creation order. "ahead" was created first but comes last, at 3 - 0.5 = 2.5.
  EXPECT_EQ(Names(hits), (Strings{"around", "start", "ahead"}));
  // A collider around the start reports the start itself, not the point where the cast leaves it.
  // There is no surface to take a normal from, so it is the reversed cast direction, (-1, 0).
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(hits[i].distance, 0);
    EXPECT_EQ(hits[i].fraction, 0);
    EXPECT_EQ(hits[i].point, Vector2(0, 0));
    EXPECT_NEAR(hits[i].normal.x, -1, 1e-6f) << "against the cast";
  }
  EXPECT_NEAR(hits[2].distance, 2.5f, 1e-5f);
}

TEST_F(Linecast, ZeroLengthCastIsAPointQuery) {
  Box("box", {0, 0}, {2, 2});
  Box("other", {5, 0});

  // Near 0.5 neighbouring floats are some 3e-8 to 6e-8 apart, so adding 1e-8 gives back the same
  // point, while -5e-7 leaves a real but tiny length. Both must behave like the exact zero,
  // although neither gives a usable direction.
  for (Vector2 offset : {Vector2{0, 0}, Vector2{1e-8f, 0}, Vector2{0, -5e-7f}}) {
    auto inside = Physics2D::LinecastAll({0.5f, 0.5f}, Vector2{0.5f, 0.5f} + offset);
    ASSERT_EQ(Names(inside), (Strings{"box"}));
    EXPECT_EQ(inside[0].distance, 0);
    EXPECT_EQ(inside[0].point, Vector2(0.5f, 0.5f));
    EXPECT_TRUE(Physics2D::LinecastAll({3, 3}, Vector2{3, 3} + offset).empty());
  }
  // The box contains this point but is on Default, so the mask has to apply to the zero-length
  // case too.
  EXPECT_TRUE(Physics2D::LinecastAll({0, 0}, {0, 0}, LayerMask::GetMask("Link")).empty());
}

TEST_F(Linecast, IgnoresSwitchedOffInactiveAndDestroyedColliders) {
  eng::BoxCollider2D& off = Box("off", {1, 0});
  eng::BoxCollider2D& hidden = Box("hidden", {2, 0});
  eng::BoxCollider2D& child =
      Make<eng::BoxCollider2D>("child", {3, 0}, "Default", &hidden.transform());
  // Make sets a local position, which under "hidden" at x = 2 puts the child at x = 5, on top of
  // "kept". This moves it to x = 3 in the world.
  child.transform().SetPosition({3, 0, 0});
  eng::BoxCollider2D& doomed = Box("doomed", {4, 0});
  Box("kept", {5, 0});

  off.SetEnabled(false);
  hidden.gameObject().SetActive(false);
  // No tick follows before the query, so an object that is only marked as destroyed must be
  // skipped already. The child is left out because its parent is inactive.
  eng::Destroy(doomed.gameObject());
  EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {10, 0})), (Strings{"kept"}));
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);

  off.SetEnabled(true);
  hidden.gameObject().SetActive(true);
  scene.Tick(0.1f);
  EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {10, 0})),
            (Strings{"off", "hidden", "child", "kept"}));
}

TEST_F(Linecast, FollowsRotationScaleAndFlipsOfTheTransformChain) {
  struct Case {
    const char* name;
    float rotation;
    eng::Vector3 parentScale;
    eng::Vector3 scale;
    float entry;  // where a cast along y = 0 from the left meets a unit box centred at x = 5
  };
  // A unit box turned by 45 degrees points a corner at the cast, about 0.707 from its centre, so
  // the entry is at about 4.293.
  const float halfDiagonal = std::sqrt(2.0f) / 2;
  const Case cases[] = {
      {"plain", 0, {1, 1, 1}, {1, 1, 1}, 4.5f},
      {"turned 45", 45, {1, 1, 1}, {1, 1, 1}, 5 - halfDiagonal},
      {"parent doubles", 0, {2, 2, 1}, {1, 1, 1}, 4},
      {"wide and flat", 0, {1, 1, 1}, {4, 0.5f, 1}, 3},
      {"flipped x", 0, {1, 1, 1}, {-1, 1, 1}, 4.5f},
      {"flipped by the parent", 0, {-1, 1, 1}, {1, 1, 1}, 4.5f},
      {"no depth", 0, {1, 1, 1}, {1, 1, 0}, 4.5f},
  };
  for (const Case& c : cases) {
    // A new scene per case, next to the empty one of the fixture. The query names no scene, so it
    // has to reach this one, and no box of an earlier case is left in the way.
    eng::Scene local;
    eng::GameObject& parent = local.CreateGameObject("parent");
    parent.transform().SetLocalScale(c.parentScale);
    eng::GameObject& go = local.CreateGameObject(c.name, &parent.transform());
    // A world position, so the centre stays at x = 5 whatever the parent's scale. Only the half
    // width then moves the entry: doubled by the parent it is 5 - 1 = 4, four times as wide it is
    // 5 - 2 = 3, and a flip leaves it at 4.5.
    go.transform().SetPosition({5, 0, 0});
    go.transform().SetLocalRotation(c.rotation);
    go.transform().SetLocalScale(c.scale);
    go.AddComponent<eng::BoxCollider2D>();

    eng::RaycastHit2D hit = Physics2D::Linecast({0, 0}, {10, 0});
    ASSERT_TRUE(hit) << c.name;
    EXPECT_NEAR(hit.point.x, c.entry, 1e-4f) << c.name;
  }
}

TEST_F(Linecast, ZeroScaleLeavesAnEmptyShapeWithoutErrors) {
  eng::BoxCollider2D& box = Box("popping", {5, 0});
  eng::CircleCollider2D& circle = Make<eng::CircleCollider2D>("bubble", {8, 0});
  // One zero axis is enough to empty the box: it must not remain as a line that can be hit. This
  // counts as a normal state, not a bad value, so nothing is logged and restoring the scale brings
  // both shapes back.
  for (eng::Vector3 scale : {eng::Vector3{0, 1, 1}, eng::Vector3{0, 0, 0}, eng::Vector3{1, 0, 1}}) {
    box.transform().SetLocalScale(scale);
    circle.transform().SetLocalScale({0, 0, 0});
    EXPECT_TRUE(Physics2D::LinecastAll({0, 0}, {10, 0}).empty());
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
    scene.Tick(0.1f);
  }
  box.transform().SetLocalScale({1, 1, 1});
  circle.transform().SetLocalScale({1, 1, 1});
  EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {10, 0})), (Strings{"popping", "bubble"}));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(Linecast, SeesChangesMadeEarlierInTheSameFrame) {
  eng::BoxCollider2D& box = Box("box", {2, 0});
  eng::GameObject& parent = scene.CreateGameObject("parent");
  eng::BoxCollider2D& child =
      Make<eng::BoxCollider2D>("child", {0, 0}, "Default", &parent.transform());
  child.transform().SetLocalPosition({6, 0, 0});
  // This first query makes sure that the shapes have been used once. No tick runs after it, so
  // each later query must pick up the changes by itself.
  ASSERT_EQ(Names(Physics2D::LinecastAll({0, 0}, {10, 0})), (Strings{"box", "child"}));

  box.transform().SetPosition({8, 0, 0});
  EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {10, 0})), (Strings{"child", "box"}));

  // Only the parent is touched, so the child has to notice a change further up its chain. It is
  // now at (6, 3).
  parent.transform().SetLocalPosition({0, 3, 0});  // moves the child off the line
  EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {10, 0})), (Strings{"box"}));
  child.transform().SetParent(nullptr, false);  // the same local values, now from the root
  EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {10, 0})), (Strings{"child", "box"}));
  child.transform().SetParent(&parent.transform(), false);

  // The box is at (8, 0), so the offset puts its centre at x = 2 and its left edge at 1.5. With
  // height 20 it crosses y = 3, in front of the child, whose left edge is at 5.5.
  box.size = {1, 20};
  box.offset = {-6, 0};
  eng::RaycastHit2D hit = Physics2D::Linecast({0, 3}, {10, 3});
  EXPECT_EQ(NameOf(hit.collider), "box");
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-5f);
}

TEST_F(Linecast, HitsTriggersCirclesEdgesAndPolygons) {
  eng::BoxCollider2D& trigger = Box("trigger", {1, 0});
  trigger.isTrigger = true;
  Make<eng::CircleCollider2D>("circle", {3, 0.3f}).radius = 0.5f;
  Make<eng::EdgeCollider2D>("edge", {5, 0}).points = {{0, -1}, {0, 1}};
  Make<eng::PolygonCollider2D>("triangle", {7, 0}).points = {{0, -1}, {1, 1}, {-1, 1}};

  auto hits = Physics2D::LinecastAll({0, 0}, {10, 0});
  ASSERT_EQ(Names(hits), (Strings{"trigger", "circle", "edge", "triangle"}));
  // The circle's centre is 0.3 above the line, so half the chord is sqrt(0.25 - 0.09) = 0.4 and
  // the entry is at 2.6.
  EXPECT_NEAR(hits[1].point.x, 3 - std::sqrt(0.25f - 0.09f), 1e-5f);
  EXPECT_NEAR(hits[2].point.x, 5, 1e-5f);
  EXPECT_NEAR(hits[2].normal.x, -1, 1e-5f);
  // The triangle stands on its tip at (7, -1) and is 2 wide at y = 1. Halfway up, at y = 0, it is
  // 1 wide, so its left side is at 6.5.
  EXPECT_NEAR(hits[3].point.x, 6.5f, 1e-5f);
}

TEST_F(Linecast, ConcavePolygonIsHitOnlyWhereItHasArea) {
  // A U open at the top: arms at x in [0, 1] and [3, 4], a floor at y in [0, 1].
  Make<eng::PolygonCollider2D>("cup", {0, 0}).points = {{0, 0}, {4, 0}, {4, 4}, {3, 4},
                                                        {3, 1}, {1, 1}, {1, 4}, {0, 4}};

  // Crosses both arms, at x = 0 and x = 3, but only the first entry is reported.
  auto across = Physics2D::LinecastAll({-1, 2}, {5, 2});
  ASSERT_EQ(across.size(), 1u) << "one hit per collider";
  EXPECT_NEAR(across[0].point.x, 0, 1e-5f);
  // Falls through the opening onto the floor of the cup at y = 1. A shape filled out to its hull
  // would be hit at y = 4 instead.
  auto intoTheNotch = Physics2D::LinecastAll({2, 5}, {2, -1});
  ASSERT_EQ(intoTheNotch.size(), 1u);
  EXPECT_NEAR(intoTheNotch[0].point.y, 1, 1e-5f);
  EXPECT_NEAR(intoTheNotch[0].normal.y, 1, 1e-5f);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({3.5f, 3}), nullptr);
  // Lies wholly between the arms, so neither its ends nor its path meet the shape.
  EXPECT_TRUE(Physics2D::LinecastAll({1.5f, 3}, {2.5f, 3}).empty());
}

TEST_F(Linecast, NonFiniteCastLogsAndHitsNothing) {
  // Large enough to cover the origin, so the empty results come from refusing the query and not
  // from a miss.
  Box("box", {0, 0}, {100, 100});
  EXPECT_TRUE(Physics2D::LinecastAll({NAN, 0}, {1, 0}).empty());
  EXPECT_TRUE(Physics2D::LinecastAll({0, 0}, {INFINITY, 0}).empty());
  // Both ends are finite, but the difference of 6e38 is beyond the float maximum of about 3.4e38
  // and overflows to infinity.
  EXPECT_TRUE(Physics2D::LinecastAll({-3e38f, 0}, {3e38f, 0}).empty()) << "too long to measure";
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, NAN}).empty());
  // One line for each refused query above: three casts and one point query.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 4);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "physics: the point query at (0, nan) is not finite; it finds nothing"));
}

TEST_F(PointQuery, FindsEveryColliderContainingThePointOutlineIncluded) {
  Box("big", {0, 0}, {4, 4}, "Link");
  Make<eng::CircleCollider2D>("round", {1, 0}).radius = 1;
  // Runs straight through (1, 0) and is still missing from the results there, since an edge has no
  // inside.
  Make<eng::EdgeCollider2D>("edge", {0, 0}).points = {{-2, 0}, {2, 0}};

  EXPECT_EQ(Names(Physics2D::OverlapPointAll({1, 0})), (Strings{"big", "round"}));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({2, 2})), (Strings{"big"})) << "a corner is inside";
  // "big" contains the point too but is on Link, so the mask leaves only "round".
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({1, 0}, LayerMask::GetMask("Default"))),
            (Strings{"round"}));
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({-1.5f, 0})), "big") << "edges contain no point";
  EXPECT_EQ(Physics2D::OverlapPoint({2.1f, 0}), nullptr);
}

TEST_F(PointQuery, ColliderAnswersForItsOwnWorldShape) {
  eng::BoxCollider2D& box = Box("box", {3, 1}, {2, 1});
  // The 2 by 1 box now stands upright, covering x from 2.5 to 3.5 and y from 0 to 2. Without the
  // turn the two point checks below would swap their answers.
  box.transform().SetLocalRotation(90);
  EXPECT_TRUE(box.OverlapPoint({3, 1.9f}));
  EXPECT_FALSE(box.OverlapPoint({3.9f, 1}));
  EXPECT_EQ(&box.attachedObject(), &box.gameObject());

  eng::Bounds2D b = box.bounds();
  EXPECT_NEAR(b.min.x, 2.5f, 1e-5f);
  EXPECT_NEAR(b.max.y, 2, 1e-5f);
  EXPECT_NEAR(b.center().x, 3, 1e-5f);
  EXPECT_NEAR(b.size().y, 2, 1e-5f);

  box.SetEnabled(false);
  // A switched-off collider contains no point, not even its centre, and its bounds shrink to zero
  // size at its position.
  EXPECT_FALSE(box.OverlapPoint({3, 1}));
  EXPECT_EQ(box.bounds().size(), Vector2(0, 0));
  EXPECT_EQ(box.bounds().center(), Vector2(3, 1));
}

// A plain TEST, because the PhysicsTest fixture owns a scene and there must be none here. The
// ASSERT also catches a scene left current by an earlier test.
TEST(Physics2D, WithoutASceneLogsAndFindsNothing) {
  ASSERT_EQ(eng::Scene::Current(), nullptr);
  eng::LogCapture log;
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_TRUE(Physics2D::LinecastAll({0, 0}, {1, 0}).empty());
  // Both queries log, so the message is not limited to the first one.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error, "physics: no scene is loaded; the query finds nothing"));
}

}  // namespace
