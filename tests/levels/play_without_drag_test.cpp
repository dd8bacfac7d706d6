// The first levels as shipped, won without a drag: with the keys only (Tab to each hint step's
// target, Space to fire), with a pad only (the stick towards it, A to fire), both through SDL's
// event queue, and level 1 with tap-to-aim in two taps.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/sdl_controls.h"
#include "engine/app/register_engine_components.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/store/key_value_store.h"
#include "game/checker/play_session.h"
#include "game/core/charactor/charactor.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/hint/level_hint.h"
#include "game/core/level/level.h"
#include "game/core/link/link.h"
#include "game/settings/section_settings.h"
#include "game/setup/game_setup.h"
#include "store/temp_folder.h"

namespace {

using game::Link;
using game::PlaySession;

constexpr float kStepTimeout = 20;  // seconds a step may wait for its target to come in reach

class PlayWithoutDrag : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    game::RegisterGameComponents(eng::ComponentRegistry::Global());
  }
  PlayWithoutDrag() { EXPECT_TRUE(eng::KeyValueStore::Open(folder.Path() / "prefs.sqlite")); }
  ~PlayWithoutDrag() override { eng::KeyValueStore::Close(); }

  void Frame(PlaySession& s, const std::function<void()>& events = {}) {
    if (events) events();
    s.Tick([this] { sdl.Deliver(); });
  }
  void PressKey(PlaySession& s, SDL_Scancode key) {
    Frame(s, [&] { sdl.Key(key, true); });
    Frame(s, [&] { sdl.Key(key, false); });
  }
  void PressPadA(PlaySession& s) {
    Frame(s, [&] { sdl.PadButton(SDL_CONTROLLER_BUTTON_A, true); });
    Frame(s, [&] { sdl.PadButton(SDL_CONTROLLER_BUTTON_A, false); });
  }
  // An aim is shown and ends on `target`.
  static bool AimsAt(const PlaySession& s, const Link& target) {
    return s.controller().aimLine->gameObject().activeSelf() && s.level().link &&
           s.FirstHit(s.level().targetPosFire.xy()) == &target.gameObject();
  }
  // After a shot: the character arrives at `target` (a winning one may end the level first),
  // not lost on the way.
  static bool Arrived(PlaySession& s, const Link& target) {
    const game::Level& level = s.level();
    return s.WaitUntil([&] { return level.IsFinished() || level.charactor->currentLink.Get() == &target; }, 5) &&
           !level.isLose;
  }
  static std::vector<const Link*> Steps(const PlaySession& s) {
    std::vector<const Link*> steps;
    for (const game::HintAttribute& step : s.level().levelHint->hintItems) steps.push_back(step.link.Get());
    return steps;
  }

  // Tab until the aim is on the step's target, then fire; later if it is not in reach yet.
  bool KeyStep(PlaySession& s, const Link& target) {
    const float until = s.PlayTime() + kStepTimeout;
    while (s.PlayTime() < until && !s.level().IsFinished()) {
      if (!s.Ready()) {
        Frame(s);
        continue;
      }
      for (int tab = 0; tab < 8 && !AimsAt(s, target); ++tab) PressKey(s, SDL_SCANCODE_TAB);
      if (AimsAt(s, target)) {
        PressKey(s, SDL_SCANCODE_SPACE);
        return Arrived(s, target);
      }
      s.Wait(0.1f);
    }
    return false;
  }

  // Tilt the stick towards the step's target once nothing is in the way, then press A.
  bool PadStep(PlaySession& s, const Link& target) {
    const float until = s.PlayTime() + kStepTimeout;
    while (s.PlayTime() < until && !s.level().IsFinished()) {
      const eng::Vector2 point = PlaySession::AimPoint(target);
      if (!s.Ready() || s.FirstHit(point) != &target.gameObject()) {
        Frame(s);
        continue;
      }
      Frame(s, [&] { sdl.PadStick((point - s.HandPoint()).Normalized()); });
      if (!AimsAt(s, target)) continue;
      PressPadA(s);
      Frame(s, [&] { sdl.PadStick({}); });
      return Arrived(s, target);
    }
    return false;
  }

  test::TempFolder folder;
  test::SdlControls sdl;
};

TEST_P(PlayWithoutDrag, WonWithTheKeysOnly) {
  PlaySession s(GetParam());
  ASSERT_TRUE(s.loaded());
  for (const Link* step : Steps(s))
    ASSERT_TRUE(KeyStep(s, *step)) << "step " << step->gameObject().name() << " at " << s.PlayTime() << " s";
  EXPECT_TRUE(s.WaitUntil([&] { return s.level().isWin; }, 5));
}

TEST_P(PlayWithoutDrag, WonWithAPadOnly) {
  sdl.PlugPad();
  PlaySession s(GetParam());
  ASSERT_TRUE(s.loaded());
  Frame(s);
  ASSERT_EQ(sdl.keys.PadCount(), 1);
  for (const Link* step : Steps(s))
    ASSERT_TRUE(PadStep(s, *step)) << "step " << step->gameObject().name() << " at " << s.PlayTime() << " s";
  EXPECT_TRUE(s.WaitUntil([&] { return s.level().isWin; }, 5));
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, PlayWithoutDrag, ::testing::Range(1, 6),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(PlayWithoutDrag, TapToAimWinsLevelOneInTwoTaps) {
  game::SectionSettings::SetTapToAim(true);
  PlaySession s(1);
  ASSERT_TRUE(s.loaded());
  ASSERT_TRUE(s.WaitUntil([&] { return s.Ready(); }, 1));
  const Link& goal = *Steps(s).back();
  const eng::Vector2 at = PlaySession::AimPoint(goal);
  s.Press(at);
  s.Release(at);
  EXPECT_FALSE(s.level().isFire) << "the first tap only aims";
  EXPECT_TRUE(AimsAt(s, goal));
  s.Press(at);
  s.Release(at);
  EXPECT_TRUE(s.level().isFire) << "the second tap fires";
  EXPECT_TRUE(s.WaitUntil([&] { return s.level().isWin; }, 5));
}

}  // namespace
