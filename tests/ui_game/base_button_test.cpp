// The press every button plays: a swell to percentScale and back, one click sound, and taps
// during it ignored.
#include "engine/content/template.h"
#include "game/ui/base_button.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

class PressProbe final : public eng::Component {
 public:
  int done = 0;
  void OnPressDone() { ++done; }
  static void Describe(eng::Fields<PressProbe>& f) { f.Method("OnPressDone", &PressProbe::OnPressDone); }
};

// The scale is uneven and not 1, so the tests can tell a press that multiplies the object's own
// scale and restores it from one that assumes {1, 1, 1}.
constexpr const char* kButton = R"({
  "name": "Pressable",
  "transform": {"localScale": [2, 3, 1]},
  "components": [
    {"component": "RectTransform", "sizeDelta": [200, 200]},
    {"component": "Image"},
    {"component": "Button", "onClick": [{"ref": "", "component": "BaseButton", "method": "ButtonClick"}]},
    {"component": "BaseButton", "completedAnimCallback": [{"ref": "", "component": "PressProbe", "method": "OnPressDone"}]},
    {"component": "PressProbe"}
  ]
})";

class ButtonPress : public GameScene {
 protected:
  void SetUp() override {
    // Registered before the template is instantiated, since the template names PressProbe and its
    // method by string.
    eng::ComponentRegistry::Global().Add<PressProbe>();
    LaunchReturning();
    std::shared_ptr<eng::Template> tmpl = eng::Template::Parse(kButton, "Pressable.json");
    ASSERT_TRUE(tmpl);
    eng::GameObject* go = eng::Instantiate(*tmpl, &Object("Home").transform());
    ASSERT_NE(go, nullptr);
    button = go->GetComponent<game::BaseButton>();
    probe = go->GetComponent<PressProbe>();
    Tick();
  }
  eng::Vector3 Scale() const { return button->transform().localScale(); }

  game::BaseButton* button = nullptr;
  PressProbe* probe = nullptr;
};

// Halfway through the 0.1 s press the scale peaks at 105 percent: 2 becomes 2.1 and 3 becomes
// 3.15. The click made at that point is still delivered, so Click returns true, but it neither
// restarts the press nor adds a second completion: done is 1 once the full tenth has passed.
TEST_F(ButtonPress, FiveClicksWithinTheTenthOfASecondPlayOnePress) {
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Click("Home/Pressable"));
  EXPECT_TRUE(button->isAnimRun);
  EXPECT_EQ(Playing(sound().mainButton), 1);
  Step(0.05f);
  EXPECT_TRUE(Click("Home/Pressable"));
  EXPECT_NEAR(Scale().x, 2.1f, 1e-5f);
  EXPECT_NEAR(Scale().y, 3.15f, 1e-5f);
  EXPECT_EQ(Scale().z, 0) << "pressed flat";
  EXPECT_EQ(probe->done, 0);
  Step(0.05f);
  EXPECT_EQ(Scale(), (eng::Vector3{2, 3, 1}));
  EXPECT_FALSE(button->isAnimRun);
  EXPECT_EQ(probe->done, 1);

  ASSERT_TRUE(Click("Home/Pressable"));
  EXPECT_TRUE(button->isAnimRun) << "a click after the press presses again";
}

// ButtonClick is called directly, without a pointer. A percentScale below 100 shrinks the button
// instead, 2 × 0.9 = 1.8 at the halfway point, and the completion callback still runs when the
// sound is off.
TEST_F(ButtonPress, ASilentButtonPressesWithoutTheClickSound) {
  button->isSound = false;
  button->percentScale = 90;
  button->ButtonClick();
  Step(0.05f);
  EXPECT_NEAR(Scale().x, 1.8f, 1e-5f);
  EXPECT_EQ(Playing(sound().mainButton), 0);
  Step(0.05f);
  EXPECT_EQ(probe->done, 1);
}

}  // namespace
}  // namespace ui_game_test
