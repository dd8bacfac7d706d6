#pragma once
// The title screen: the animated logo, play (at the game controller's current level), the level
// list, the shop, and a settings button that unfolds a group holding the sound and music
// switches and the privacy policy. Active in the scene when the game starts.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tasks/sequence_runner.h"
#include "game/ui/base_screen.h"

namespace eng {
class Transform;
namespace ui {
class Image;
class SkeletonGraphic;
}  // namespace ui
}  // namespace eng

namespace game {

class Home final : public BaseScreen {
 public:
  static constexpr float kLogoIdleDelay = 1;      // "begin" plays this long before "idle"
  static constexpr float kSettingAnimSeconds = 0.5f;
  // When the cross-promotion panel is asked for, after the first start and after each open.
  static constexpr float kCrossAdsStartDelay = 0.1f;
  static constexpr float kCrossAdsOpenDelay = 0.25f;

  eng::Handle<eng::ui::SkeletonGraphic> logo;
  std::string animBegin = "begin";
  std::string animIdle = "idle";
  // Each carries the tween animations "In" (fold away) and "Out" (unfold).
  std::vector<eng::Handle<eng::Transform>> listSettingButton;
  eng::Handle<eng::ui::Image> soundImage;
  std::shared_ptr<eng::Sprite> soundEnableSprite;
  std::shared_ptr<eng::Sprite> soundDisableSprite;
  eng::Handle<eng::ui::Image> musicImage;
  std::shared_ptr<eng::Sprite> musicEnableSprite;
  std::shared_ptr<eng::Sprite> musicDisableSprite;
  bool settingGroupShowing = false;
  bool isPlaySettingAnim = false;  // folding or unfolding: the settings button is ignored

  void OnOpen() override;
  void OnClose() override;

  void OnClickBtnPlay();
  void OnClickSelectLevel();
  void OnClickBtnShop();
  void OnSettingButtonClick();
  void OnSoundButtonClick();
  void OnMusicButtonClick();
  void OnClickPrivacy();
  void PlaySoundPlayButton();

  void UpdateSoundState();
  void UpdateMusicState();
  void PlayLogoAnim();
  void ZoomInSetting();
  void ZoomOutSetting();
  // Folded at once, with no animation.
  void ResetZoomSetting();

  void Start() override;

  static void Describe(eng::Fields<Home>& f);

 private:
  void PlayCovered();
  void SelectLevelCovered();
  void PlayLogoIdle();
  void PlaySettingAnim(bool showing, const char* id);

  eng::SequenceHandle m_logoIdle;  // the pending switch to "idle"
};

}  // namespace game
