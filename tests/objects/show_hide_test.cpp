/*
 * Checks the components that show, hide or enable other things on a timer, on being enabled, on a
 * contact or on an animation event. The timed tests count frames from the component's Start and
 * compare them with the exact frames at which active flags change. The event tests play a
 * one-second figure whose events switch a collider, with a sound object or a sound clip beside it.
 * Several lists hold a null entry, which the components have to skip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/objects/gameplay/showhide/call_skeleton_box.h"
#include "game/objects/gameplay/showhide/delay_animation.h"
#include "game/objects/gameplay/showhide/on_off_bounding_box.h"
#include "game/objects/gameplay/showhide/show_hide_obj.h"
#include "game/objects/gameplay/showhide/show_hide_on_enable.h"
#include "game/objects/gameplay/showhide/show_hide_when_collide.h"
#include "game/objects/gameplay/showhide/show_obj.h"
#include "game/sound/sound_manager.h"
#include "objects/objects_fixture.h"

namespace objects_test {
namespace {

// One second of animation whose events switch a box: "on" at 0.25 s and "off" at 0.5 s, with
// wrongly cased names before, between and after them.
constexpr std::string_view kSwitchingFigure = R"({
  "bones": [{"name": "root"}],
  "animations": {
    "cycle": {"duration": 1, "events": [
      {"time": 0.1, "name": "On"}, {"time": 0.25, "name": "on"}, {"time": 0.4, "name": "OFF"},
      {"time": 0.5, "name": "off"}, {"time": 0.75, "name": "ON"}]}
  }
})";

using Change = std::pair<int, bool>;  // frame, and whether the object became active

// Adds two helpers to the fixture: Changes turns a timed component's behaviour into a list that
// can be compared whole, and Figure gives an object the switching animation.
class ShowHideTest : public ObjectsTest {
 protected:
  // The frames among the next `frames` at which `go` changed its own active flag.
  std::vector<Change> Changes(const eng::GameObject& go, int frames) {
    std::vector<Change> changes;
    // The starting state is read before the first frame, so only real flips are recorded, and a
    // show of an object that is already shown leaves no entry.
    bool was = go.activeSelf();
    for (int frame = 1; frame <= frames; ++frame) {
      Tick();
      if (go.activeSelf() != was) changes.emplace_back(frame, go.activeSelf());
      was = go.activeSelf();
    }
    return changes;
  }
  eng::SkeletonAnimation& Figure(eng::GameObject& go, std::string_view json = kSwitchingFigure,
                                 bool loop = true) {
    auto& anim = go.AddComponent<eng::SkeletonAnimation>();
    anim.skeletonData = eng::SkeletonData::Parse(json, "figure");
    anim.animationName = "cycle";
    anim.loop = loop;
    // The data and the animation's name are assigned first, so that they are in place when the
    // animation is initialized.
    anim.Initialize();
    return anim;
  }
};

TEST_F(ShowHideTest, ShowHideObjHidesAndShowsItselfOnItsTimes) {
  game::ShowHideObj& blinker = Spawn<game::ShowHideObj>(
      "Blinker", {},
      [](game::ShowHideObj& s) {
        // The period is timeHide + duration = 5 s, and a show comes timeShow after its hide
        // without lengthening the period. Hides therefore fall at 2 and 7 s (frames 128 and 448)
        // and shows at 3 and 8 s (frames 192 and 512).
        s.timeHide = 2;
        s.timeShow = 1;
        s.duration = 3;
      },
      &level->transform());
  Tick();  // its Start: frame 0 of the changes below
  // Hidden at 2 s, shown at 3, hidden at 7, shown at 8: it goes on while hidden.
  EXPECT_EQ(Changes(blinker.gameObject(), 64 * 9),
            (std::vector<Change>{{128, false}, {192, true}, {448, false}, {512, true}}));
}

TEST_F(ShowHideTest, ShowHideObjLoopEndsWithTheLevel) {
  // This blinker is not a child of the level, so it outlives the level, and what ends has to be
  // the loop and not the object.
  game::ShowHideObj& blinker = Spawn<game::ShowHideObj>("Blinker", {}, [](game::ShowHideObj& s) {
    s.timeHide = 1;
    s.timeShow = 1;
    s.duration = 1;
  });
  Step(1.5f);
  ASSERT_FALSE(blinker.gameObject().activeSelf());
  // At 1.5 s the blinker has been hidden since 1 s and its show is due at 2 s. The level's end has
  // to drop that pending show as well, so the object stays hidden through the next 4 s.
  eng::Destroy(level->gameObject());
  EXPECT_EQ(Changes(blinker.gameObject(), 64 * 4), std::vector<Change>{});
}

TEST_F(ShowHideTest, LoopsWithoutALevelInPlayLogAndStayAsTheyAre) {
  // Cleared before the spawns, because the components look for the level when they start their
  // loops.
  gc->currentLevel = nullptr;
  game::ShowHideObj& blinker = Spawn<game::ShowHideObj>("Blinker", {});
  Spawn<game::ShowObj>("Shower", {});
  EXPECT_EQ(Changes(blinker.gameObject(), 64), std::vector<Change>{});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "ShowHideObj: \"Blinker\" has no level in play to run its loop on"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "ShowObj: \"Shower\" has no level in play to run its loop on"));
}

TEST_F(ShowHideTest, ShowObjCyclesOverlapWhenDurationIsShorterThanTheVisibleTime) {
  eng::GameObject& a = Hidden("A");
  eng::GameObject& b = Hidden("B");
  // A new show comes every timeShow + duration = 1.5 s, sooner than the 2 s until a hide. The hide
  // that belongs to the show at 2 s therefore falls at 4 s and cuts the show of 3.5 s down to half
  // a second, frames 224 to 256.
  Spawn<game::ShowObj>("Shower", {}, [&](game::ShowObj& s) {
    s.objs = {&a, nullptr, &b};
    s.timeShow = 0.5f;
    s.timeHide = 2;
    s.duration = 1;
  });
  Tick();  // its Start: frame 0 of the changes below
  // Shows at 0.5, 2, 3.5 and 5 s, each hidden 2 s later; the show at 2 s finds them shown.
  const std::vector<Change> expected{{32, true},   {160, false}, {224, true},
                                     {256, false}, {320, true},  {352, false}};
  std::vector<Change> ofA;
  bool was = false;
  // 360 frames are 5.625 s, just past the last expected change at frame 352.
  for (int frame = 1; frame <= 360; ++frame) {
    Tick();
    if (a.activeSelf() != was) ofA.emplace_back(frame, a.activeSelf());
    was = a.activeSelf();
    EXPECT_EQ(b.activeSelf(), a.activeSelf()) << "together, frame " << frame;
  }
  EXPECT_EQ(ofA, expected);
}

TEST_F(ShowHideTest, ShowHideOnEnableActsOnceAFullDelayAfterTheLastEnabling) {
  eng::GameObject& shown = Hidden("Shown");
  eng::GameObject& hidden = Make("Hidden");
  eng::GameObject& both = Hidden("Both");
  game::ShowHideOnEnable& switcher =
      Spawn<game::ShowHideOnEnable>("Switcher", {}, [&](game::ShowHideOnEnable& s) {
        s.showObjs = {&shown, nullptr, &both};
        s.hideObjs = {&hidden, &both};
        s.delayToShowHide = 1;
      });
  // The object is switched off halfway through the 1 s delay and on again at 0.75 s. The first
  // call would have been due at 1 s, well inside the 63 frames ticked below, so a surviving call
  // would show up there. The new delay ends on the 64th frame.
  Step(0.5f);
  switcher.gameObject().SetActive(false);
  Step(0.25f);
  switcher.gameObject().SetActive(true);
  Tick(63);
  EXPECT_FALSE(shown.activeSelf()) << "the first enabling's call died with the hiding";
  Tick();
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_FALSE(hidden.activeSelf());
  EXPECT_FALSE(both.activeSelf()) << "shown first, then hidden";

  // Hidden by hand and watched for twice the delay, so that a repeating call would be seen to show
  // it again.
  shown.SetActive(false);
  Step(2);
  EXPECT_FALSE(shown.activeSelf()) << "once per enabling";
}

TEST_F(ShowHideTest, ShowHideWhenCollideAppliesItsListsOnEveryContactOfTheCharacter) {
  eng::GameObject& shown = Hidden("Shown");
  eng::GameObject& hidden = Make("Hidden");
  game::ShowHideWhenCollide& zone =
      Spawn<game::ShowHideWhenCollide>("Zone", {}, [&](game::ShowHideWhenCollide& z) {
        z.gameObject().AddComponent<eng::BoxCollider2D>().isTrigger = true;
        z.showObjs = {&shown, nullptr};
        z.hideObjs = {&hidden};
      });
  // The untagged body goes first, while the lists are still unapplied, so a missing tag check
  // would show the object here.
  eng::BoxCollider2D& stranger = Body("Stranger", false, "Untagged");
  MoveTo(stranger, zone.gameObject());
  EXPECT_FALSE(shown.activeSelf());

  eng::BoxCollider2D& hero = Body("Hero", false);
  MoveTo(hero, zone.gameObject());
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_FALSE(hidden.activeSelf());

  // Both objects are put back by hand so that a second contact has something to change. The hero
  // has to leave before it returns, because staying on the zone would be no new contact.
  shown.SetActive(false);
  hidden.SetActive(true);
  MoveAway(hero);
  MoveTo(hero, zone.gameObject());
  EXPECT_TRUE(shown.activeSelf()) << "no once-only guard";
  EXPECT_FALSE(hidden.activeSelf());
}

TEST_F(ShowHideTest, OnOffBoundingBoxFollowsExactlyNamedEventsOfAnotherObjectsAnimation) {
  eng::GameObject& figure = Make("Figure");
  eng::BoxCollider2D& box = Make("Box").AddComponent<eng::BoxCollider2D>();
  // Box and sound object both start off, which matches the figure's state before its first "on".
  box.SetEnabled(false);
  eng::GameObject& sound = Hidden("Sound");
  game::OnOffBoundingBox& follower =
      Spawn<game::OnOffBoundingBox>("Follower", {}, [&](game::OnOffBoundingBox& f) {
        f.anim = &Figure(figure);
        f.box = &box;
        f.soundFX = &sound;
      });
  struct Moment {
    float time;  // seconds into the animation
    bool on;
  };
  // The moments lie just after events: 0.2 s follows "On", 0.45 s follows "OFF" and 0.8 s follows
  // "ON", none of which may switch anything. 1.3 s lies in the second loop, where "on" comes again
  // at 1.25 s.
  const Moment moments[] = {{0.2f, false},  {0.3f, true},  {0.45f, true},
                            {0.55f, false}, {0.8f, false}, {1.3f, true}};
  float now = 0;
  for (const Moment& m : moments) {
    // Steps are rounded to whole frames, so the moments are reached at frames 13, 19, 29, 35, 51
    // and 83; none is moved across an event at frame 16, 32 or 80.
    Step(m.time - now);
    now = m.time;
    EXPECT_EQ(box.enabled(), m.on) << now << " s";
    EXPECT_EQ(sound.activeSelf(), m.on) << now << " s";
  }

  // Only the component is destroyed, and the figure plays on. The half second takes it past the
  // "off" at 1.5 s, which would have disabled the box.
  eng::Destroy(follower);
  Step(0.5f);
  EXPECT_TRUE(box.enabled()) << "a destroyed follower switches nothing";
}

// plays is the number of one-shots of the clip expected to be sounding after "on".
struct SoundCase {
  const char* name;
  bool soundEnable;
  int plays;
};

class CallSkeletonBoxSound : public ShowHideTest, public ::testing::WithParamInterface<SoundCase> {
 protected:
  // The device is set up before the test body makes its audio source and loads the clip.
  void SetUp() override { eng::AudioDevice::Init(true); }
};

TEST_P(CallSkeletonBoxSound, OnEnablesTheBoxAndPlaysTheSoundWhenTheSwitchAllowsOffOnlyDisables) {
  eng::GameObject& managerObject = Make("SoundManager");
  auto& manager = managerObject.AddComponent<game::SoundManager>();
  manager.audioSource =
      &Make("Effects", {}, &managerObject.transform()).AddComponent<eng::AudioSource>();
  manager.soundEnable = GetParam().soundEnable;
  auto clip = eng::AudioClip::LoadFromFile(std::filesystem::path(GRAPPLE_SOURCE_DIR) /
                                           "assets/Sounds/shoot.wav");
  // plays() finds its shots by comparing clips, so the test cannot go on without one.
  ASSERT_TRUE(clip);

  eng::BoxCollider2D& box = Make("Box").AddComponent<eng::BoxCollider2D>();
  box.SetEnabled(false);
  game::CallSkeletonBox& caller =
      Spawn<game::CallSkeletonBox>("Caller", {}, [&](game::CallSkeletonBox& c) {
        // The figure goes on the caller's own object and anim is left unset, so the caller has to
        // find it by itself, as is checked further down.
        Figure(c.gameObject());
        c.box = &box;
        c.soundFX = clip;
      });
  // Counts shots of this clip that are still sounding, so it has to be read soon after the event:
  // the check at frame 19 comes three frames after "on".
  auto plays = [&] {
    const auto shots = manager.audioSource->ActiveOneShots();
    return static_cast<int>(
        std::count_if(shots.begin(), shots.end(), [&](const auto& s) { return s.clip == clip; }));
  };
  Step(0.2f);
  EXPECT_EQ(plays(), 0) << "\"On\" is not \"on\"";
  Step(0.1f);
  EXPECT_TRUE(box.enabled());
  EXPECT_TRUE(caller.anim);
  EXPECT_EQ(plays(), GetParam().plays);
  // Sixteen more frames reach frame 35, past the "off" at frame 32.
  Step(0.25f);
  EXPECT_FALSE(box.enabled());
}

INSTANTIATE_TEST_SUITE_P(Switch, CallSkeletonBoxSound,
                         ::testing::Values(SoundCase{"SoundOn", true, 1},
                                           SoundCase{"SoundOff", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowHideTest, CallSkeletonBoxWithoutAnAnimationLogs) {
  Spawn<game::CallSkeletonBox>("Caller", {});
  Tick();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "CallSkeletonBox: \"Caller\" has no skeletal animation to follow"));
}

TEST_F(ShowHideTest, DelayAnimationHoldsEachCopyStillForItsOwnRandomTimeUpToHalfASecond) {
  // A fixed seed makes the delays the same in each run, so the final check that they differ cannot
  // fail by chance.
  eng::Random::InitState(7);
  std::vector<eng::SkeletonAnimation*> anims;
  for (int i = 0; i < 5; ++i)
    Spawn<game::DelayAnimation>(
        "Copy", {}, [&](game::DelayAnimation& d) { anims.push_back(&Figure(d.gameObject())); });
  Tick();
  // 0 marks a copy that has not been released yet, so one that stays held for good fails the lower
  // bound below.
  std::vector<int> released(anims.size(), 0);
  for (int frame = 1; frame <= 40; ++frame) {
    for (size_t i = 0; i < anims.size(); ++i)
      if (!released[i] && anims[i]->timeScale == 1) released[i] = frame;
    Tick();
  }
  for (size_t i = 0; i < anims.size(); ++i) {
    EXPECT_GE(released[i], 1) << "held on the frame it started";
    // The speed is read before the frame is played, so a release during the 32nd frame, at half a
    // second, is noted as 33.
    EXPECT_LE(released[i], 33) << "within half a second";
  }
  EXPECT_NE(std::ranges::min(released), std::ranges::max(released)) << "out of step";
}

}  // namespace
}  // namespace objects_test
