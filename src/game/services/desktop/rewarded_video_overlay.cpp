#include "game/services/desktop/rewarded_video_overlay.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace game {

RewardedVideoOverlay* RewardedVideoOverlay::Open(Play play) {
  eng::ui::Canvas* canvas = eng::FindObjectOfType<eng::ui::Canvas>();
  eng::GameObject* object = canvas ? eng::Instantiate(kPrefab, &canvas->transform()) : nullptr;
  RewardedVideoOverlay* overlay = object ? object->GetComponent<RewardedVideoOverlay>() : nullptr;
  // Covers both a missing canvas and a prefab without this component; in the second case the
  // object just made is removed again.
  if (!overlay) {
    eng::Log::Error(std::string("ads: no rewarded video can show: ") +
                    (canvas ? "\"" + std::string(kPrefab) + "\" did not make the overlay" : "no canvas"));
    if (object) eng::Destroy(*object);
    return nullptr;
  }
  overlay->Start(std::move(play));
  return overlay;
}

void RewardedVideoOverlay::Start(Play play) {
  m_play = std::move(play);
  if (eng::ui::Text* title = titleText.Get()) title->text = m_play.title;
  if (eng::GameObject* badge = rewardEarned.Get()) badge->SetActive(false);
  if (eng::GameObject* count = countdown.Get()) count->SetActive(true);
  ShowCount();
}

float RewardedVideoOverlay::Remaining() const {
  return m_elapsed >= seconds ? 0 : seconds - m_elapsed;
}

void RewardedVideoOverlay::Update() {
  if (m_closed) return;
  // Unscaled time, so the countdown does not depend on the game's time scale.
  m_elapsed += eng::Time::unscaledDeltaTime();
  // Tested before the reward, so a tie earns nothing: with closeEarlyAfter and seconds both 5, the
  // overlay closes unrewarded.
  if (!m_rewarded && m_play.closeEarlyAfter >= 0 && m_elapsed >= m_play.closeEarlyAfter) {
    Close();
    return;
  }
  if (!m_rewarded && m_elapsed >= seconds) {
    m_rewarded = true;
    if (eng::GameObject* count = countdown.Get()) count->SetActive(false);
    if (eng::GameObject* badge = rewardEarned.Get()) badge->SetActive(true);
    if (m_play.rewarded) m_play.rewarded();
  }
  // With the default values the reward comes at 5 s and the close at 6.2 s; one very long frame
  // can do both.
  if (m_rewarded && m_elapsed >= seconds + rewardMomentSeconds) {
    Close();
    return;
  }
  ShowCount();
}

void RewardedVideoOverlay::ShowCount() {
  if (eng::ui::Text* count = countdownText.Get())
    count->text = std::to_string(static_cast<int>(std::ceil(Remaining())));
}

void RewardedVideoOverlay::OnClickClose() { Close(); }

void RewardedVideoOverlay::Close() {
  if (m_closed) return;
  // Set before the callback, so a second close, even from inside it, does nothing.
  m_closed = true;
  eng::Destroy(gameObject());
  if (m_play.closed) m_play.closed(m_rewarded);
}

void RewardedVideoOverlay::Describe(eng::Fields<RewardedVideoOverlay>& f) {
  f.Field("titleText", &RewardedVideoOverlay::titleText)
      .Field("countdownText", &RewardedVideoOverlay::countdownText)
      .Field("countdown", &RewardedVideoOverlay::countdown)
      .Field("rewardEarned", &RewardedVideoOverlay::rewardEarned)
      .Field("seconds", &RewardedVideoOverlay::seconds)
      .Field("rewardMomentSeconds", &RewardedVideoOverlay::rewardMomentSeconds)
      .Method("OnClickClose", &RewardedVideoOverlay::OnClickClose);
}

}  // namespace game
