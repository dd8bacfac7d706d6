#pragma once
// Plays a video file into its own texture, which a RawImage (or anything drawing a Texture)
// shows. Decoding runs on a worker thread; each Update takes the frame due on the game clock.
// The texture keeps its size whatever the file's: each frame is scaled to it.
//
//   auto& player = go.AddComponent<eng::video::VideoPlayer>();
//   player.url = "/path/clip.mp4";
//   rawImage.texture = player.texture();
//   player.Play();
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/video/video_texture.h"

namespace eng::video {

class VideoDecoder;

class VideoPlayer final : public Component {
 public:
  std::string url;  // a file path
  bool isLooping = true;
  int width = 320;   // texture size, fixed when texture() is first asked for
  int height = 180;

  VideoPlayer();
  ~VideoPlayer() override;

  // Starts `url` from its first frame (again, if it was playing). A file that cannot be played
  // writes an error line and the texture keeps its last picture.
  void Play();
  void Stop();
  bool isPlaying() const { return m_decoder != nullptr; }
  const std::shared_ptr<VideoTexture>& texture();

  // False where this build cannot decode video: Play then only writes an error line.
  static bool DecodingAvailable();

  // How often it went back to the start since Play.
  int loopCount() const { return m_loop; }

  void Update() override;
  void OnDestroy() override;

  static void Describe(Fields<VideoPlayer>& f);

 private:
  std::unique_ptr<VideoDecoder> m_decoder;
  std::shared_ptr<VideoTexture> m_texture;
  double m_clock = 0;  // seconds of game time since the first picture
  bool m_showing = false;  // the first picture has come
  int m_loop = 0;
};

}  // namespace eng::video
