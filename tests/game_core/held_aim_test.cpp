// Aims held without a drag: the keys turn them, Tab moves them to the next target in reach, the
// pad's stick points them, and with tap-to-aim a tap leaves one on a target for the second tap to
// fire. Each draws what a drag to the same point draws and fires through the same steps, and the
// drag's rules hold: the first tenth of a second, the reach and the first solid hit.
// Keys and the pad come through SDL's event queue.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/sdl_controls.h"
#include "engine/core/layers.h"
#include "engine/physics/collider_2d.h"
#include "game_core/play_fixture.h"

namespace {

using core_test::PlayFixture;
using eng::Vector2;
using eng::Vector3;
using game::Level;

constexpr Vector2 kHand{0.5f, 0.5f};

Vector2 Along(float degrees, float length) {
  const float r = degrees * eng::math::kDeg2Rad;
  return kHand + Vector2{std::cos(r), std::sin(r)} * length;
}

// What one aim shows: where it ends, whether on a target, the markers and the line.
struct AimLook {
  Vector3 target;
  bool link;
  bool linkMarker, defaultMarker;
  Vector3 lineFrom, lineTo;
};

class HeldAim : public PlayFixture {
 protected:
  void SetUp() override {
    MakeGameScene();
    Tick();
  }
  // One frame with `events` queued in SDL first.
  template <class F>
  void Frame(F&& events) {
    events();
    Tick([this] { sdl.Deliver(); });
  }
  void Frame() {
    Tick([this] { sdl.Deliver(); });
  }
  // A key pressed for one frame, let go in the next.
  void Press(SDL_Scancode key) {
    Frame([&] { sdl.Key(key, true); });
    Frame([&] { sdl.Key(key, false); });
  }
  AimLook Look() const {
    return {level().targetPosFire,
            level().link,
            InLevel("AimLink").activeSelf(),
            InLevel("AimDefault").activeSelf(),
            gc->aimLine->GetPosition(0),
            gc->aimLine->GetPosition(1)};
  }
  static void ExpectSame(const AimLook& a, const AimLook& b) {
    EXPECT_NEAR(a.target.x, b.target.x, 1e-3f);
    EXPECT_NEAR(a.target.y, b.target.y, 1e-3f);
    EXPECT_EQ(a.link, b.link);
    EXPECT_EQ(a.linkMarker, b.linkMarker);
    EXPECT_EQ(a.defaultMarker, b.defaultMarker);
    EXPECT_NEAR(a.lineTo.x, b.lineTo.x, 1e-3f);
    EXPECT_NEAR(a.lineTo.y, b.lineTo.y, 1e-3f);
    EXPECT_NEAR(a.lineFrom.x, b.lineFrom.x, 1e-3f);
    EXPECT_NEAR(a.lineFrom.y, b.lineFrom.y, 1e-3f);
  }
  // A ring like the fixture's, inside the level.
  void AddRing(const std::string& name, Vector2 at) {
    eng::GameObject& go = scene.CreateGameObject(name, &level().transform());
    go.SetLayer(eng::LayerMask::NameToLayer("Link"));
    go.transform().SetPosition(at);
    go.AddComponent<eng::CircleCollider2D>().radius = 0.3f;
    go.AddComponent<game::Link>();
  }
  const game::Link* Aimed() const { return level().link ? level().currentLink.Get() : nullptr; }
  const game::Link& Ring(std::string_view path) const { return InLevel<game::Link>(path); }

