#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "store/temp_folder.h"

namespace {

// Half a second of red, then half a second of blue, 10 frames a second, 64×36.
std::string MakeClip(const std::filesystem::path& folder) {
  std::string path = (folder / "clip.mp4").string();
  std::string command =
      "ffmpeg -v error -y -filter_complex "
      "\"color=c=0xE63946:s=64x36:r=10:d=0.5[a];color=c=0x4EA8DE:s=64x36:r=10:d=0.5[b];[a][b]concat=n=2:v=1[v]\" "
      "-map \"[v]\" -c:v mpeg4 -q:v 2 -pix_fmt yuv420p \"" + path + "\"";
  return std::system(command.c_str()) == 0 ? path : "";
}

// The colour at the texture's centre: 'r', 'b' or '?'.
char CentreColour(eng::video::VideoTexture& texture) {
  size_t at = (static_cast<size_t>(texture.height() / 2) * texture.width() + texture.width() / 2) * 4;
  const auto& p = texture.pixels();
  if (p[at + 3] == 0) return '?';
  if (p[at] > 180 && p[at + 2] < 120) return 'r';
  if (p[at + 2] > 180 && p[at] < 120) return 'b';
  return '?';
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    clip = MakeClip(folder.Path());
    ASSERT_FALSE(clip.empty()) << "ffmpeg could not make the test clip";
  }
  // One frame of game time, after giving the decoder a moment to keep ahead.
  void Step(float seconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    scene.Tick(seconds);
  }
  test::TempFolder folder;
  std::string clip;
  eng::Scene scene;
};

TEST_F(VideoPlayerTest, PlaysByTheGameClockAndLoops) {
  auto& player = scene.CreateGameObject("video").AddComponent<eng::video::VideoPlayer>();
  player.url = clip;
  player.width = 32;
  player.height = 18;
  player.Play();
  // The clock starts with the first picture, once the file (and FFmpeg, the first time) is open.
  for (int i = 0; i < 1000 && CentreColour(*player.texture()) == '?'; ++i) Step(0.05f);
  std::string seen;  // one letter per colour change
  for (int i = 0; i < 70; ++i) {  // 3.5 s of game time: three and a half passes
    Step(0.05f);
    char c = CentreColour(*player.texture());
    if (c != '?' && (seen.empty() || seen.back() != c)) seen += c;
  }
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.texture()->width(), 32);
  EXPECT_EQ(seen.substr(0, 6), "rbrbrb");
  EXPECT_EQ(player.loopCount(), 3);
}

TEST_F(VideoPlayerTest, AFileThatIsNotAVideoLogsAndStops) {
  auto& player = scene.CreateGameObject("video").AddComponent<eng::video::VideoPlayer>();
  const std::string notVideo = (folder.Path() / "cache5.mp4").string();
  std::FILE* f = std::fopen(notVideo.c_str(), "w");
  std::fputs("<html>not found</html>", f);
  std::fclose(f);
  for (const std::string& url : {notVideo, (folder.Path() / "missing.mp4").string()}) {
    SCOPED_TRACE(url);
    eng::LogCapture log;
    player.url = url;
    player.Play();
    for (int i = 0; i < 100 && player.isPlaying(); ++i) Step(0.05f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(CentreColour(*player.texture()), '?');
  }
}

TEST_F(VideoPlayerTest, DestroyedWhilePlayingLeavesNothingRunning) {
  auto& go = scene.CreateGameObject("video");
  auto& player = go.AddComponent<eng::video::VideoPlayer>();
  player.url = clip;
  player.Play();
  std::shared_ptr<eng::video::VideoTexture> texture = player.texture();
  Step(0.05f);
  eng::Destroy(go);
  scene.Tick(0.05f);  // the destroy flush joins the decoder
  EXPECT_EQ(texture.use_count(), 1) << "the texture outlives the player only through its users";
}

}  // namespace
