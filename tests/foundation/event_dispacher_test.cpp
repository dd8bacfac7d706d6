/*
 * Exercises the event bus, which maps an event name to a list of callbacks, with a separate table
 * for each argument list. A Callback pairs an owner with an operation and compares by both, so a
 * listener can be removed with a callback built afresh. The test listeners write to the shared
 * g_calls, and the tests compare that record with the order of calls they expect. The tables
 * outlive a test while its listeners do not, hence the names made by Name() and the removals at
 * the end of the one test that uses a real event name.
 */
#include "game/foundation/event_dispacher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/foundation/event_name.h"

namespace {

using game::Callback;
using game::EventDispacher;

// Shared by the listeners and the free functions, which have no object to keep a record in. It has
// no lock, so the threaded test dispatches only after its threads are joined.
std::vector<std::string> g_calls;

// Records its calls as "<label>" or "<label>(<argument>)".
class Listener : public eng::Component {
 public:
  std::string label;
  void OnEvent() { g_calls.push_back(label); }
  void OnOther() { g_calls.push_back(label + ".other"); }
  void OnObject(eng::GameObject* object) { g_calls.push_back(label + "(" + object->name() + ")"); }
  void OnPair(std::string text, int number) {
    g_calls.push_back(label + "(" + text + "," + std::to_string(number) + ")");
  }
};

void FreeFunction() { g_calls.push_back("free"); }
void OtherFreeFunction() { g_calls.push_back("other free"); }

class EventBus : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }

  Listener& Make(const std::string& label) {
    Listener& l = scene.CreateGameObject(label).AddComponent<Listener>();
    l.label = label;
    return l;
  }
  // The tables live for the whole process: each test sends its own event names.
  static std::string Name(const std::string& suffix) {
    // In the test UnknownNamesAreIgnoredSilently, for instance, "nobody" becomes
    // "UnknownNamesAreIgnoredSilently.nobody".
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." + suffix;
  }
  // Builds a new callback every time; RemoveListener finds the registered one by equality, not by
  // identity.
  static Callback<> On(Listener& l) { return Callback<>::Bind(&l, &Listener::OnEvent); }

  eng::Scene scene;
};

TEST(Callback, EqualExactlyWhenOwnerAndOperationAreEqual) {
  eng::Scene scene;
  Listener& a = scene.CreateGameObject("a").AddComponent<Listener>();
  Listener& b = scene.CreateGameObject("b").AddComponent<Listener>();
  struct Case {
    const char* what;
    Callback<> left, right;
    bool equal;
  };
  const Case cases[] = {
      {"same owner, same method", Callback<>::Bind(&a, &Listener::OnEvent), Callback<>::Bind(&a, &Listener::OnEvent), true},
      {"same owner, other method", Callback<>::Bind(&a, &Listener::OnEvent), Callback<>::Bind(&a, &Listener::OnOther), false},
      {"other owner, same method", Callback<>::Bind(&a, &Listener::OnEvent), Callback<>::Bind(&b, &Listener::OnEvent), false},
      {"same free function", Callback<>::Bind(&FreeFunction), Callback<>::Bind(&FreeFunction), true},
      {"other free function", Callback<>::Bind(&FreeFunction), Callback<>::Bind(&OtherFreeFunction), false},
      {"member and free function", Callback<>::Bind(&a, &Listener::OnEvent), Callback<>::Bind(&FreeFunction), false},
  };
  for (const Case& c : cases) {
    // Compared both ways round, since a method on one side and a free function on the other could
    // make the result depend on the order.
    EXPECT_EQ(c.left == c.right, c.equal) << c.what;
    EXPECT_EQ(c.right == c.left, c.equal) << c.what;
  }
}

TEST(Callback, BindsAMethodInheritedFromABaseClass) {
  // Bind gets a Derived pointer with a method of Listener, so the owner has to be converted to the
  // base.
  struct Derived : Listener {};
  eng::Scene scene;
  Derived& s = scene.CreateGameObject("s").AddComponent<Derived>();
  s.label = "s";
  g_calls.clear();
  Callback<> cb = Callback<>::Bind(&s, &Listener::OnEvent);
  cb();
  EXPECT_EQ(g_calls, std::vector<std::string>{"s"});
  // The static type of the owner pointer does not count: bound through the base it is the same
  // callback, so code that knows only the base could remove it.
  EXPECT_TRUE(cb == Callback<>::Bind(static_cast<Listener*>(&s), &Listener::OnEvent));
}

