/*
 * Turns a video file into a queue of RGBA pictures on a worker thread, calling FFmpeg through
 * function pointers looked up at run time. Run opens the file, reads packets and hands each
 * decoded, scaled picture to Push, which blocks while the queue is full; TakeDue empties the queue
 * by the owner's clock and wakes Push. The queue, the two flags and the error text are shared
 * under one mutex, while FFmpeg's objects stay local to Run and belong to the worker alone.
 * LoadFfmpeg has to succeed before anything is called through Ff.
 */
#include "engine/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/shared_library.h"

namespace eng::video {
namespace {

// FFmpeg's functions, from its libraries as they are opened for the first video.
struct Ffmpeg {
  // Each pointer takes its type from the header's declaration, so a call through the table is
  // type-checked like a direct one.
  decltype(&::avformat_open_input) avformat_open_input;
  decltype(&::avformat_find_stream_info) avformat_find_stream_info;
  decltype(&::avformat_close_input) avformat_close_input;
  decltype(&::av_find_best_stream) av_find_best_stream;
  decltype(&::av_read_frame) av_read_frame;
  decltype(&::av_seek_frame) av_seek_frame;
  decltype(&::avcodec_alloc_context3) avcodec_alloc_context3;
  decltype(&::avcodec_free_context) avcodec_free_context;
  decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context;
  decltype(&::avcodec_open2) avcodec_open2;
  decltype(&::avcodec_send_packet) avcodec_send_packet;
  decltype(&::avcodec_receive_frame) avcodec_receive_frame;
  decltype(&::avcodec_flush_buffers) avcodec_flush_buffers;
  decltype(&::av_packet_alloc) av_packet_alloc;
  decltype(&::av_packet_free) av_packet_free;
  decltype(&::av_packet_unref) av_packet_unref;
  decltype(&::av_frame_alloc) av_frame_alloc;
  decltype(&::av_frame_free) av_frame_free;
  decltype(&::av_frame_unref) av_frame_unref;
  decltype(&::av_log_set_level) av_log_set_level;
  decltype(&::av_strerror) av_strerror;
  decltype(&::sws_getContext) sws_getContext;
  decltype(&::sws_scale) sws_scale;
  decltype(&::sws_freeContext) sws_freeContext;
};
// Written once, inside LoadFfmpeg's call_once, which also makes the table visible to every decoder
// thread that passes through it later.
Ffmpeg g_ffmpeg;
const Ffmpeg& Ff() { return g_ffmpeg; }

// False, with the reason in `error`, when a library or one of its functions is missing.
bool LoadFfmpeg(std::string& error) {
  static std::once_flag once;
  static bool loaded = false;
  static std::string failure;
  // Several decoder threads may arrive together: one loads and the others wait for it. A failure
  // is remembered too, not tried again.
  std::call_once(once, [] {
    Ffmpeg api{};
    // Names the static text, not the caller's parameter, so later callers get the reason as well.
    std::string& error = failure;
    bool found = true;
    // The headers' major version is part of the file name because Run reads fields of FFmpeg's
    // structs directly, and their layout may change between major versions.
    const SharedLibrary avformat(fmt::format("libavformat.so.{}", LIBAVFORMAT_VERSION_MAJOR), error);
    found = found && avformat.Find("avformat_open_input", api.avformat_open_input, error);
    found = found && avformat.Find("avformat_find_stream_info", api.avformat_find_stream_info, error);
    found = found && avformat.Find("avformat_close_input", api.avformat_close_input, error);
    found = found && avformat.Find("av_find_best_stream", api.av_find_best_stream, error);
    found = found && avformat.Find("av_read_frame", api.av_read_frame, error);
    found = found && avformat.Find("av_seek_frame", api.av_seek_frame, error);
    const SharedLibrary avcodec(fmt::format("libavcodec.so.{}", LIBAVCODEC_VERSION_MAJOR), error);
    found = found && avcodec.Find("avcodec_alloc_context3", api.avcodec_alloc_context3, error);
    found = found && avcodec.Find("avcodec_free_context", api.avcodec_free_context, error);
    found = found && avcodec.Find("avcodec_parameters_to_context", api.avcodec_parameters_to_context, error);
    found = found && avcodec.Find("avcodec_open2", api.avcodec_open2, error);
    found = found && avcodec.Find("avcodec_send_packet", api.avcodec_send_packet, error);
    found = found && avcodec.Find("avcodec_receive_frame", api.avcodec_receive_frame, error);
    found = found && avcodec.Find("avcodec_flush_buffers", api.avcodec_flush_buffers, error);
    found = found && avcodec.Find("av_packet_alloc", api.av_packet_alloc, error);
    found = found && avcodec.Find("av_packet_free", api.av_packet_free, error);
    found = found && avcodec.Find("av_packet_unref", api.av_packet_unref, error);
    const SharedLibrary avutil(fmt::format("libavutil.so.{}", LIBAVUTIL_VERSION_MAJOR), error);
    found = found && avutil.Find("av_frame_alloc", api.av_frame_alloc, error);
    found = found && avutil.Find("av_frame_free", api.av_frame_free, error);
    found = found && avutil.Find("av_frame_unref", api.av_frame_unref, error);
    found = found && avutil.Find("av_log_set_level", api.av_log_set_level, error);
    found = found && avutil.Find("av_strerror", api.av_strerror, error);
    const SharedLibrary swscale(fmt::format("libswscale.so.{}", LIBSWSCALE_VERSION_MAJOR), error);
    found = found && swscale.Find("sws_getContext", api.sws_getContext, error);
    found = found && swscale.Find("sws_scale", api.sws_scale, error);
    found = found && swscale.Find("sws_freeContext", api.sws_freeContext, error);
    // A partly filled table is dropped here, so g_ffmpeg is either empty or complete.
    if (!found) return;
    g_ffmpeg = api;
    loaded = true;
  });
  error = failure;
  return loaded;
}

// Bounds the memory as well: at 320 × 180 a frame takes 230,400 bytes, so a full queue holds
// 921,600.
constexpr size_t kQueuedFrames = 4;  // decoded ahead of the clock

// Our own error line says what failed; FFmpeg's own notes on stderr would only repeat it.
void QuietLibraryLog() {
  static std::once_flag once;
  std::call_once(once, [] { Ff().av_log_set_level(AV_LOG_FATAL); });
}

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  Ff().av_strerror(code, text, sizeof text);
  return text;
}

// These deleters free FFmpeg's objects on every early return of Run. Where FFmpeg wants the
// address of the pointer in order to null it, it gets that of the parameter, a local copy.
struct FormatCloser {
  void operator()(AVFormatContext* c) const { Ff().avformat_close_input(&c); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { Ff().avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { Ff().av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { Ff().av_packet_free(&p); }
};
struct ScaleCloser {
  void operator()(SwsContext* s) const { Ff().sws_freeContext(s); }
};

}  // namespace

bool VideoDecoder::Available() { return true; }

VideoDecoder::VideoDecoder(std::string path, int width, int height, bool loop)
    : m_path(std::move(path)), m_width(width), m_height(height), m_loop(loop), m_thread([this] { Run(); }) {}

VideoDecoder::~VideoDecoder() {
  {
    // Set under the mutex, so that Push cannot test its condition just before the change and then
    // sleep through the notification.
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_room.notify_all();
  // May wait for the FFmpeg call in progress: the worker looks at m_stop only between packets and
  // in Push.
  m_thread.join();
}

bool VideoDecoder::TakeDue(double clock, VideoFrame& frame) {
  bool took = false;
  {
    std::lock_guard lock(m_mutex);
    // Relies on the queue being in due order. With frames due at 0.00, 0.04 and 0.08 and a clock
    // of 0.05, the second replaces the first in `frame` and the third stays queued.
    while (!m_frames.empty() && m_frames.front().due <= clock) {
      frame = std::move(m_frames.front());
      m_frames.pop_front();
      took = true;
    }
  }
  if (took) m_room.notify_all();
  return took;
}

std::string VideoDecoder::Error() {
  std::lock_guard lock(m_mutex);
  return m_error;
}

bool VideoDecoder::Finished() {
  std::lock_guard lock(m_mutex);
  // The worker may be done while frames still wait for their time, so both must hold. An error is
  // likewise held back behind the frames decoded before it.
  return m_finished && m_frames.empty();
}

bool VideoDecoder::Push(VideoFrame frame) {
  std::unique_lock lock(m_mutex);
  // Without m_stop in the condition, a full queue would leave the destructor waiting in join
  // forever.
  m_room.wait(lock, [&] { return m_stop || m_frames.size() < kQueuedFrames; });
  if (m_stop) return false;
  m_frames.push_back(std::move(frame));
  return true;
}

void VideoDecoder::Run() {
  // Takes the mutex itself, so it must not be called with the lock held.
  auto fail = [&](std::string why) {
    std::lock_guard lock(m_mutex);
    m_error = fmt::format("cannot play \"{}\": {}", m_path, why);
    m_finished = true;
  };
  if (std::string error; !LoadFfmpeg(error)) return fail("FFmpeg cannot be loaded: " + error);
  QuietLibraryLog();

  // Stays a raw pointer until opening succeeds: on failure avformat_open_input leaves nothing to
  // close.
  AVFormatContext* rawFormat = nullptr;
  if (int r = Ff().avformat_open_input(&rawFormat, m_path.c_str(), nullptr, nullptr); r < 0) return fail(AvError(r));
  std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
  if (int r = Ff().avformat_find_stream_info(format.get(), nullptr); r < 0) return fail(AvError(r));
  const AVCodec* codec = nullptr;
  int index = Ff().av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (index < 0) return fail("no video stream");
  AVStream* stream = format->streams[index];
  std::unique_ptr<AVCodecContext, CodecCloser> decoder(Ff().avcodec_alloc_context3(codec));
  if (int r = Ff().avcodec_parameters_to_context(decoder.get(), stream->codecpar); r < 0) return fail(AvError(r));
  if (int r = Ff().avcodec_open2(decoder.get(), codec, nullptr); r < 0) return fail(AvError(r));
  if (decoder->width <= 0 || decoder->height <= 0) return fail("no picture size");

  std::unique_ptr<SwsContext, ScaleCloser> scale(
      Ff().sws_getContext(decoder->width, decoder->height, decoder->pix_fmt, m_width, m_height, AV_PIX_FMT_RGBA,
                     SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!scale) return fail("no conversion to RGBA");
  std::unique_ptr<AVFrame, FrameCloser> picture(Ff().av_frame_alloc());
  std::unique_ptr<AVPacket, PacketCloser> packet(Ff().av_packet_alloc());

  // Timestamps count in units of the stream's time base: with 1/90000, a timestamp of 180000 is 2
  // seconds.
  const double timeBase = av_q2d(stream->time_base);
  // The inverse of the average rate: 25 frames a second give 0.04. A stream that states no rate
  // counts as 30 a second.
  const double frameSeconds =
      stream->avg_frame_rate.num > 0 ? av_q2d(av_inv_q(stream->avg_frame_rate)) : 1.0 / 30.0;
  double offset = 0;     // where the current pass starts on the playback clock
  double firstPts = -1;  // the file's first timestamp, in seconds
  // One frame before zero, so that a first frame without a timestamp is due at 0.
  double lastDue = -frameSeconds;
  int loop = 0;
  int framesThisPass = 0;

  // Hands every frame the decoder has ready to the queue; false once stopping.
  auto drain = [&]() {
    // Any nonzero result ends the loop, whether the decoder wants more input, is fully flushed or
    // reports an error.
    while (Ff().avcodec_receive_frame(decoder.get(), picture.get()) == 0) {
      double due = lastDue + frameSeconds;
      if (picture->best_effort_timestamp != AV_NOPTS_VALUE) {
        double pts = static_cast<double>(picture->best_effort_timestamp) * timeBase;
        if (firstPts < 0) firstPts = pts;
        // Measured from the pass's first timestamp, as a file need not start at 0: with offset 10,
        // firstPts 1.40 and pts 1.44, the frame is due at 10.04.
        due = offset + (pts - firstPts);
      }
      lastDue = due;
      ++framesThisPass;
      VideoFrame frame{due, loop, std::vector<uint8_t>(static_cast<size_t>(m_width) * m_height * 4)};
      // RGBA is packed into a single plane, so the other three stay unused. Rows follow each other
      // without padding, 1,280 bytes each at a width of 320.
      uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
      int strides[4] = {m_width * 4, 0, 0, 0};
      Ff().sws_scale(scale.get(), picture->data, picture->linesize, 0, decoder->height, planes, strides);
      // Releases the decoded picture before Push, which may block for as long as the queue is
      // full.
      Ff().av_frame_unref(picture.get());
      if (!Push(std::move(frame))) return false;
    }
    return true;
  };

  for (;;) {
    {
      // Packets of other streams, and those that yield no frame, never reach Push, so the stop
      // flag has to be looked at here too.
      std::lock_guard lock(m_mutex);
      if (m_stop) return;
    }
    int r = Ff().av_read_frame(format.get(), packet.get());
    if (r >= 0) {
      bool ours = packet->stream_index == index;
      if (ours) Ff().avcodec_send_packet(decoder.get(), packet.get());
      Ff().av_packet_unref(packet.get());
      // Emptying the decoder after each packet keeps it ready to accept the next one.
      if (ours && !drain()) return;
      continue;
    }
    // End of the file (or a read error, handled the same): flush what the decoder holds.
    Ff().avcodec_send_packet(decoder.get(), nullptr);
    // The null packet releases frames the decoder was holding back; they still belong to this
    // pass, so they go out before the offset moves.
    if (!drain()) return;
    // Checked on every pass: a looping file that yields no frames would otherwise be read round
    // and round without end.
    if (framesThisPass == 0) return fail(r == AVERROR_EOF ? "no frame decoded" : AvError(r));
    if (!m_loop) {
      std::lock_guard lock(m_mutex);
      m_finished = true;
      return;
    }
    // Again from the start: the next pass follows the last frame by one frame's length.
    if (int s = Ff().av_seek_frame(format.get(), index, stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time,
                              AVSEEK_FLAG_BACKWARD);
        s < 0)
      return fail(AvError(s));
    // After the null packet the decoder takes no more input until it is flushed.
    Ff().avcodec_flush_buffers(decoder.get());
    // With the last frame due at 9.96 and a frame length of 0.04, the next pass starts at 10.00;
    // resetting firstPts puts its first timestamp exactly there.
    offset = lastDue + frameSeconds;
    firstPts = -1;
    framesThisPass = 0;
    ++loop;
  }
}

}  // namespace eng::video
