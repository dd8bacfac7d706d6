/*
 * Draws a level author's aids over the level in play: collider outlines and names, the reach
 * around the hand, dots on links coloured by whether they are in reach, and the aim ray. Work is
 * split in two. LateUpdate places the names as UI texts on a canvas made in Awake, while
 * DrawOverlay, registered with the render system from OnEnable to OnDisable, draws the lines and
 * dots. Both ask the game controller for the current level each time and keep no pointer to it, so
 * a replaced level is picked up without a reset.
 */
#include "game/ui/author_overlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/charactor/charactor.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/level/level.h"
#include "game/core/link/link.h"

namespace game {
namespace {

// One step of the reach circle is 360 / 72 = 5 degrees.
constexpr int kReachSegments = 72;

const Level* LevelInPlay() {
  const GameController* gc = GameController::instance.Get();
  return gc ? gc->currentLevel.Get() : nullptr;
}

// Where the aim starts: the character's shoulder.
std::optional<eng::Vector2> HandOf(const Level& level) {
  const Charactor* ch = level.charactor.Get();
  if (!ch || !ch->handPos) return std::nullopt;
  return ch->handPos->position().xy();
}

eng::Color ColliderColor(const eng::Collider2D& collider) {
  const Link* link = collider.gameObject().GetComponent<Link>();
  if (!link) return AuthorOverlay::kOtherColor;
  // Only a link that loses and does not also win gets the lose colour; with both flags set, or
  // neither, it is drawn as an ordinary link.
  return link->isLose && !link->isWin ? AuthorOverlay::kLoseColor : AuthorOverlay::kLinkColor;
}

// The point of `box` nearest to `p`.
eng::Vector2 Nearest(const eng::Bounds2D& box, eng::Vector2 p) {
  // A point inside the box comes back unchanged, at distance 0. For a box from (2, 0) to (4, 1),
  // the point (0, 3) gives (2, 1).
  return {std::clamp(p.x, box.min.x, box.max.x), std::clamp(p.y, box.min.y, box.max.y)};
}

// Thin lines and dots in screen pixels, through the main camera.
class Pen {
 public:
  Pen(eng::DrawContext& screen, const eng::Camera& camera) : m_screen(screen), m_camera(camera) {}

  eng::Vector2 ToScreen(eng::Vector2 world) const { return m_camera.WorldToScreenPoint({world.x, world.y, 0}).xy(); }

