// Toggles on their own and in groups.
#include <nlohmann/json.hpp>

#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using eng::Vector2;
using eng::ui::Toggle;
using eng::ui::ToggleGroup;

// Three tab toggles side by side in a group, the middle one on, each with a check mark and
// bound to the probe on the canvas.
std::string Layout(bool allowSwitchOff) {
  using nlohmann::json;
  // Paths in the refs start at the root object, Canvas: "Tabs/Tab1/Check" reaches one tab's mark,
  // and the empty ref is Canvas itself, which holds the ClickProbe. Renaming an object here means
  // changing the refs with it.
  json tabs = json::array();
  for (int i = 0; i < 3; ++i) {
    std::string name = "Tab" + std::to_string(i);
    json toggle = {{"component", "Toggle"},
                   {"isOn", i == 1},
                   {"group", {{"ref", "Tabs"}, {"component", "ToggleGroup"}}},
                   {"graphic", {{"ref", "Tabs/" + name + "/Check"}, {"component", "Image"}}},
                   {"onValueChanged", {{{"ref", ""}, {"component", "ClickProbe"}, {"method", "OnClick"}}}}};
    // The mark takes no raycasts, so a tap on it lands on the tab's own Image.
    json check = {{"name", "Check"},
                  {"components", {{{"component", "RectTransform"}}, {{"component", "Image"}, {"raycastTarget", false}}}}};
    tabs.push_back({{"name", name},
                    {"components",
                     {{{"component", "RectTransform"}, {"anchoredPosition", {-300 + 300 * i, 0}}, {"sizeDelta", {250, 100}}},
                      {{"component", "Image"}},
                      toggle}},
                    {"children", {check}}});
  }
  json group = {{"name", "Tabs"},
                {"components",
                 {{{"component", "RectTransform"}, {"sizeDelta", {900, 100}}},
                  {{"component", "ToggleGroup"}, {"allowSwitchOff", allowSwitchOff}}}},
                {"children", tabs}};
  json canvas = {{"name", "Canvas"},
                 {"components", {{{"component", "Canvas"}}, {{"component", "CanvasScaler"}}, {{"component", "ClickProbe"}}}},
                 {"children", {group}}};
  return canvas.dump();
}

// Screen pixels, where one canvas unit is half a pixel: tabs 300 units apart stand 150 pixels
// apart, at x = 120, 270 and 420, on the middle row of the 960-pixel screen.
Vector2 TabCentre(int i) { return {270.0f - 150 + 150.0f * static_cast<float>(i), 480}; }

class ToggleTest : public UiFixture {
 protected:
  void Build(bool allowSwitchOff) {
    ASSERT_NE(Load(Layout(allowSwitchOff)), nullptr);
    for (int i = 0; i < 3; ++i) tabs[i] = scene.Find("Canvas/Tabs/Tab" + std::to_string(i))->GetComponent<Toggle>();
    probe = scene.Find("Canvas")->GetComponent<ClickProbe>();
    Frame();
  }
  std::vector<bool> States() const { return {tabs[0]->isOn, tabs[1]->isOn, tabs[2]->isOn}; }
  // Reads whether each tab's graphic is enabled; comparing this with States() shows that the marks
  // follow the toggles.
  std::vector<bool> Checks() const {
    std::vector<bool> out;
    for (Toggle* t : tabs) out.push_back(t->graphic->enabled());
    return out;
  }

  Toggle* tabs[3] = {};
  ClickProbe* probe = nullptr;
};

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
  Build(false);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Checks(), States());
  std::vector<bool> heard;
  // Only tab 1 reports to this listener, while the probe hears all three tabs through the layout's
  // onValueChanged.
  tabs[1]->AddListener(*probe, [&](bool on) { heard.push_back(on); });

  Tap(TabCentre(2));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Checks(), States());
  EXPECT_EQ(probe->clicks, 2);  // the one that went off, then the one that came on
  EXPECT_EQ(heard, (std::vector<bool>{false}));

  Tap(TabCentre(2));  // the last one on stays on, and nothing is told
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(probe->clicks, 2);
}

// The four calls are tab 1 off by the tap, tab 0 on, then tab 0 off and tab 2 on from the last
// SetIsOn. A change made in code therefore notifies and obeys the group just as a tap does.
TEST_F(ToggleTest, AGroupThatAllowsSwitchingOffCanBeEmpty) {
  Build(true);
  Tap(TabCentre(1));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Checks(), States());
  tabs[0]->SetIsOn(true);
  tabs[2]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(probe->clicks, 4);
}

TEST_F(ToggleTest, AToggleThatLeftItsGroupIsOnItsOwn) {
  Build(false);
  // Cleared by writing the field, with no call to tell the group; the taps below show that
  // membership follows it.
  tabs[0]->group = nullptr;
  Tap(TabCentre(0));
  EXPECT_EQ(States(), (std::vector<bool>{true, true, false}));
  Tap(TabCentre(2));  // the group turns its own others off, not the one that left
  EXPECT_EQ(States(), (std::vector<bool>{true, false, true}));
  // Tab 0 starts on, so three taps take it off, on and off again. An even number would end where
  // it began and prove nothing.
  Tap(TabCentre(0));
  Tap(TabCentre(0));
  Tap(TabCentre(0));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Checks(), States());
  // One call for tab 0 coming on, two for the switch from tab 1 to tab 2, and three for the last
  // taps.
  EXPECT_EQ(probe->clicks, 6);
}

}  // namespace
}  // namespace ui_test
