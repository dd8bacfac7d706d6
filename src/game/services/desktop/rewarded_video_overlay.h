#pragma once
// The desktop's rewarded video: a full-screen panel over the game with a countdown. Watching to
// the end earns the reward ("REWARD EARNED!" for a moment, then it closes by itself); the close
// button ends it at any time, and before the end it earns nothing. The dim layer catches every
// press, so the level underneath cannot be played meanwhile.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace eng

namespace game {

class RewardedVideoOverlay final : public eng::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/UI/RewardedVideo";

  struct Play {
    std::string title;
    float closeEarlyAfter = -1;  // >= 0: the viewer closes it after so many seconds (scripted)
    std::function<void()> rewarded;            // the countdown reached zero
    std::function<void(bool rewarded)> closed;  // once, when it goes away
  };

  eng::Handle<eng::ui::Text> titleText;
  eng::Handle<eng::ui::Text> countdownText;
  eng::Handle<eng::GameObject> countdown;     // shown while counting
  eng::Handle<eng::GameObject> rewardEarned;  // shown from the end of the countdown
  float seconds = 5;
  float rewardMomentSeconds = 1.2f;

  // Puts the overlay on top of the scene's canvas; null (after an error line) without one.
  static RewardedVideoOverlay* Open(Play play);

  void Update() override;
  void OnClickClose();

  float Remaining() const;

  static void Describe(eng::Fields<RewardedVideoOverlay>& f);

 private:
  void Start(Play play);
  void Close();
  void ShowCount();

  Play m_play;
  float m_elapsed = 0;
  bool m_rewarded = false;
  bool m_closed = false;
};

}  // namespace game
