#pragma once
// Decodes one video file on its own thread into RGBA frames of a fixed size, each stamped with
// the second at which it is due; at the end it starts again from the first frame when looping.
// The owner takes the frames that are due by its clock. Destroying the decoder stops and joins
// the thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::video {

struct VideoFrame {
  double due = 0;  // seconds from the start of playback, growing across loops
  int loop = 0;    // 0 for the first pass through the file
  std::vector<uint8_t> rgba;
};

class VideoDecoder {
 public:
  VideoDecoder(std::string path, int width, int height, bool loop);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;

  // False where this build cannot decode video at all.
  static bool Available();
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Moves the latest frame due at or before `clock` into `frame`, dropping older due ones.
  // False when none is due yet.
  bool TakeDue(double clock, VideoFrame& frame);
  // Set once the file could not be decoded; the text says why. Empty otherwise.
  std::string Error();
  // No frame will come any more (the end of a file played once, or an error).
  bool Finished();

 private:
  void Run();
  // Waits for room in the queue and adds the frame; false once stopping.
  bool Push(VideoFrame frame);

  std::string m_path;
  int m_width, m_height;
  bool m_loop;

  std::mutex m_mutex;  // guards everything below
  std::condition_variable m_room;
  std::deque<VideoFrame> m_frames;
  bool m_stop = false;
  bool m_finished = false;
  std::string m_error;

  std::thread m_thread;  // last: starts once the fields above exist
};

}  // namespace eng::video