  // A dark edge under the colour, so a line reads on the pale sky and the dark ground alike.
  void Segment(eng::Vector2 worldA, eng::Vector2 worldB, eng::Color color) {
    const eng::Vector2 a = ToScreen(worldA), b = ToScreen(worldB);
    // The edge goes first and is twice as wide, so half a line width of it shows on each side of
    // the colour.
    Strip(a, b, AuthorOverlay::kLineWidth * 2, AuthorOverlay::kEdgeColor);
    Strip(a, b, AuthorOverlay::kLineWidth, color);
  }
  void Polyline(const std::vector<eng::Vector2>& points, bool closed, eng::Color color) {
    for (size_t i = 1; i < points.size(); ++i) Segment(points[i - 1], points[i], color);
    // With two points, the closing segment would only retrace the first one.
    if (closed && points.size() > 2) Segment(points.back(), points.front(), color);
  }
  void Circle(eng::Vector2 centre, float radius, eng::Color color) {
    std::vector<eng::Vector2> points;
    for (int i = 0; i < kReachSegments; ++i) {
      const float a = 2 * eng::math::kPi * static_cast<float>(i) / kReachSegments;
      points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    Polyline(points, true, color);
  }
  void Dot(eng::Vector2 world, eng::Color color) {
    // The larger dark disc goes first and leaves a rim one line width wide.
    m_screen.FillCircle(ToScreen(world), AuthorOverlay::kDotRadius + AuthorOverlay::kLineWidth, AuthorOverlay::kEdgeColor);
    m_screen.FillCircle(ToScreen(world), AuthorOverlay::kDotRadius, color);
  }

 private:
  void Strip(eng::Vector2 a, eng::Vector2 b, float width, eng::Color color) {
    const eng::Vector2 d = b - a;
    const float length = std::hypot(d.x, d.y);
    // Coinciding ends have no direction, and the normal below would divide by zero.
    if (length <= 0) return;
    // Half the width, at right angles to the line: for d = (10, 0) and width 2 this is (0, 1), so
    // the strip reaches 1 pixel to either side.
    const eng::Vector2 n{-d.y / length * width / 2, d.x / length * width / 2};
    const std::array<eng::Vertex, 4> quad{{{a + n, {}, color}, {a - n, {}, color}, {b - n, {}, color}, {b + n, {}, color}}};
    // Two triangles sharing the diagonal from a + n to b - n.
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    m_screen.DrawGeometry(nullptr, quad, kIndices);
  }

  eng::DrawContext& m_screen;
  const eng::Camera& m_camera;
};

void DrawAimRay(Pen& pen, const Level& level, eng::Vector2 hand) {
  const GameController* gc = GameController::instance.Get();
  const eng::LineRenderer* aim = gc ? gc->aimLine.Get() : nullptr;
  // Point 1 is read below, so the line needs at least two points; a hidden aim line draws no ray.
  if (!aim || !aim->gameObject().activeInHierarchy() || aim->positionCount() < 2) return;
  const eng::Vector2 end = aim->GetPosition(1).xy();
  const eng::Vector2 d = end - hand;
  const float length = std::hypot(d.x, d.y);
  if (length <= 0) return;
  // Stretches the aim to the full reach: an end 3 right and 4 up is 5 away, so with maxDistance 10
  // the ray ends 6 right and 8 up of the hand.
  pen.Segment(hand, hand + d * (level.maxDistance / length), AuthorOverlay::kOtherColor);
  pen.Dot(end, AuthorOverlay::kOtherColor);  // where the aim line stops: the first thing met
}

}  // namespace

void AuthorOverlay::Awake() {
  eng::GameObject& canvas = gameObject().scene().CreateGameObject("AuthorLabels");
  canvas.transform().SetParent(&transform(), false);
  canvas.AddComponent<eng::ui::Canvas>().sortingOrder = kCanvasOrder;
  canvas.AddComponent<eng::ui::CanvasScaler>();
  // LabelAt dereferences this without a test; PlaceLabels checks for the canvas before calling it.
  m_canvas = &canvas;
}

// Pairs with OnDisable, so the overlay is registered only while enabled.
void AuthorOverlay::OnEnable() { gameObject().scene().Service<eng::RenderSystem>().AddOverlay(*this); }

void AuthorOverlay::OnDisable() { gameObject().scene().Service<eng::RenderSystem>().RemoveOverlay(*this); }

std::vector<std::string> AuthorOverlay::Labels() const {
  std::vector<std::string> texts;
  // Only the first m_shown slots belong to the last placement; later ones are hidden labels with
  // old text.
  for (size_t i = 0; i < m_shown; ++i)
    if (const eng::ui::Text* label = m_labels[i].Get()) texts.push_back(label->text);
  return texts;
}

void AuthorOverlay::LateUpdate() { PlaceLabels(LevelInPlay()); }

eng::ui::Text& AuthorOverlay::LabelAt(size_t index) {
  // Labels are pooled by index. A slot whose label has been deleted falls through and is filled
  // with a new one.
  if (index < m_labels.size() && m_labels[index]) return *m_labels[index];
  eng::GameObject& go = gameObject().scene().CreateGameObject("Label");
  go.transform().SetParent(&m_canvas->transform(), false);
  auto& rect = go.AddComponent<eng::ui::RectTransform>();
  // Anchored to the canvas corner with the pivot at the middle of the lower edge, so the text
  // stands centred on top of the position PlaceLabels sets.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({480, kLabelSize * 1.5f});
  auto& text = go.AddComponent<eng::ui::Text>();
  text.fontSize = kLabelSize;
  text.color = {1, 1, 1, 1};
  text.outlineWidth = 3;
  text.alignment = eng::ui::TextAnchor::LowerCenter;
  // Keeps the labels from catching pointer input meant for what lies beneath.
  text.raycastTarget = false;
  if (index >= m_labels.size()) m_labels.resize(index + 1);
  m_labels[index] = &text;
  return text;
}

void AuthorOverlay::PlaceLabels(const Level* level) {
  const eng::Camera* camera = eng::Camera::main();
  const eng::ui::Canvas* canvas = m_canvas ? m_canvas->GetComponent<eng::ui::Canvas>() : nullptr;
  // Stays 0 when the level, camera or canvas is missing, so the loop at the end hides every label.
  size_t shown = 0;
  if (level && camera && canvas) {
    std::set<const eng::GameObject*> named;
    for (const eng::Collider2D* collider : level->gameObject().GetComponentsInChildren<eng::Collider2D>()) {
      const eng::GameObject& object = collider->gameObject();
      // An object with several colliders turns up once for each, but gets one label.
      if (!named.insert(&object).second) continue;
      eng::Bounds2D box = collider->bounds();
      for (const eng::Collider2D* other : object.GetComponents<eng::Collider2D>()) {
        const eng::Bounds2D b = other->bounds();
        // Grows the box over all the object's colliders: with tops at 2 and 3, the label stands at
        // 3.
        box = {{std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y)}, {std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y)}};
      }
      const eng::Vector2 top = camera->WorldToScreenPoint({box.center().x, box.max.y, 0}).xy();
      eng::ui::Text& label = LabelAt(shown++);
      label.text = object.name();
      // A reused label may have been hidden by an earlier placement.
      label.gameObject().SetActive(true);
      // Turns screen pixels into canvas units: at scale factor 2, pixel (400, 200) becomes (200,
      // 100).
      label.gameObject().GetComponent<eng::ui::RectTransform>()->SetAnchoredPosition(top * (1 / canvas->scaleFactor()));
    }
  }
  // Surplus labels are hidden, not deleted, so that a later placement can reuse them.
  for (size_t i = shown; i < m_labels.size(); ++i)
    if (eng::ui::Text* label = m_labels[i].Get()) label->gameObject().SetActive(false);
  m_shown = shown;
}

