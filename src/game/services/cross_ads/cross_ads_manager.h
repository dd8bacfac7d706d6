#pragma once
// Cross promotion: the remote list of other games ("ad_inhouse"), their videos downloaded into
// the persistent data folder, and one panel that shows a random downloaded game, looping its
// video, on whichever screen asks for it. A tap opens the game's store page.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/net/http_client.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "game/foundation/singleton_services.h"
#include "game/services/cross_ads/cross_ads_info.h"
#include "game/services/cross_ads/cross_ads_panel.h"

namespace game {

class CrossAdsManager final : public SingletonServices<CrossAdsManager> {
 public:
  static constexpr const char* CROSS_ADS_INFO = "CROSS_ADS_INFO";
  static constexpr const char* CROSS_ADS_TOTAL = "CROSS_ADS_TOTAL";

  eng::Handle<CrossAdsPanel> crossAdsPanel;
  eng::Handle<eng::video::VideoPlayer> videoPlayer;
  eng::Handle<eng::GameObject> viewFrame;
  eng::Handle<eng::GameObject> objCrossAds;
  eng::Handle<eng::ui::CanvasGroup> viewFrameCanvasGroup;
  eng::Handle<eng::ui::Text> textGameName;
  std::optional<CrossAdsInfo> input;  // the game on show
  std::vector<CrossAdsInfo> listCrossAdsInfo;
  // Work for the next Update. Main thread only, like every caller here.
  std::deque<std::function<void()>> ExecuteOnMainThread;

  // `item` is the remote value of "ad_inhouse"; the list is set up in the next Update.
  void InitCrossAds(const std::string& item);
  // Shows a random downloaded game in `containter`, revealed after `delay` seconds.
  void ShowCrossAds(eng::ui::RectTransform& containter, float delay);
  void HideCrossAds();
  // Opens the shown game's page, or says "Connect Internet!" when offline.
  void LoadLinkGame();

  int CrossAdsTotal() const;
  void SetCrossAdsTotal(int value);
  std::optional<CrossAdsInfo> LoadCrossAdsInfo(int index) const;
  void SaveCrossAdsInfo(const CrossAdsInfo& crossAdsInfo, int index);
  // The persistent data folder + "/cache{0}.mp4".
  std::string VideoCachePath() const;
  std::string GetCachePath(const CrossAdsInfo& adsInfo) const;
  // Fetches one video into its cache file; the entry is stored only once the file is whole.
  void DownloadVideo(const CrossAdsInfo& crossAdsInfo, int index);

  // Downloads still running.
  int PendingDownloads() const { return m_http.Pending(); }

  void Start() override;
  void Update() override;

  static void Describe(eng::Fields<CrossAdsManager>& f);

 private:
  void SetUpList(const std::string& item);
  void Reveal();

  eng::net::HttpClient m_http;
  eng::TweenHandle m_reveal;  // the pending reveal of the last ShowCrossAds
};

}  // namespace game
