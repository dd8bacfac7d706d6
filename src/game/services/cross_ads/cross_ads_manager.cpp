/*
 * Caches promotional videos on disk and plays a random one in a single panel that moves between
 * containers. InitCrossAds queues the remote list, and Update runs SetUpList, which downloads
 * entries that lack a matching record or file; a finished download saves the entry's record in the
 * key-value store. ShowCrossAds chooses only from stored records whose file exists, so videos from
 * an earlier run can play before a new list arrives. Reveal then starts the video after the delay.
 * Start has to build the panel before anything can be shown.
 */
#include "game/services/cross_ads/cross_ads_manager.h"

#include <fmt/format.h>

#include <filesystem>
#include <utility>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/net/web.h"
#include "engine/store/data_paths.h"
#include "engine/store/key_value_store.h"
#include "engine/tween/motion.h"
#include "engine/ui/image.h"

namespace game {
namespace {

using eng::KeyValueStore;

constexpr float kRevealSeconds = 0.35f;

// A promotional clip is a few megabytes; anything far beyond is not one.
eng::net::RequestOptions VideoDownload() {
  eng::net::RequestOptions o;
  o.timeout = std::chrono::minutes(3);
  o.stallSeconds = 20;
  // 40u << 20 is 41,943,040 bytes, or 40 MiB.
  o.maxBytes = 40u << 20;
  return o;
}

// The error_code overload makes a path that cannot be examined count as absent instead of
// throwing.
bool FileExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

void CrossAdsManager::Start() {
  eng::video::VideoPlayer* player = GetComponent<eng::video::VideoPlayer>();
  if (!player) player = &gameObject().AddComponent<eng::video::VideoPlayer>();
  player->isLooping = true;
  videoPlayer = player;

  eng::GameObject* canvas = eng::Instantiate("CrossAds/CrossAdsCanvas", &transform());
  eng::GameObject* panelObject = canvas ? eng::Instantiate("CrossAds/CrossAds", &canvas->transform()) : nullptr;
  CrossAdsPanel* panel = panelObject ? panelObject->GetComponent<CrossAdsPanel>() : nullptr;
  // The panel handles are assigned only after this check. While they are empty, showing, revealing
  // and hiding return early, so a missing asset costs only the promotion.
  if (!panel) {
    eng::Log::Error("Cross Ads: the panel \"CrossAds/CrossAds\" could not be made");
    return;
  }
  crossAdsPanel = panel;
  eng::Log::Info("Cross Ads panel created");

  textGameName = panel->textGameName;
  viewFrame = panel->viewFrame;
  objCrossAds = panel->objCrossAds;
  if (eng::GameObject* frame = viewFrame.Get()) {
    viewFrameCanvasGroup = frame->GetComponent<eng::ui::CanvasGroup>();
    if (auto* image = frame->GetComponent<eng::ui::RawImage>()) {
      image->texture = player->texture();
      image->SetNativeSize();
    }
    frame->transform().SetLocalScale({0, 0, 0});
  }
  if (auto* group = viewFrameCanvasGroup.Get()) group->alpha = 0;
  HideCrossAds();
}

void CrossAdsManager::Update() {
  // Actions queued by these run in the same update: the queue is empty at the end.
  while (!ExecuteOnMainThread.empty()) {
    // The action leaves the queue before it runs, because it may push further actions onto the
    // same queue.
    std::function<void()> action = std::move(ExecuteOnMainThread.front());
    ExecuteOnMainThread.pop_front();
    action();
  }
  m_http.Poll();
}

void CrossAdsManager::InitCrossAds(const std::string& item) {
  eng::Log::Info("Init Cross Ads");
  ExecuteOnMainThread.push_back([this, item] { SetUpList(item); });
}

// An empty text, or one without a usable entry, leaves the stored total alone, so games cached
// earlier can still be shown. A further list is appended to the one held, and the total covers
// both.
void CrossAdsManager::SetUpList(const std::string& item) {
  if (item.empty()) return;
  for (CrossAdsInfo& game : ParseCrossAdsList(item)) listCrossAdsInfo.push_back(std::move(game));
  // Records past the total stay in the store but are not read: when a list shrinks from 5 games to
  // 3, slots 3 and 4 are ignored.
  if (!listCrossAdsInfo.empty()) SetCrossAdsTotal(static_cast<int>(listCrossAdsInfo.size()));
  for (int index = 0; index < static_cast<int>(listCrossAdsInfo.size()); ++index) {
    const CrossAdsInfo& game = listCrossAdsInfo[static_cast<size_t>(index)];
    std::optional<CrossAdsInfo> stored = LoadCrossAdsInfo(index);
    const std::string path = GetCachePath(game);
    // A slot is reused only if it holds the same id and the file exists. If games 7 and 9 swap
    // places, both slots mismatch and both videos are fetched again.
    if (stored && stored->id == game.id && FileExists(path)) continue;
    std::error_code ignored;
    // With the file gone, a stored record for this id cannot be chosen until the new download is
    // in place.
    std::filesystem::remove(path, ignored);
    DownloadVideo(game, index);
  }
}

void CrossAdsManager::DownloadVideo(const CrossAdsInfo& crossAdsInfo, int index) {
  if (crossAdsInfo.videoUrl.empty()) return;
  eng::Log::Info("Downloading..." + crossAdsInfo.videoUrl);
  // Runs in a later Update, and never once the manager is gone (the client goes with it).
  m_http.Download(crossAdsInfo.videoUrl, GetCachePath(crossAdsInfo), VideoDownload(),
                  [this, crossAdsInfo, index](const eng::net::Response& response) {
                    if (!response.ok()) {
                      eng::Log::Error("Download Error: " + response.error);
                      return;
                    }
                    // The record is written only after a successful download, since ShowCrossAds
                    // takes its choices from these records.
                    SaveCrossAdsInfo(crossAdsInfo, index);
                    eng::Log::Info("Completed Download!");
                  });
}

void CrossAdsManager::ShowCrossAds(eng::ui::RectTransform& containter, float delay) {
  containter.transform().SetAsLastSibling();
  CrossAdsPanel* panel = crossAdsPanel.Get();
  eng::GameObject* frame = viewFrame.Get();
  if (!panel || !frame) return;
  // Cancels the reveal of an earlier show, so two quick calls do not both fire.
  m_reveal.Kill();
  // The click handler and the delayed call can outlast this manager, so they hold a handle and
  // check it instead of keeping a raw pointer.
  eng::Handle<CrossAdsManager> self(this);
  panel->OnClickCross = [self] {
    if (CrossAdsManager* m = self.Get()) m->LoadLinkGame();
  };

  eng::Transform& t = panel->transform();
  // The panel's own scale is not set here, so the scale that Bridge put on the container carries
  // through to it. Position and rotation are reset because the panel may come from another
  // container.
  t.SetParent(&containter.transform(), false);
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalRotation(0);
  frame->transform().SetLocalScale({0, 0, 0});
  frame->transform().SetLocalPosition({0, 0, 0});
  if (auto* group = viewFrameCanvasGroup.Get()) group->alpha = 0;
  // The panel is active from here on, but its frame has zero scale and its group zero alpha until
  // Reveal.
  panel->gameObject().SetActive(true);

  std::vector<CrossAdsInfo> candidates;
  // The list is rebuilt on every show, so a download that finished since the last one is included.
  // If nothing is cached, the method ends without scheduling a reveal.
  for (int index = 0; index < CrossAdsTotal(); ++index)
    if (std::optional<CrossAdsInfo> info = LoadCrossAdsInfo(index); info && FileExists(GetCachePath(*info)))
      candidates.push_back(std::move(*info));
  if (candidates.empty()) return;

  // Relies on Range excluding its upper bound: with 3 candidates the index must be 0, 1 or 2.
  input = candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
  const std::string path = GetCachePath(*input);
  if (!FileExists(path)) return;
  if (auto* player = videoPlayer.Get()) player->url = path;
  m_reveal = eng::Tween::DelayedCall(delay, [self] {
               if (CrossAdsManager* m = self.Get()) m->Reveal();
             }).SetTarget(*this);
}

// Looks the handles up again, because the panel or frame may have been destroyed during the delay.
// It reactivates the content and frame that HideCrossAds switched off, then grows and fades the
// frame in over 0.35 seconds.
void CrossAdsManager::Reveal() {
  CrossAdsPanel* panel = crossAdsPanel.Get();
  eng::GameObject* frame = viewFrame.Get();
  if (!panel || !frame) return;
  if (eng::GameObject* content = objCrossAds.Get()) {
    content->SetActive(true);
    content->transform().SetLocalScale({1, 1, 1});
  }
  frame->SetActive(true);
  eng::DoScale(frame->transform(), 1.0f, eng::Motion::Seconds(kRevealSeconds)).SetEase(panel->curveIn);
  if (auto* group = viewFrameCanvasGroup.Get()) eng::DoFade(*group, 1.0f, kRevealSeconds).SetEase(eng::Ease::InQuad);
  if (auto* player = videoPlayer.Get()) player->Play();
  // Also replaces the "Connect Internet!" text that an offline tap may have left.
  if (auto* text = textGameName.Get()) text->text = input ? input->gameName : "";
}

void CrossAdsManager::HideCrossAds() {
  CrossAdsPanel* panel = crossAdsPanel.Get();
  if (!panel) return;
  // A reveal still waiting would otherwise start the video behind a hidden panel.
  m_reveal.Kill();
  if (auto* player = videoPlayer.Get()) player->Stop();
  panel->gameObject().SetActive(false);
  // The frame and content are switched off separately from the panel, so they stay hidden when the
  // next ShowCrossAds activates the panel, until Reveal turns them on.
  if (eng::GameObject* frame = viewFrame.Get()) frame->SetActive(false);
  if (eng::GameObject* content = objCrossAds.Get()) content->SetActive(false);
}

void CrossAdsManager::LoadLinkGame() {
  if (!eng::net::InternetReachable()) {
    if (auto* text = textGameName.Get()) text->text = "Connect Internet!";
    return;
  }
  // `input` is empty until a show has picked a game, and a tap then does nothing.
  if (input) eng::net::OpenURL(input->gameUrl);
}

int CrossAdsManager::CrossAdsTotal() const {
  return KeyValueStore::GetInt(CROSS_ADS_TOTAL, 0);
}

void CrossAdsManager::SetCrossAdsTotal(int value) {
  KeyValueStore::SetInt(CROSS_ADS_TOTAL, value);
}

// Returns none both for a slot never saved and for unreadable text, but logs only the second.
std::optional<CrossAdsInfo> CrossAdsManager::LoadCrossAdsInfo(int index) const {
  std::string text = KeyValueStore::GetString(CROSS_ADS_INFO + std::to_string(index), "");
  if (text.empty()) return std::nullopt;
  std::optional<CrossAdsInfo> info = CrossAdsInfo::FromJson(text);
  if (!info) eng::Log::Error("Can't load Cross Ads Info");
  return info;
}

void CrossAdsManager::SaveCrossAdsInfo(const CrossAdsInfo& crossAdsInfo, int index) {
  // Every write of the store is committed at once: nothing more to flush.
  KeyValueStore::SetString(CROSS_ADS_INFO + std::to_string(index), crossAdsInfo.ToJson());
}

std::string CrossAdsManager::VideoCachePath() const {
  return eng::DataPaths::Data().string() + "/cache{0}.mp4";
}

std::string CrossAdsManager::GetCachePath(const CrossAdsInfo& adsInfo) const {
  std::string path = VideoCachePath();
  // rfind picks the file name's placeholder even if the data folder's path contains "{0}" as well,
  // and 3 is its length. Id 7 gives "cache7.mp4", so entries that share an id share one file.
  return path.replace(path.rfind("{0}"), 3, std::to_string(adsInfo.id));
}

void CrossAdsManager::Describe(eng::Fields<CrossAdsManager>& f) {
  f.Field("crossAdsPanel", &CrossAdsManager::crossAdsPanel)
      .Field("videoPlayer", &CrossAdsManager::videoPlayer)
      .Field("viewFrame", &CrossAdsManager::viewFrame)
      .Field("objCrossAds", &CrossAdsManager::objCrossAds)
      .Field("viewFrameCanvasGroup", &CrossAdsManager::viewFrameCanvasGroup)
      .Field("textGameName", &CrossAdsManager::textGameName);
}

}  // namespace game
