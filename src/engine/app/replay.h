#pragma once
// Timed pointer events for --replay and --record, one JSON object per line:
//   {"t": 0.50, "type": "down", "x": 270, "y": 480}        window pixels (origin top-left)
//   {"t": 0.75, "type": "move", "wx": 1.5, "wy": -2.0}     world units, through the main camera
//   {"t": 1.00, "type": "up",   "x": 300, "y": 200}
//   {"t": 2.00, "type": "click", "path": "Canvas/Home/BtnPlay"}   a UI element by object path
// `t` is seconds of unscaled game time: the event is applied before the first frame whose time
// reaches it, so a replay on the fixed step lands on the same frames every run.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct ReplayEvent {
  enum class Kind { Down, Move, Up, Click };
  double t = 0;
  Kind kind = Kind::Move;
  bool world = false;  // x, y are world units instead of window pixels
  float x = 0, y = 0;
  std::string path;    // Click only

  bool operator==(const ReplayEvent&) const = default;
};

// Parses one line; nullopt (and `error` set) for a line that is not a valid event.
std::optional<ReplayEvent> ParseReplayLine(const std::string& line, std::string& error);
std::string FormatReplayLine(const ReplayEvent& event);

// Reads a whole file; bad lines are logged with their line number and skipped. Nullopt, after
// an error line, when it is not a file that can be read.
std::optional<std::vector<ReplayEvent>> LoadReplay(const std::string& file);

class ReplayPlayer {
 public:
  explicit ReplayPlayer(std::vector<ReplayEvent> events);
  // Hands every event due by `time` to `apply`, in file order.
  void Deliver(double time, const std::function<void(const ReplayEvent&)>& apply);
  bool Done() const { return m_next >= m_events.size(); }

 private:
  std::vector<ReplayEvent> m_events;
  size_t m_next = 0;
};

}  // namespace eng