  test::SdlControls sdl;
};

TEST_F(HeldAim, TheKeysAimLikeADragToTheSamePointAndSpaceFiresItTheSameWay) {
  StartLevel(5);
  Press(SDL_SCANCODE_RIGHT);  // the first aim starts straight up: a step clockwise is 87°
  EXPECT_FALSE(level().isMousePressed);
  EXPECT_NEAR(level().angle, 87, 1e-3f);
  EXPECT_EQ(Aimed(), &Ring("HighRing"));
  EXPECT_TRUE(LineShown(gc->aimLine));
  EXPECT_EQ(gc->aimLine->material, gc->aimLinkMaterial);
  const AimLook byKeys = Look();

  Press(SDL_SCANCODE_SPACE);
  EXPECT_TRUE(level().isFire);
  EXPECT_EQ(Playing(sound->shoot), 1);
  EXPECT_FALSE(LineShown(gc->aimLine));
  EXPECT_FALSE(InLevel("AimLink").activeSelf());
  EXPECT_TRUE(InLevel("Hand").activeSelf());
  EXPECT_NEAR(level().targetPosFly.x, byKeys.target.x, 1e-4f);
  ASSERT_TRUE(StepUntil([this] { return level().isFly; }));
  ASSERT_TRUE(StepUntil([this] { return !level().isFly; }));
  EXPECT_EQ(Hero().currentLink.Get(), &Ring("HighRing")) << "the link behaviour ran on arrival";

  // The same point by a drag, in a fresh level.
  StartLevel(6);
  PlayFixture::Press(Along(87, 2));
  Drag(Along(87, 2));
  ExpectSame(Look(), byKeys);
}

TEST_F(HeldAim, KeysTurnInStepsFineStepsWithShiftAndSteadilyWhenHeld) {
  StartLevel(5);
  Press(SDL_SCANCODE_LEFT);
  EXPECT_NEAR(level().angle, 93, 1e-3f);
  Press(SDL_SCANCODE_D);
  Press(SDL_SCANCODE_D);
  EXPECT_NEAR(level().angle, 87, 1e-3f);
  Frame([&] { sdl.Key(SDL_SCANCODE_LSHIFT, true); });
  Press(SDL_SCANCODE_A);
  EXPECT_NEAR(level().angle, 87.5f, 1e-3f);
  Frame([&] { sdl.Key(SDL_SCANCODE_LSHIFT, false); });

  // Held for a second: a step, a quarter second's wait, then 90° a second.
  Frame([&] { sdl.Key(SDL_SCANCODE_LEFT, true); });
  Step(1 - core_test::kFrame);
  Frame([&] { sdl.Key(SDL_SCANCODE_LEFT, false); });
  EXPECT_NEAR(level().angle, 87.5f + 3 + 90 * 0.75f, 2);
  EXPECT_FALSE(level().isFire) << "turning never fires";
}

TEST_F(HeldAim, KeysAreIgnoredWhereAPressWouldBe) {
  WriteLevel(5);
  gc->LoadLevel(5, false);
  Press(SDL_SCANCODE_LEFT);  // within the first tenth of a second
  Press(SDL_SCANCODE_SPACE);
  EXPECT_FALSE(LineShown(gc->aimLine));
  EXPECT_FALSE(level().isFire);

  Step(0.125f);
  Press(SDL_SCANCODE_TAB);
  Press(SDL_SCANCODE_SPACE);
  ASSERT_TRUE(level().isFire);
  Press(SDL_SCANCODE_TAB);  // the hand is flying
  EXPECT_FALSE(LineShown(gc->aimLine));

  gc->currentState = game::State::Menu;
  ASSERT_TRUE(StepUntil([this] { return !level().isFire && !level().isFly; }));
  Press(SDL_SCANCODE_TAB);
  EXPECT_FALSE(LineShown(gc->aimLine)) << "nothing is read in the menus";
}

TEST_F(HeldAim, TabGoesCounterClockwiseThroughTheTargetsInReachAndStopsAtTheFirstSolidHit) {
  StartLevel(5);
  AddRing("Far", {6.2f, 0.5f});        // 5.7 away: out of reach
  AddRing("BehindWall", {-4, 0.5f});   // in reach, but the wall is nearer
  Tick();
  const struct {
    const char* aimed;  // the ring aimed at; null where the aim stops at the wall
    float angle;
  } steps[] = {{nullptr, 180}, {"Ring", 0}, {"HighRing", 90}, {nullptr, 180}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.angle);
    Press(SDL_SCANCODE_TAB);
    EXPECT_NEAR(level().angle, s.angle, 1e-2f);
    EXPECT_EQ(Aimed(), s.aimed ? &Ring(s.aimed) : nullptr);
  }
  EXPECT_NEAR(level().targetPosFire.x, -2.5f, 1e-3f) << "the wall's face, not the ring behind it";
  EXPECT_TRUE(InLevel("AimDefault").activeSelf());