void AuthorOverlay::DrawOverlay(eng::DrawContext& screen) {
  const Level* level = LevelInPlay();
  const eng::Camera* camera = eng::Camera::main();
  if (!level || !camera) return;
  Pen pen(screen, *camera);
  for (const eng::Collider2D* collider : level->gameObject().GetComponentsInChildren<eng::Collider2D>())
    for (const eng::Collider2D::Outline& outline : collider->WorldOutlines())
      pen.Polyline(outline.points, outline.closed, ColliderColor(*collider));
  const std::optional<eng::Vector2> hand = HandOf(*level);
  // Reach, dots and ray all start from the hand; without one, only the outlines are drawn.
  if (!hand) return;
  pen.Circle(*hand, level->maxDistance, kReachColor);
  for (const Link* link : level->gameObject().GetComponentsInChildren<Link>()) {
    const eng::Collider2D* collider = link->gameObject().GetComponent<eng::Collider2D>();
    if (!collider) continue;
    const eng::Bounds2D box = collider->bounds();
    // Measures to the nearest point of the bounding box, not to its centre. With a reach of 5 and
    // a box 4 to 8 to the right at hand height, the link counts as in reach although its dot is 6
    // away.
    const eng::Vector2 near = Nearest(box, *hand) - *hand;
    const bool inReach = std::hypot(near.x, near.y) <= level->maxDistance;
    pen.Dot(box.center(), inReach ? kInReachColor : kOutOfReachColor);
  }
  DrawAimRay(pen, *level, *hand);
}

}  // namespace game