TEST_F(EventBus, UnknownNamesAreIgnoredSilently) {
  Listener& a = Make("a");
  eng::LogCapture log;
  EventDispacher<>::Dispatch(Name("nobody"));
  EventDispacher<eng::GameObject*>::Dispatch(Name("nobody"), &a.gameObject());
  EventDispacher<std::string, int>::Dispatch(Name("nobody"), "x", 1);
  // Removing from a name without a list is as silent as dispatching to it.
  EventDispacher<>::RemoveListener(Name("nobody"), On(a));
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventBus, RemovingAHandlerThatIsNotRegisteredLeavesTheListAsItWas) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  EventDispacher<>::AddListener(Name("e"), On(a));
  EventDispacher<>::AddListener(Name("e"), On(b));
  // Three ways to miss: the right owner with another method, an owner that was never added, and a
  // name that has no list.
  EventDispacher<>::RemoveListener(Name("e"), Callback<>::Bind(&a, &Listener::OnOther));
  EventDispacher<>::RemoveListener(Name("e"), On(Make("c")));
  EventDispacher<>::RemoveListener(Name("other"), On(a));
  EventDispacher<>::Dispatch(Name("e"));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventBus, RemovingTheOnlyHandlerEndsTheEventAndAddingAgainRestoresIt) {
  Listener& a = Make("a");
  EventDispacher<>::AddListener(Name("e"), On(a));
  EventDispacher<>::RemoveListener(Name("e"), On(a));
  EventDispacher<>::Dispatch(Name("e"));
  EXPECT_TRUE(g_calls.empty());

  EventDispacher<>::AddListener(Name("e"), On(a));
  EventDispacher<>::Dispatch(Name("e"));
  EXPECT_EQ(g_calls, std::vector<std::string>{"a"});
}

TEST_F(EventBus, DuplicatesAreCalledEachTimeAndRemoveTakesTheLatest) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  EventDispacher<>::AddListener(Name("e"), On(a));
  EventDispacher<>::AddListener(Name("e"), On(b));
  EventDispacher<>::AddListener(Name("e"), On(a));
  EventDispacher<>::Dispatch(Name("e"));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "a"}));

  g_calls.clear();
  // The list is a, b, a. Taking the last match leaves a, b; taking the first would leave b, a, so
  // the order tells the two apart.
  EventDispacher<>::RemoveListener(Name("e"), On(a));
  EventDispacher<>::Dispatch(Name("e"));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"})) << "the later registration goes first";
}

TEST_F(EventBus, EachArgumentListHasItsOwnTable) {
  Listener& plain = Make("plain");
  Listener& object = Make("object");
  Listener& pair = Make("pair");
  // One name in three tables: a dispatch reaches just the table whose argument types match its own
  // template arguments.
  const std::string highlight(game::EventName::On_Highlight);
  auto onObject = Callback<eng::GameObject*>::Bind(&object, &Listener::OnObject);
  auto onPair = Callback<std::string, int>::Bind(&pair, &Listener::OnPair);
  EventDispacher<>::AddListener(highlight, On(plain));
  EventDispacher<eng::GameObject*>::AddListener(highlight, onObject);
  EventDispacher<eng::GameObject*>::AddListener(highlight, onObject);
  EventDispacher<std::string, int>::AddListener(highlight, onPair);

  EventDispacher<eng::GameObject*>::Dispatch(highlight, &Make("target").gameObject());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"object(target)", "object(target)"}));
  g_calls.clear();
  EventDispacher<std::string, int>::Dispatch(highlight, "x", 7);
  EXPECT_EQ(g_calls, std::vector<std::string>{"pair(x,7)"});
  g_calls.clear();
  EventDispacher<>::Dispatch(highlight);
  EXPECT_EQ(g_calls, std::vector<std::string>{"plain"});

  // This name is not private to the test, so its entries must not stay in the tables. onObject was
  // added twice and each removal takes one entry, hence two calls.
  EventDispacher<>::RemoveListener(highlight, On(plain));
  EventDispacher<eng::GameObject*>::RemoveListener(highlight, onObject);
  EventDispacher<eng::GameObject*>::RemoveListener(highlight, onObject);
  EventDispacher<std::string, int>::RemoveListener(highlight, onPair);
}

