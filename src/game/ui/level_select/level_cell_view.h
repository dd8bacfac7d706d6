#pragma once
// One level button of the list: its number, its thumbnail and one of three looks from the
// stored progress: passed (or opened by a video), current (the highest level reached), locked.
// A tap plays a reached or video-opened level; a locked one asks for a rewarded video first.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "game/ui/level_select/list_data.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace game {

class LevelCellView final : public eng::Component {
 public:
  // Thumbnails are the sprites "SelectLevel/<level number>".
  static constexpr std::string_view kPreviewPath = "SelectLevel/";

  enum class Look { Passed, Current, Locked };

  int ID = 0;
  eng::Handle<eng::GameObject> container;  // hidden for numbers past the last level
  eng::Handle<eng::ui::Image> bgImg;
  std::shared_ptr<eng::Sprite> bgLock;
  std::shared_ptr<eng::Sprite> bgUnlock;
  std::shared_ptr<eng::Sprite> bgPass;
  eng::Handle<eng::GameObject> shadowObj;  // shade over a locked button
  eng::Handle<eng::ui::Text> levelIdText;
  eng::Handle<eng::GameObject> lockObj;
  eng::Handle<eng::GameObject> unlockObj;
  eng::Handle<eng::GameObject> passObj;
  eng::Handle<eng::ui::Image> levelPreview;
  std::string lockColor = "#a1a5bb";
  std::string unlockColor = "#9ba7ea";
  std::string passColor = "#86dd46";

  // Shows level `idCell`; `data` is not used.
  void SetData(const DataList& data, int idCell);
  void OnLevelButtonClick();
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; anything else logs an error and gives opaque black.
  static eng::Color HexToColor(std::string_view hex);
  // The look of `id` from the stored progress and the levels opened by video.
  static Look LookOf(int id);

  // The reward of the video asked for by a tap on a locked level: opens the tapped level for
  // good and plays it as an ads level.
  void OnUnlockVideoCompleted();

  static void Describe(eng::Fields<LevelCellView>& f);

 private:
  void ShowLook(Look look);
  void ShowPreview();
  void PlayChosen();
  void PlayChosenCovered();

  // The level of the last tap: a recycled button may show another level by the time the
  // screen is covered or the video rewards.
  int m_chosenID = 0;
  bool m_chosenAsAdsLevel = false;
};

}  // namespace game
