#include "engine/video/video_player.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/video/video_decoder.h"

namespace eng::video {

VideoPlayer::VideoPlayer() = default;

bool VideoPlayer::DecodingAvailable() { return VideoDecoder::Available(); }

// Joins the decoder thread: nothing runs on once the player is gone.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Play() {
  Stop();
  texture();
  m_decoder = std::make_unique<VideoDecoder>(url, m_texture->width(), m_texture->height(), isLooping);
}

void VideoPlayer::Stop() {
  m_decoder.reset();
  m_clock = 0;
  m_loop = 0;
  m_showing = false;
}

const std::shared_ptr<VideoTexture>& VideoPlayer::texture() {
  if (!m_texture) m_texture = std::make_shared<VideoTexture>(std::max(1, width), std::max(1, height));
  return m_texture;
}

void VideoPlayer::Update() {
  if (!m_decoder) return;
  // The clock starts with the first picture: opening the file (and FFmpeg, for the run's first
  // video) is no time of the video's, and would otherwise cost its first frames.
  if (m_showing) m_clock += Time::deltaTime();
  VideoFrame frame;
  if (m_decoder->TakeDue(m_clock, frame)) {
    m_showing = true;
    m_loop = frame.loop;
    m_texture->Upload(std::move(frame.rgba));
  }
  if (m_decoder->Finished()) {
    if (std::string error = m_decoder->Error(); !error.empty()) Log::Error("video: " + error);
    m_decoder.reset();
  }
}

void VideoPlayer::OnDestroy() {
  Stop();
}

void VideoPlayer::Describe(Fields<VideoPlayer>& f) {
  f.Field("url", &VideoPlayer::url)
      .Field("isLooping", &VideoPlayer::isLooping)
      .Field("width", &VideoPlayer::width)
      .Field("height", &VideoPlayer::height);
}

}  // namespace eng::video