TEST_F(EventBus, ChangesMadeDuringADispatchTakeEffectFromTheNext) {
  // first removes itself and second, and adds late; all of this waits for the next dispatch.
  struct Changer : Listener {
    std::string event;
    Listener* second = nullptr;
    Listener* late = nullptr;
    // The running dispatch works through the list as it stood at its start: second is still called
    // though already removed, and late is not.
    void Run() {
      g_calls.push_back("first");
      EventDispacher<>::RemoveListener(event, Callback<>::Bind(this, &Changer::Run));
      EventDispacher<>::RemoveListener(event, Callback<>::Bind(second, &Listener::OnEvent));
      EventDispacher<>::AddListener(event, Callback<>::Bind(late, &Listener::OnEvent));
    }
  };
  Changer& first = scene.CreateGameObject("first").AddComponent<Changer>();
  first.event = Name("e");
  first.second = &Make("second");
  first.late = &Make("late");
  EventDispacher<>::AddListener(Name("e"), Callback<>::Bind(&first, &Changer::Run));
  EventDispacher<>::AddListener(Name("e"), On(*first.second));

  EventDispacher<>::Dispatch(Name("e"));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second"}));
  g_calls.clear();
  EventDispacher<>::Dispatch(Name("e"));
  EXPECT_EQ(g_calls, std::vector<std::string>{"late"});
}

TEST_F(EventBus, ListenersWhoseOwnerIsDestroyedAreSkipped) {
  struct Case {
    const char* what;
    void (*destroy)(eng::Scene&, Listener&);
  };
  // Three stages in the end of an owner: marked itself, marked through its object, and already
  // deleted. In the last the Listener no longer exists, so the skip cannot rest on reading it.
  const Case cases[] = {
      {"component marked", [](eng::Scene& s, Listener& l) { s.Destroy(l); }},
      {"its object marked", [](eng::Scene& s, Listener& l) { s.Destroy(l.gameObject()); }},
      {"deleted by the flush",
       [](eng::Scene& s, Listener& l) {
         s.Destroy(l.gameObject());
         s.FlushDestroyed();
       }},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    // A name for each row, so that entries left by the rows before do not add to this one's calls.
    const std::string event = Name(c.what);
    Listener& gone = Make("gone");
    EventDispacher<>::AddListener(event, On(Make("before")));
    EventDispacher<>::AddListener(event, On(gone));
    EventDispacher<>::AddListener(event, On(Make("after")));
    c.destroy(scene, gone);
    EventDispacher<>::Dispatch(event);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"before", "after"})) << c.what;
  }
}

TEST_F(EventBus, AFailingListenerEndsTheDispatchAndReachesTheCaller) {
  struct Thrower : eng::Component {
    void Fail() { throw std::runtime_error("listener failed"); }
  };
  Thrower& thrower = scene.CreateGameObject("thrower").AddComponent<Thrower>();
  EventDispacher<>::AddListener(Name("e"), On(Make("a")));
  EventDispacher<>::AddListener(Name("e"), Callback<>::Bind(&thrower, &Thrower::Fail));
  EventDispacher<>::AddListener(Name("e"), On(Make("c")));

  // The dispatcher does not swallow the exception: a has run, the exception leaves Dispatch, and c
  // is not reached.
  EXPECT_THROW(EventDispacher<>::Dispatch(Name("e")), std::runtime_error);
  EXPECT_EQ(g_calls, std::vector<std::string>{"a"});

  // Nothing was left locked or half changed.
  EventDispacher<>::RemoveListener(Name("e"), Callback<>::Bind(&thrower, &Thrower::Fail));
  g_calls.clear();
  // c runs now, so the failed dispatch had dropped nothing from the list.
  EventDispacher<>::Dispatch(Name("e"));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(EventBus, RegistrationsFromManyThreadsAreAllKept) {
  constexpr int kThreads = 8;
  constexpr int kEach = 200;
  const std::string event = Name("e");
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      // A thread removes only half as many entries as it added itself, so every removal finds one
      // however the threads interleave. A free function has no owner, so no scene object is
      // touched from the threads.
      for (int i = 0; i < kEach; ++i) EventDispacher<>::AddListener(event, Callback<>::Bind(&FreeFunction));
      for (int i = 0; i < kEach / 2; ++i) EventDispacher<>::RemoveListener(event, Callback<>::Bind(&FreeFunction));
    });
  for (std::thread& t : threads) t.join();
  EventDispacher<>::Dispatch(event);
  // 1600 added less 800 removed leaves 800 calls; a lost update would change the number.
  EXPECT_EQ(g_calls.size(), static_cast<size_t>(kThreads * kEach / 2));
}

}  // namespace
