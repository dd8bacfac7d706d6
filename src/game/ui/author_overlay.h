#pragma once
// The level author's overlay (F3): over the level in play, every collider's outline (link
// targets gold, losing targets red, the rest white), the reach circle around the hand, a dot on
// each link target (green when the reach touches its collider, grey when it does not), the aim
// ray along the current aim out to the full reach, and the name of every object that has a
// collider. It reads the level and changes nothing in it. Lines are drawn over the screens, in
// screen pixels; the names are labels on a canvas of its own, above the game's.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"

namespace eng {
class GameObject;
namespace ui {
class Text;
}
}  // namespace eng

namespace game {

class Level;

class AuthorOverlay final : public eng::Component, public eng::ScreenOverlay {
 public:
  static constexpr float kLineWidth = 3;    // screen pixels, over a dark edge as wide again
  static constexpr float kDotRadius = 7;    // screen pixels
  static constexpr float kLabelSize = 26;   // reference pixels (1080 × 1920)
  static constexpr int kCanvasOrder = 1000;  // above every screen and popup
  static constexpr eng::Color kLinkColor{1.0f, 0.718f, 0.012f, 1};      // #FFB703
  static constexpr eng::Color kLoseColor{0.902f, 0.224f, 0.275f, 1};    // #E63946
  static constexpr eng::Color kOtherColor{1, 1, 1, 0.9f};
  static constexpr eng::Color kReachColor{0.306f, 0.659f, 0.871f, 1};    // #4EA8DE
  static constexpr eng::Color kEdgeColor{0.169f, 0.176f, 0.259f, 0.8f};  // #2B2D42
  static constexpr eng::Color kInReachColor{0.322f, 0.718f, 0.533f, 1};   // #52B788
  static constexpr eng::Color kOutOfReachColor{0.55f, 0.6f, 0.68f, 1};

  // The texts of the labels shown now, in the order of the level's objects.
  std::vector<std::string> Labels() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void DrawOverlay(eng::DrawContext& screen) override;

  static void Describe(eng::Fields<AuthorOverlay>&) {}

 private:
  // One label per object of the level with a collider, over the top of its colliders.
  void PlaceLabels(const Level* level);
  eng::ui::Text& LabelAt(size_t index);

  eng::Handle<eng::GameObject> m_canvas;
  std::vector<eng::Handle<eng::ui::Text>> m_labels;
  size_t m_shown = 0;
};

}  // namespace game
