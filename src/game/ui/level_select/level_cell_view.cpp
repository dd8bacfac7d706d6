/*
 * Draws one level button from the stored progress and starts its level on a tap. SetData picks a
 * look and a thumbnail for the number it is given, and may run again with another number when the
 * list reuses the row. A tap stores its level in m_chosenID, then either plays at once or waits
 * for a rewarded video. Both ways end in PlayChosen, which fades the screen and swaps the list for
 * the game in the fade's callback.
 */
#include "game/ui/level_select/level_cell_view.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/navigator.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/game_controller/game_controller.h"
#include "game/foundation/callback.h"
#include "game/services/bridge.h"
#include "game/settings/section_settings.h"
#include "game/sound/sound_manager.h"
#include "game/ui/game_play.h"
#include "game/ui/level_select/list_level.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
  if (eng::GameObject* go = object.Get()) go->SetActive(shown);
}

// Searches the working copy held by ListLevel; with no list alive, no level counts as opened by
// video.
bool UnlockedByAds(int id) {
  const ListLevel* list = ListLevel::instance.Get();
  return list &&
         std::ranges::find(list->ListLevelUnlockByAds, id) != list->ListLevelUnlockByAds.end();
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The channels of "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", in 0..1.
std::optional<eng::Color> ParseHtmlColor(std::string_view hex) {
  if (hex.empty() || hex[0] != '#') return std::nullopt;
  const std::string_view digits = hex.substr(1);
  // Up to four digits means one per channel, more means two. Five digits take width 2 and fail the
  // next check, being neither 6 nor 8.
  const size_t width = digits.size() <= 4 ? 1 : 2;
  if (digits.size() != 3 * width && digits.size() != 4 * width) return std::nullopt;
  // Alpha keeps this 1 when the text names only three channels.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * width < digits.size(); ++i) {
    int value = 0;
    for (size_t k = 0; k < width; ++k) {
      std::optional<int> d = HexDigit(digits[i * width + k]);
      if (!d) return std::nullopt;
      // Two digits build up from the left: "86" gives 8, then 8 × 16 + 6 = 134.
      value = value * 16 + *d;
    }
    if (width == 1) value *= 17;  // "#f00" is "#ff0000"
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return eng::Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

eng::Color LevelCellView::HexToColor(std::string_view hex) {
  if (std::optional<eng::Color> color = ParseHtmlColor(hex)) return *color;
  eng::Log::Error("Invalid hex color code: " + std::string(hex));
  return {0, 0, 0, 1};
}

LevelCellView::Look LevelCellView::LookOf(int id) {
  const int last = SectionSettings::LastLevel();
  if (id < last) return Look::Passed;
  // The last level once finished counts as passed, not as the one to play next.
  if (id == last) return SectionSettings::PassTotalLevel() ? Look::Passed : Look::Current;
  // Only levels beyond the highest one reached get this far, so the video list never changes the
  // look of a level already reached.
  return UnlockedByAds(id) ? Look::Passed : Look::Locked;
}

void LevelCellView::SetData(const DataList&, int idCell) {
  // The last row can have more buttons than levels left: with 100 levels at 3 a row it shows 100
  // and hides 101 and 102. A hidden button keeps its old ID, and a later call with a valid number
  // shows it again.
  const bool shown = idCell <= SectionSettings::TotalLevel();
  Show(container, shown);
  if (!shown) return;
  ID = idCell;
  if (eng::ui::Text* number = levelIdText.Get()) number->text = std::to_string(ID);
  // A reused button still carries the marks of its previous level, so all four are cleared before
  // ShowLook turns on those of the new look.
  Show(lockObj, false);
  Show(unlockObj, false);
  Show(passObj, false);
  Show(shadowObj, false);
  const Look look = LookOf(ID);
  ShowLook(look);
  ShowPreview();
  // Keys and pads start on the level to play next.
  if (eng::ui::Button* button = GetComponent<eng::ui::Button>(); button && look == Look::Current)
    eng::ui::UiNavigator::PreferFocus(*button);
}

void LevelCellView::ShowLook(Look look) {
  // The passed look is the starting choice; the other two cases replace both pointers. They point
  // at members, so nothing is copied until the assignments at the end.
  const std::shared_ptr<eng::Sprite>* background = &bgPass;
  const std::string* color = &passColor;
  switch (look) {
    case Look::Passed:
      Show(passObj, true);
      break;
    case Look::Current:
      Show(unlockObj, true);
      background = &bgUnlock;
      color = &unlockColor;
      break;
    case Look::Locked:
      Show(lockObj, true);
      Show(shadowObj, true);
      background = &bgLock;
      color = &lockColor;
      break;
  }
  if (eng::ui::Image* bg = bgImg.Get()) bg->sprite = *background;
  // A malformed colour string does not stop the button from showing: HexToColor logs it and the
  // number turns black.
  if (eng::ui::Text* number = levelIdText.Get()) number->color = HexToColor(*color);
}

void LevelCellView::ShowPreview() {
  eng::ui::Image* preview = levelPreview.Get();
  if (!preview) return;
  // Looked up quietly, where Sprite::LoadAsset looks: a level without a thumbnail yet is
  // expected content, not an error.
  const std::string name = std::string(kPreviewPath) + std::to_string(ID);
  std::shared_ptr<eng::Sprite> sprite = eng::Resources::Load<eng::Sprite>("Sprites/" + name);
  if (!sprite) sprite = eng::Resources::Load<eng::Sprite>(name);
  // With no thumbnail the preview object is hidden, since a reused button would otherwise go on
  // showing the picture of its previous level.
  const bool found = sprite != nullptr;
  if (found) preview->sprite = std::move(sprite);
  preview->gameObject().SetActive(found);
}

void LevelCellView::OnLevelButtonClick() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayAudioClip(sound->choiceLevel);
  m_chosenID = ID;
  if (ID <= SectionSettings::LastLevel() || UnlockedByAds(ID)) {
    // A level counts as an ads level only while it lies beyond the stored progress. With 12 as the
    // last level, a video-opened 15 gives true and 9 gives false.
    m_chosenAsAdsLevel = ID > SectionSettings::LastLevel();
    PlayChosen();
    return;
  }
  Bridge* bridge = Bridge::Instance();
  if (!bridge) {
    eng::Log::Error("ui: no Bridge to show the video that opens level " + std::to_string(ID) +
                    "; it stays locked");
    return;
  }
  // Sent when the video is asked for, so it counts requests and not finished videos. The level
  // itself opens only in OnUnlockVideoCompleted.
  bridge->SendEventToFirebase("Unlock_Level_By_Ad");
  bridge->ShowRewardedAd(Callback<>::Bind(this, &LevelCellView::OnUnlockVideoCompleted));
}

void LevelCellView::OnUnlockVideoCompleted() {
  // Without the list the unlock cannot be recorded, so the level is not played either.
  ListLevel* list = ListLevel::instance.Get();
  if (!list) return;
  // Recorded before the level starts, so the unlock does not depend on the fade or the load that
  // follow.
  list->UnlockLevelByAds(m_chosenID);
  m_chosenAsAdsLevel = true;
  PlayChosen();
}

// The level is loaded only from the fade's callback; with no UIController the tap goes no further
// than this.
void LevelCellView::PlayChosen() {
  if (UIController* ui = UIController::instance.Get())
    ui->StartFadeScreen(Callback<>::Bind(this, &LevelCellView::PlayChosenCovered));
}

// The fade takes time, so each target is looked up again here, and a missing one skips only its
// own step. The level comes from m_chosenID, not from ID.
void LevelCellView::PlayChosenCovered() {
  if (SoundManager* sound = SoundManager::instance.Get())
    sound->PlayBackgroundSound(sound->listMusicGamePlay);
  UIController* ui = UIController::instance.Get();
  if (GamePlay* bar = ui ? ui->gamePlay.Get() : nullptr) bar->OnOpen();
  if (GameController* gc = GameController::instance.Get())
    gc->LoadLevel(m_chosenID, m_chosenAsAdsLevel);
  if (ListLevel* list = ListLevel::instance.Get()) list->OnClose();
}

void LevelCellView::Describe(eng::Fields<LevelCellView>& f) {
  f.Field("ID", &LevelCellView::ID)
      .Field("container", &LevelCellView::container)
      .Field("bgImg", &LevelCellView::bgImg)
      .Field("bgLock", &LevelCellView::bgLock)
      .Field("bgUnlock", &LevelCellView::bgUnlock)
      .Field("bgPass", &LevelCellView::bgPass)
      .Field("shadowObj", &LevelCellView::shadowObj)
      .Field("levelIdText", &LevelCellView::levelIdText)
      .Field("lockObj", &LevelCellView::lockObj)
      .Field("unlockObj", &LevelCellView::unlockObj)
      .Field("passObj", &LevelCellView::passObj)
      .Field("levelPreview", &LevelCellView::levelPreview)
      .Field("lockColor", &LevelCellView::lockColor)
      .Field("unlockColor", &LevelCellView::unlockColor)
      .Field("passColor", &LevelCellView::passColor)
      .Method("OnLevelButtonClick", &LevelCellView::OnLevelButtonClick);
}

}  // namespace game
