#pragma once
// The desktop's keys and window focus in the game's terms. Back (Esc or the Back key) closes the
// top popup, else goes back a screen (play and the shop to where they came from, the level list to
// home), and on home asks before quitting. P pauses and resumes with a "PAUSED" panel; M switches
// sound and music off together, or both back on; F3 shows and hides the level author's overlay
// (author_overlay.h). A window that loses the focus or is minimised
// pauses the game until it comes back. A pause holds game time (time scale 0) and dips the music.
#include "engine/app/app_actions.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace game {

class DesktopControls final : public eng::Component {
 public:
  static constexpr const char* kQuitPrefab = "Prefabs/UI/QuitConfirm";
  static constexpr const char* kPausedPrefab = "Prefabs/UI/Paused";
  // The music's volume while paused, as a share of what it was.
  static constexpr float kMusicDip = 0.25f;

  static inline eng::Handle<DesktopControls> instance;

  void OnAction(eng::AppAction action);

  bool QuitAsked() const { return m_quitConfirm.Get() != nullptr; }
  bool PausedByPlayer() const { return m_pausedByPlayer; }
  bool Suspended() const { return m_suspended; }

  void Awake() override;
  void OnDestroy() override;

  static void Describe(eng::Fields<DesktopControls>&) {}

 private:
  void Back();
  // Closes the top popup; false when none is open.
  bool ClosePopup();
  bool GoBackAScreen();
  void AskToQuit();
  void CloseQuitConfirm();
  void SetPausedByPlayer(bool paused);
  void SetSuspended(bool suspended);
  // Holds or releases the game while either the player or the window pauses it.
  void UpdateHold();
  void ToggleMute();
  void ToggleAuthorOverlay();
  // The prefab on top of the canvas; null after an error line.
  eng::GameObject* OpenPanel(const char* prefab);

  eng::Handle<eng::GameObject> m_quitConfirm;
  eng::Handle<eng::GameObject> m_pausedPanel;
  eng::Handle<eng::GameObject> m_authorOverlay;
  bool m_pausedByPlayer = false;
  bool m_suspended = false;
  bool m_holding = false;
  float m_heldTimeScale = 1;
  float m_heldMusicVolume = 1;
};

}  // namespace game