  // Aimed at the ring on the right, the aim follows it as it moves.
  Press(SDL_SCANCODE_TAB);
  ASSERT_EQ(Aimed(), &Ring("Ring"));
  InLevel("Ring").transform().SetPosition(Vector3{3, 1.5f, 0});
  Frame();
  EXPECT_EQ(Aimed(), &Ring("Ring"));
  EXPECT_NEAR(level().angle, eng::math::Angle(Vector2{2.5f, 1}), 1e-2f);
}

TEST_F(HeldAim, ThePadsStickPointsTheAimAndAFiresIt) {
  StartLevel(5);
  sdl.PlugPad();
  Frame();
  Frame([&] { sdl.PadStick({0.2f, 0.1f}); });  // inside the dead zone
  EXPECT_FALSE(LineShown(gc->aimLine));
  Frame([&] { sdl.PadStick({1, 0}); });
  EXPECT_EQ(Aimed(), &Ring("Ring"));
  Frame([&] { sdl.PadStick({0, 0}); });  // let go: the aim stays
  EXPECT_EQ(Aimed(), &Ring("Ring"));
  Frame([&] { sdl.PadButton(SDL_CONTROLLER_BUTTON_A, true); });
  Frame([&] { sdl.PadButton(SDL_CONTROLLER_BUTTON_A, false); });
  EXPECT_TRUE(level().isFire);
  ASSERT_TRUE(StepUntil([this] { return level().isFly; }));
  ASSERT_TRUE(StepUntil([this] { return !level().isFly; }));
  EXPECT_EQ(Hero().currentLink.Get(), &Ring("Ring"));
}

class TapToAim : public HeldAim {
 protected:
  void Tap(Vector2 p) {
    PlayFixture::Press(p);
    Release(p);
  }
};

TEST_F(TapToAim, ATapOnATargetAimsAtItAndASecondTapOnItFires) {
  game::SectionSettings::SetTapToAim(true);
  StartLevel(5);
  Tap({3, 0.4f});
  EXPECT_FALSE(level().isFire);
  EXPECT_EQ(Aimed(), &Ring("Ring"));
  EXPECT_TRUE(LineShown(gc->aimLine));
  EXPECT_TRUE(InLevel("AimLink").activeSelf());
  Step(0.5f);
  EXPECT_TRUE(LineShown(gc->aimLine)) << "the aim stays for the second tap";

  Tap({0.5f, 3.5f});  // another target: aims there instead
  EXPECT_FALSE(level().isFire);
  EXPECT_EQ(Aimed(), &Ring("HighRing"));
  Tap({0.55f, 3.45f});
  EXPECT_TRUE(level().isFire);
  ASSERT_TRUE(StepUntil([this] { return level().isFly; }));
  ASSERT_TRUE(StepUntil([this] { return !level().isFly; }));
  EXPECT_EQ(Hero().currentLink.Get(), &Ring("HighRing"));
}

TEST_F(TapToAim, ATapBesideEveryTargetTakesTheAimAwayAndADragStillFires) {
  game::SectionSettings::SetTapToAim(true);
  StartLevel(5);
  Tap({3, 0.5f});
  Tap({0.5f, -2});  // nothing there
  EXPECT_FALSE(level().isFire);
  EXPECT_FALSE(LineShown(gc->aimLine));
  EXPECT_FALSE(InLevel("AimLink").activeSelf());
  EXPECT_FALSE(InLevel("AimDefault").activeSelf());
  Tap({3, 0.5f});  // a first tap again: it aims, it does not fire
  EXPECT_FALSE(level().isFire);

  PlayFixture::Press({0.5f, 3});
  Drag({1, 2});
  Drag({3, 0.5f});
  Release({3, 0.5f});
  EXPECT_TRUE(level().isFire) << "a drag fires on release as ever";
}

}  // namespace
