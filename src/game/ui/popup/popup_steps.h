#pragma once
// Steps both result popups share.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace eng

namespace game {

class Home;
class GamePlay;
class ListLevel;

// The level that just ended glides up and shrinks into the frame in the popup's upper half, and
// stays there until it is replaced or destroyed.
inline constexpr eng::Vector3 kFinishedLevelPosition{0, 1.5f, 0};  // world units
inline constexpr float kFinishedLevelMoveSeconds = 0.5f;
inline constexpr float kFinishedLevelScale = 0.625f;
inline constexpr float kFinishedLevelScaleSeconds = 0.8f;

// Moves and shrinks the first child of `levelPlay`, the level object; nothing without one. Fits
// `frame` (anchored in a full-screen parent) around what the player saw of it: the view's width
// and, where the level holder shrinks levels on tall screens, the level's own height. What lies
// outside the frame is covered by the popup.
void ShowFinishedLevel(const eng::Handle<eng::GameObject>& levelPlay,
                       const eng::Handle<eng::ui::RectTransform>& frame);
// Restarts each button's "Display" animation.
void DisplayButtons(const std::vector<eng::Handle<eng::Transform>>& buttons);
// Shrinks each button to nothing, ready for the next "Display".
void HideButtons(const std::vector<eng::Handle<eng::Transform>>& buttons);
// One of `lines`, drawn uniformly from the shared generator; an empty list is an authoring slip,
// logged, and the text stays.
void ShowRandomLine(const eng::Handle<eng::ui::Text>& text, const std::vector<std::string>& lines,
                    const char* popupName);
// Asks the rating controller, `seconds` later on its own component, whether to prompt.
void CheckRateLater(float seconds);
// The screens linked from the UI controller; null while one is not.
GamePlay* LinkedGamePlay();
Home* LinkedHome();
ListLevel* LinkedListLevel();

}  // namespace game
