#pragma once
// A target the grappling hand can catch, on an object of the layer "Link". On arrival its
// settings decide the pose, what shows and hides, whether the character rides along, and
// whether the level is won or lost.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/link/change_direction.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace game {

class Charactor;
class Level;

class Link final : public eng::Component {
 public:
  eng::Handle<Charactor> charactor;   // the pose figure copied to the character on arrival
  eng::Handle<Charactor> charactor2;  // a follow-up pose after the first one's animation
  ChangeDirection changeDirection = ChangeDirection::X;
  bool fitOffsetPos = false;
  bool flipCharactor = true;
  bool flipCharactorWhenFly = false;
  bool flipCharactorFlyToTarget = false;
  bool copyScale = false;
  bool disableWhenLink = false;
  bool charactorChildWhenLink = false;
  bool isWin = false;
  bool isLose = false;  // ignored when isWin is also set
  float delayWin = 1;   // seconds from arrival
  float delayLose = 1;
  float delayShow = 0.3f;  // exactly 0.1 becomes 0 on arrival
  float delayOff = 0.3f;
  std::vector<eng::Handle<eng::GameObject>> offLoses;
  std::vector<eng::Handle<eng::GameObject>> showLoses;
  std::vector<eng::Handle<eng::GameObject>> objShows;
  std::vector<eng::Handle<eng::GameObject>> objOffs;
  std::vector<eng::Handle<eng::GameObject>> talkObjsShow;
  std::vector<eng::Handle<eng::GameObject>> showOnFlys;
  std::vector<eng::Handle<eng::GameObject>> hideOnFlys;
  // The HighlightObject that lights up in the target's place; any component of that object
  // serves, since only its scene object is sent with "On_Highlight".
  eng::Handle<eng::Component> highlightObject;

  // The character has arrived at `pos` (depth 0).
  void LinkObj(Level& lv, eng::Vector3 pos);
  // A shot fired from this target missed.
  void ShowLose();

  static void Describe(eng::Fields<Link>& f);
};

}  // namespace game
