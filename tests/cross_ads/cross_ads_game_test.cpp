// The cross promotion in the real game scene: clips made by our own tool, served locally,
// downloaded once, then looping in the panels of the home screen and the lose popup.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/video/video_texture.h"
#include "game/services/cross_ads/cross_ads_manager.h"
#include "game/ui/popup/lose_popup.h"
#include "net/local_server.h"
#include "ui_game/game_scene_fixture.h"

namespace {

using game::CrossAdsManager;

class CrossAdsInGame : public ui_game_test::GameScene {
 protected:
  CrossAdsInGame() {
    clips = folder.Path() / "clips";
    std::string make = std::string(GRAPPLE_SOURCE_DIR) + "/tools/promo/make_clips.sh \"" + clips.string() + "\" >/dev/null";
    EXPECT_EQ(std::system(make.c_str()), 0);
    server.server().set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++hits;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server.server().set_mount_point("/", clips.string());
    server.Start();
  }

  // A start of the program as a returning player, with the manager's instance of this scene.
  CrossAdsManager& Start() {
    scene.reset();
    test::ResetServices();
    LaunchReturning();
    CrossAdsManager* m = CrossAdsManager::Instance();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  std::string List() const {
    return "7-" + server.Url("/promo7.mp4") + "-https://store.example/7-Ring Hopper;9-" + server.Url("/promo9.mp4") +
           "-https://store.example/9-Blade Spin";
  }
  void RemoteList(CrossAdsManager& m) {
    m.InitCrossAds(List());
    Tick();
    for (int i = 0; i < 2000 && m.PendingDownloads() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Tick();
    }
  }
  // Plays on for `seconds`, letting the decoder keep up with the game clock.
  void Watch(float seconds) {
    for (int i = 0; i < Frames(seconds); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Tick();
    }
  }
  static bool Drawn(const eng::video::VideoTexture& t) {
    for (size_t i = 3; i < t.pixels().size(); i += 4)
      if (t.pixels()[i] != 0) return true;
    return false;
  }
  // The run's first video opens FFmpeg's libraries before its first picture: up to a few
  // seconds of wall time on a busy machine.
  void WatchUntilDrawn(const eng::video::VideoTexture& t) {
    for (int i = 0; i < 300 && !Drawn(t); ++i) Watch(0.1f);
  }

  std::filesystem::path clips;
  test::LocalServer server;
  std::atomic<int> hits{0};
};

TEST_F(CrossAdsInGame, ASecondStartShowsADownloadedVideoOnHomeAndDownloadsNothing) {
  RemoteList(Start());
  EXPECT_EQ(hits, 2);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "cache7.mp4"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "cache9.mp4"));

  CrossAdsManager& m = Start();
  RemoteList(m);
  EXPECT_EQ(hits, 2) << "a second start downloads nothing";
  ASSERT_TRUE(Shown("Home"));
  Watch(1);
  ASSERT_TRUE(m.crossAdsPanel);
  EXPECT_EQ(m.crossAdsPanel->transform().parent(), &Object("Home/CrossAdsHome").transform());
  EXPECT_TRUE(m.viewFrame->activeInHierarchy());
  EXPECT_TRUE(m.textGameName->text == "Ring Hopper" || m.textGameName->text == "Blade Spin");
  EXPECT_TRUE(m.videoPlayer->isPlaying());
  WatchUntilDrawn(*m.videoPlayer->texture());
  EXPECT_TRUE(Drawn(*m.videoPlayer->texture()));
  Watch(3.2f);
  EXPECT_GE(m.videoPlayer->loopCount(), 1) << "the three-second clip starts over";
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

  home().OnClose();
  EXPECT_FALSE(m.crossAdsPanel->gameObject().activeInHierarchy());
  EXPECT_FALSE(m.videoPlayer->isPlaying());

  ui().losePopup->OnOpen();
  Watch(1);
  EXPECT_FLOAT_EQ(Object("LosePopup/Container/Card/CrossAds").transform().localScale().y, 0.6f);
  EXPECT_EQ(m.crossAdsPanel->transform().parent(), &Object("LosePopup/Container/Card/CrossAds").transform());
  EXPECT_TRUE(m.viewFrame->activeInHierarchy());
  EXPECT_TRUE(m.videoPlayer->isPlaying());
  ui().losePopup->OnClose();
  EXPECT_FALSE(m.crossAdsPanel->gameObject().activeInHierarchy());
}

}  // namespace
