// Trigger and collision contacts, found once per frame from overlaps and dispatched after.
#include <gmock/gmock.h>

#include <functional>

#include "physics/physics_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Strings = std::vector<std::string>;

// Shared by all Recorders, so the lines of different objects stand in the order in which the hooks
// were called.
Strings g_journal;

// Writes "<own object>: enter|exit|hit <other object>" for every contact hook it receives.
class Recorder : public eng::Component {
 public:
  // Optional hook for tests that change the scene in the middle of dispatch. It runs after the
  // line is written, so the call is recorded even when the hook destroys or disables something.
  std::function<void(eng::Collider2D& other)> onEnter;

  void OnTriggerEnter2D(eng::Collider2D& other) override {
    Note("enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(eng::Collider2D& other) override { Note("exit", other); }
  // In a Collision2D `collider` is the other side, and `gameObject()` follows it.
  void OnCollisionEnter2D(eng::Collision2D& collision) override {
    Note("hit", *collision.collider);
    EXPECT_EQ(&collision.otherCollider->gameObject(), &gameObject()) << "otherCollider is our own";
    EXPECT_EQ(&collision.gameObject(), &collision.collider->gameObject());
  }

 private:
  void Note(const char* what, eng::Collider2D& other) {
    g_journal.push_back(gameObject().name() + ": " + what + " " + other.gameObject().name());
  }
};

class Contacts : public test::PhysicsTest {
 protected:
  void SetUp() override {
    // The base resets the engine time; leaving this call out would carry time over from the test
    // before.
    PhysicsTest::SetUp();
    g_journal.clear();
  }
  // A unit box with a Recorder.
  eng::BoxCollider2D& Body(const std::string& name, eng::Vector2 at, bool trigger = false,
                           eng::Transform* parent = nullptr) {
    eng::BoxCollider2D& box = Make<eng::BoxCollider2D>(name, at, "Default", parent);
    box.isTrigger = trigger;
    box.gameObject().AddComponent<Recorder>();
    return box;
  }
  // Runs one tick and returns only the lines of that tick. Clearing first drops anything written
  // between frames.
  Strings Frame() {
    g_journal.clear();
    scene.Tick(1 / 60.0f);
    return g_journal;
  }
  static void MoveTo(eng::Component& c, eng::Vector2 at) { c.transform().SetPosition(at); }
};

TEST_F(Contacts, TriggerBeginAndEndReachBothSidesOnceEach) {
  Body("zone", {0, 0}, true);
  eng::BoxCollider2D& mover = Body("mover", {5, 0});
  EXPECT_THAT(Frame(), IsEmpty());

  // Unit boxes reach 0.5 each way, so centres 0.8 apart overlap by 0.2. At distance 3 there is a
  // gap of 2.
  MoveTo(mover, {0.8f, 0});
  EXPECT_THAT(Frame(), UnorderedElementsAre("zone: enter mover", "mover: enter zone"));
  MoveTo(mover, {0.2f, 0.3f});
  EXPECT_THAT(Frame(), IsEmpty()) << "still inside";
  EXPECT_THAT(Frame(), IsEmpty());

  MoveTo(mover, {3, 0});
  EXPECT_THAT(Frame(), UnorderedElementsAre("zone: exit mover", "mover: exit zone"));
  EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(Contacts, SolidPairSendsCollisionEnterOncePerTouch) {
  Body("saw", {0, 0});
  eng::BoxCollider2D& hero = Body("hero", {5, 0});

  MoveTo(hero, {1, 0});  // edges touching count
  EXPECT_THAT(Frame(), UnorderedElementsAre("saw: hit hero", "hero: hit saw"));
  EXPECT_THAT(Frame(), IsEmpty());
  MoveTo(hero, {5, 0});
  EXPECT_THAT(Frame(), IsEmpty()) << "a collision ends silently";
  // The silent end must still have been registered: if the old contact were remembered, this
  // second touch would send nothing.
  MoveTo(hero, {0.5f, 0});
  EXPECT_THAT(Frame(), UnorderedElementsAre("saw: hit hero", "hero: hit saw"));
}

TEST_F(Contacts, SwitchingOffEndsTheContactAndOnBeginsItAgain) {
  struct Case {
    const char* name;
    void (*set)(eng::BoxCollider2D& mover, bool on);
    // What is heard depends on what was switched off. With only the collider off, the mover's
    // Recorder is still active and hears the exit; with its object or parent inactive, the
    // Recorder is silent too and only the zone reports.
    Strings exits;
  };
  const Case cases[] = {
      {"collider switch",
       [](eng::BoxCollider2D& m, bool on) { m.SetEnabled(on); },
       {"zone: exit mover", "mover: exit zone"}},
      {"object deactivated",
       [](eng::BoxCollider2D& m, bool on) { m.gameObject().SetActive(on); },
       {"zone: exit mover"}},
      {"parent deactivated",
       [](eng::BoxCollider2D& m, bool on) { m.transform().parent()->gameObject().SetActive(on); },
       {"zone: exit mover"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject& holder = scene.CreateGameObject("holder");
    eng::BoxCollider2D& zone = Body("zone", {0, 0}, true);
    eng::BoxCollider2D& mover = Body("mover", {0.5f, 0}, false, &holder.transform());
    EXPECT_THAT(Frame(), UnorderedElementsAre("zone: enter mover", "mover: enter zone"));

    c.set(mover, false);
    EXPECT_THAT(Frame(), testing::UnorderedElementsAreArray(c.exits));
    EXPECT_THAT(Frame(), IsEmpty());
    // The mover has not moved, so switching on alone has to begin a new contact.
    c.set(mover, true);
    EXPECT_THAT(Frame(), UnorderedElementsAre("zone: enter mover", "mover: enter zone"));

    eng::Destroy(zone.gameObject());
    // The mover is a child of the holder and goes with it, which leaves nothing behind for the
    // next case.
    eng::Destroy(holder);
    EXPECT_THAT(Frame(), IsEmpty()) << "destroying sends no exit";
  }
}

TEST_F(Contacts, DestroyedSideSendsNoExitAndANewcomerStartsAfresh) {
  Body("zone", {0, 0}, true);
  eng::BoxCollider2D& first = Body("first", {0.5f, 0});
  Frame();

  eng::Destroy(first.gameObject());
  EXPECT_THAT(Frame(), IsEmpty());
  // Takes exactly the place of the destroyed box. A contact left over from `first` would swallow
  // these enters or produce a stray exit.
  Body("second", {0.5f, 0});
  EXPECT_THAT(Frame(), UnorderedElementsAre("zone: enter second", "second: enter zone"));
}

TEST_F(Contacts, DestroyingTheOtherSideInACallbackKeepsTheRestConsistent) {
  eng::BoxCollider2D& zone = Body("zone", {0, 0}, true);
  // The coin is destroyed while contacts of this same frame are still waiting to be dispatched.
  zone.GetComponent<Recorder>()->onEnter = [](eng::Collider2D& other) {
    if (other.gameObject().name() == "coin") eng::Destroy(other.gameObject());
  };
  Body("coin", {0.5f, 0});
  // The hero spans x from -1 to 0 and the coin from 0 to 1, so they touch as a solid pair as well.
  // No hit lines are expected for it, because the coin is already marked when that pair would be
  // heard.
  eng::BoxCollider2D& hero = Body("hero", {-0.5f, 0});

  EXPECT_THAT(Frame(), ElementsAre("zone: enter coin", "zone: enter hero", "hero: enter zone"))
      << "the coin, destroyed before its turn, hears nothing";
  // The destroyed object is really gone by the end of the tick, not just marked.
  EXPECT_EQ(scene.Find("coin"), nullptr);
  EXPECT_THAT(Frame(), IsEmpty());

  // The surviving pair must still be tracked: it sent no second enter above, and now ends with an
  // exit on both sides.
  MoveTo(hero, {-3, 0});
  EXPECT_THAT(Frame(), UnorderedElementsAre("zone: exit hero", "hero: exit zone"));
}

TEST_F(Contacts, ObjectDestroyingItselfInACallbackStopsItsOwnCalls) {
  eng::BoxCollider2D& bomb = Body("bomb", {0, 0}, true);
  // Set before the second Recorder is added, so GetComponent can only find the first one, and the
  // second has no hook of its own.
  bomb.GetComponent<Recorder>()->onEnter = [&bomb](eng::Collider2D&) {
    eng::Destroy(bomb.gameObject());
  };
  bomb.gameObject().AddComponent<Recorder>();  // would write a second line if it were called
  Body("hero", {0.5f, 0});

  // The bomb was enabled first, so its side hears first: its second component and the hero are
  // skipped once it is marked.
  EXPECT_THAT(Frame(), ElementsAre("bomb: enter hero"));
  EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(Contacts, SwitchedOffInACallbackBothSidesHearTheExitNextFrame) {
  eng::BoxCollider2D& zone = Body("zone", {0, 0}, true);
  // Unlike destroying, this turns off only the hero's collider. Its object and Recorder stay
  // active, so the hero still hears the enter of this frame and the exit of the next.
  zone.GetComponent<Recorder>()->onEnter = [](eng::Collider2D& other) { other.SetEnabled(false); };
  Body("hero", {0.5f, 0});

  EXPECT_THAT(Frame(), UnorderedElementsAre("zone: enter hero", "hero: enter zone"));
  EXPECT_THAT(Frame(), UnorderedElementsAre("zone: exit hero", "hero: exit zone"));
  EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(Contacts, ActivatedInACallbackJoinsFromTheNextFrame) {
  // Spans y from 0 to 1, so it overlaps both the zone and the hero once it is active. Contacts are
  // collected before dispatch, so waking it inside a callback adds nothing to the current frame,
  // and both pairs begin in the next.
  eng::BoxCollider2D& hidden = Body("hidden", {0, 0.5f}, true);
  hidden.gameObject().SetActive(false);
  eng::BoxCollider2D& zone = Body("zone", {0, 0}, true);
  zone.GetComponent<Recorder>()->onEnter = [&hidden](eng::Collider2D&) {
    hidden.gameObject().SetActive(true);
  };
  Body("hero", {0.5f, 0});

  EXPECT_THAT(Frame(), UnorderedElementsAre("zone: enter hero", "hero: enter zone"));
  EXPECT_THAT(Frame(), UnorderedElementsAre("zone: enter hidden", "hidden: enter zone",
                                            "hidden: enter hero", "hero: enter hidden"));
}

TEST_F(Contacts, ExitsAreDispatchedBeforeBegins) {
  Body("left", {0, 0}, true);
  Body("right", {4, 0}, true);
  eng::BoxCollider2D& hero = Body("hero", {0, 0});
  Frame();

  // One move ends the contact at x = 0 and begins the one at x = 4 within the same frame. Only the
  // order of the two groups is fixed; within a group either side may come first.
  MoveTo(hero, {4, 0});
  Strings lines = Frame();
  // Has to stop the test on a mismatch, since the slices below would run past the end of a shorter
  // list.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_THAT(Strings(lines.begin(), lines.begin() + 2),
              UnorderedElementsAre("left: exit hero", "hero: exit left"));
  EXPECT_THAT(Strings(lines.begin() + 2, lines.end()),
              UnorderedElementsAre("right: enter hero", "hero: enter right"));
}

TEST_F(Contacts, TurningIntoATriggerMidContactSwitchesTheKindOfContact) {
  eng::BoxCollider2D& wall = Body("wall", {0, 0});
  Body("hero", {0.5f, 0});
  EXPECT_THAT(Frame(), UnorderedElementsAre("wall: hit hero", "hero: hit wall"));

  // Nothing moves here. The solid contact ends silently, so only the trigger enters show;
  // switching back shows the trigger exits as well, followed by new hits.
  wall.isTrigger = true;
  EXPECT_THAT(Frame(), UnorderedElementsAre("wall: enter hero", "hero: enter wall"));
  wall.isTrigger = false;
  EXPECT_THAT(Frame(), UnorderedElementsAre("wall: exit hero", "hero: exit wall", "wall: hit hero",
                                            "hero: hit wall"));
}

TEST_F(Contacts, CollidersOfOneObjectNeverTouchEachOther) {
  eng::BoxCollider2D& body = Body("body", {0, 0});
  // The circle sits on the same object and in the same place as the box, so they overlap, yet no
  // pair is made. The later box touches both: the solid one gives the hits and the trigger gives
  // the enters.
  body.gameObject().AddComponent<eng::CircleCollider2D>().isTrigger = true;
  EXPECT_THAT(Frame(), IsEmpty());

  Body("other", {0.5f, 0});
  EXPECT_THAT(Frame(), UnorderedElementsAre("body: hit other", "other: hit body",
                                            "body: enter other", "other: enter body"));
}

TEST_F(Contacts, DisabledComponentsHearNothing) {
  // Switches off the Recorder, not the collider, so the contact still exists and the hero hears
  // it.
  Body("zone", {0, 0}, true).GetComponent<Recorder>()->SetEnabled(false);
  Body("hero", {0.5f, 0});
  EXPECT_THAT(Frame(), ElementsAre("hero: enter zone"));
}

}  // namespace
