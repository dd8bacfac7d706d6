#include "engine/video/video_decoder.h"

#include <utility>

// The browser build carries no video decoder (FFmpeg): every file fails at once, with no thread.
namespace eng::video {

bool VideoDecoder::Available() { return false; }

VideoDecoder::VideoDecoder(std::string path, int width, int height, bool loop)
    : m_path(std::move(path)), m_width(width), m_height(height), m_loop(loop) {
  m_finished = true;
  m_error = "video decoding is not available in this build";
}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::TakeDue(double, VideoFrame&) { return false; }

std::string VideoDecoder::Error() { return m_error; }

bool VideoDecoder::Finished() { return true; }

}  // namespace eng::video
