#include "game/checker/level_checker.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "game/checker/play_session.h"
#include "game/checker/workers.h"
#include "game/core/charactor/charactor.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/hint/level_hint.h"
#include "game/core/level/level.h"
#include "game/core/link/link.h"

namespace game {
namespace {

constexpr float kReadyTimeout = 1;    // seconds from the load until the level takes a press
constexpr float kAimTimeout = 8;      // for a step's target to come into reach
constexpr float kArriveTimeout = 6;   // from a release to the arrival
constexpr float kWinTimeout = 6;      // from the last arrival to the win
constexpr float kLoseTimeout = 3;     // from a miss to the loss
constexpr float kRetryWait = 0.25f;   // added before a step each time its timing lost
constexpr float kMaxExtraWait = 6;
constexpr int kHoldFrames = 6;        // held frames before a release: a short, deliberate aim
constexpr int kMaxHoldFrames = 60;    // for the aim to rest on a moving target
constexpr float kMissReach = 1.5f;    // how far from the hand a miss presses
constexpr float kViewMargin = 0.2f;   // presses stay this far inside the view

// How one play along the hint went.
struct PlayResult {
  bool won = false;
  float winSeconds = 0;
  int retryStep = -1;  // the step to try later; -1 when waiting would not help
  std::string reason;
};

std::string StepName(size_t index, const Link* link) {
  std::string name = "step " + std::to_string(index + 1);
  return link ? name + " (" + link->gameObject().name() + ")" : name;
}

std::vector<eng::Handle<Link>> HintLinks(const Level& level) {
  std::vector<eng::Handle<Link>> links;
  const LevelHint* hint = level.hint ? level.hint->GetComponent<LevelHint>() : nullptr;
  if (hint)
    for (const HintAttribute& item : hint->hintItems) links.push_back(item.link);
  return links;
}

std::optional<std::string> FirstError(const eng::LogCapture& log) {
  for (const eng::LogLine& line : log.Lines())
    if (line.level == eng::LogLevel::Error) return line.text;
  return std::nullopt;
}

// Waits until `link` is the first thing a shot at it meets, then `extraWait` more, then again
// until it is; false when the level ends or the target never comes into reach.
bool WaitForShot(PlaySession& s, const Link& link, float extraWait) {
  auto inReach = [&] {
    return s.level().IsFinished() ||
           (s.Ready() && s.FirstHit(PlaySession::AimPoint(link)) == &link.gameObject());
  };
  if (!s.WaitUntil(inReach, kAimTimeout) || s.level().IsFinished()) return false;
  if (extraWait <= 0) return true;
  s.Wait(extraWait);
  return s.WaitUntil(inReach, kAimTimeout) && !s.level().IsFinished();
}

// Presses on the target, follows it while held and releases once the aim rests on it; false
// when it never does.
bool AimAndShoot(PlaySession& s, const Link& link) {
  eng::Vector2 point = PlaySession::AimPoint(link);
  s.Press(point);
  for (int held = 1; held <= kMaxHoldFrames; ++held) {
    point = PlaySession::AimPoint(link);
    s.Drag(point);
    const Level& lv = s.level();
    if (lv.IsFinished()) return false;
    if (held >= kHoldFrames && lv.link && lv.currentLink.Get() == &link) {
      s.Release(point);
      return true;
    }
  }
  return false;
}

enum class Flight { Arrived, Ended, Missed, TimedOut };

// After a flight stops: the character has arrived and the level takes the next press, or it
// hangs on a target whose win or loss is on its way. A trap that stops a flight leaves the
// level blocked on neither, until its loss comes.
bool Settled(const PlaySession& s) {
  const Level& lv = s.level();
  const Charactor* ch = lv.charactor.Get();
  const Link* at = ch ? ch->currentLink.Get() : nullptr;
  return s.Ready() || (lv.blockLevel && at && (at->isWin || at->isLose));
}

// Plays on until the character has swung to where the hand caught, or the level has ended.
Flight WaitForArrival(PlaySession& s) {
  const Level& lv = s.level();
  bool flew = false;
  const bool done = s.WaitUntil(
      [&] {
        if (lv.IsFinished()) return true;
        flew = flew || lv.isFly;
        if (!flew) return !lv.isFire && !lv.link;  // the hand came down on nothing
        return !lv.isFly && Settled(s);
      },
      kArriveTimeout);
  if (lv.IsFinished()) return Flight::Ended;
  if (!done) return Flight::TimedOut;
  return flew ? Flight::Arrived : Flight::Missed;
}

PlayResult Lost(int lastShot, std::string what) {
  return {false, 0, lastShot, "lost " + std::move(what)};
}

// Follows the hint steps, waiting `extraWaits[i]` longer before step i than it has to.
PlayResult PlayHint(PlaySession& s, std::vector<float>& extraWaits) {
  const std::vector<eng::Handle<Link>> steps = HintLinks(s.level());
  if (steps.empty()) return {false, 0, -1, "the level has no hint steps"};
  extraWaits.resize(steps.size());
  if (!s.WaitUntil([&] { return s.Ready(); }, kReadyTimeout)) return {false, 0, -1, "the level never takes a press"};

  int lastShot = -1;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Link* link = steps[i].Get();
    const std::string step = StepName(i, link);
    if (!link) return {false, 0, -1, step + " names no link target"};
    if (!WaitForShot(s, *link, extraWaits[i])) {
      if (s.level().isLose) return Lost(lastShot, "while waiting for " + step);
      if (s.level().isWin) return {false, 0, -1, "won before " + step};
      return {false, 0, -1, step + ": the target never comes into reach"};
    }
    lastShot = static_cast<int>(i);
    if (!AimAndShoot(s, *link)) return {false, 0, lastShot, step + ": the aim never rests on the target"};
    switch (WaitForArrival(s)) {
      case Flight::Ended:
        if (s.level().isLose) return Lost(lastShot, "on the way to " + step);
        if (i + 1 < steps.size()) return {false, 0, -1, "won before the steps after " + step};
        break;
      case Flight::Missed: return {false, 0, lastShot, step + ": the hand caught nothing"};
      case Flight::TimedOut: return {false, 0, -1, step + ": the character never arrives"};
      case Flight::Arrived: break;
    }
    const Charactor* ch = s.level().charactor.Get();
    const Link* reached = ch ? ch->currentLink.Get() : nullptr;
    if (!s.level().isWin && reached != link)
      return {false, 0, lastShot, step + ": caught " + (reached ? reached->gameObject().name() : "nothing") + " instead"};
  }

  s.WaitUntil([&] { return s.level().IsFinished(); }, kWinTimeout);
  if (s.level().isLose) return Lost(lastShot, "after the last step");
  if (!s.level().isWin) return {false, 0, -1, "the last step does not win"};
  if (s.controller().currentState != State::Menu) return {false, 0, -1, "the game controller never ends the play"};
  return {true, s.PlayTime(), -1, ""};
}

// A press that aims at nothing, or at a border first, within the view; none when every
// direction catches a target.
std::optional<eng::Vector2> MissPoint(const PlaySession& s) {
  const eng::Vector2 hand = s.HandPoint();
  const eng::Vector2 half = s.HalfView() - eng::Vector2{kViewMargin, kViewMargin};
  std::optional<eng::Vector2> border;
  for (int step = 0; step < 24; ++step) {
    // Straight up first, then fanning out to both sides.
    const float degrees = 90.0f + 15.0f * static_cast<float>((step + 1) / 2) * (step % 2 ? 1.0f : -1.0f);
    const float radians = degrees * eng::math::kPi / 180;
    const eng::Vector2 point = hand + eng::Vector2{std::cos(radians), std::sin(radians)} * kMissReach;
    if (std::fabs(point.x) > half.x || std::fabs(point.y) > half.y) continue;
    const eng::GameObject* hit = s.FirstHit(point);
    if (!hit) return point;
    if (!border && eng::LayerMask::LayerToName(hit->layer()) == "LinkBorder") border = point;
  }
  return border;
}

// Empty when a shot into nothing loses; otherwise what went wrong.
std::string PlayMiss(PlaySession& s) {
  if (!s.WaitUntil([&] { return s.Ready(); }, kReadyTimeout)) return "the level never takes a press";
  const std::optional<eng::Vector2> point = MissPoint(s);
  if (!point) return "every direction catches a target: there is no way to miss";
  s.Press(*point);
  for (int held = 0; held < kHoldFrames; ++held) s.Drag(*point);
  s.Release(*point);
  s.WaitUntil([&] { return s.level().IsFinished(); }, kLoseTimeout);
  if (s.level().isWin) return "a shot into nothing wins";
  return s.level().isLose ? "" : "a shot into nothing does not lose";
}

// Plays the hint until a timing wins; the failure when none does.
std::string FindWin(int id, LevelReport& report, const eng::LogCapture& log) {
  std::vector<float> extraWaits;
  for (;;) {
    PlaySession session(id);
    ++report.tries;
    if (std::optional<std::string> error = FirstError(log)) return "load error: " + *error;
    if (!session.loaded()) return "no level was made";
    const PlayResult play = PlayHint(session, extraWaits);
    if (std::optional<std::string> error = FirstError(log)) return "error during play: " + *error;
    if (play.won) {
      report.winSeconds = play.winSeconds;
      return "";
    }
    if (play.retryStep < 0) return play.reason;
    float& wait = extraWaits[static_cast<size_t>(play.retryStep)];
    if (wait >= kMaxExtraWait) return play.reason + ", however long it waits";
    wait += kRetryWait;
  }
}

std::string Seconds(float seconds) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << seconds << " s";
  return text.str();
}

}  // namespace

std::string LevelReport::Line() const {
  const std::string name = "Level" + std::to_string(id);
  if (!passed) return name + ": FAILED: " + failure;
  const std::string tried = tries > 1 ? ", " + std::to_string(tries) + " tries" : "";
  return name + ": ok (win in " + Seconds(winSeconds) + tried + ", miss lost)";
}

std::vector<int> LevelTemplateIds() {
  std::vector<int> ids;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(eng::Resources::Root() / "Levels", ec)) {
    const std::string file = entry.path().filename().string();
    constexpr std::string_view kPrefix = "Level", kSuffix = ".json";
    if (!file.starts_with(kPrefix) || !file.ends_with(kSuffix)) continue;
    const std::string_view digits(file.data() + kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size());
    int id = 0;
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (err == std::errc{} && end == digits.data() + digits.size() && id > 0) ids.push_back(id);
  }
  std::ranges::sort(ids);
  return ids;
}

LevelReport CheckLevel(int id) {
  eng::LogCapture log;
  LevelReport report;
  report.id = id;
  report.failure = FindWin(id, report, log);
  if (report.failure.empty()) {
    PlaySession session(id);
    report.failure = PlayMiss(session);
    if (std::optional<std::string> error = FirstError(log); error && report.failure.empty())
      report.failure = "error during the miss: " + *error;
  }
  report.passed = report.failure.empty();
  return report;
}

int CheckLevels(std::ostream& out, int workers) { return CheckLevels(out, LevelTemplateIds(), workers); }

int CheckLevels(std::ostream& out, const std::vector<int>& ids, int workers) {
  const KeepAssetsLoaded keep;  // every session loads the same sprites
  int failed = 0;
  RunInWorkers(
      static_cast<int>(ids.size()), workers,
      [&](int i) {
        const LevelReport report = CheckLevel(ids[static_cast<size_t>(i)]);
        return (report.passed ? "+" : "-") + report.Line();
      },
      [&](int i, const std::optional<std::string>& result) {
        const bool passed = result && result->starts_with('+');
        failed += passed ? 0 : 1;
        const std::string line =
            result ? result->substr(1) : "Level" + std::to_string(ids[static_cast<size_t>(i)]) + ": FAILED: its worker stopped";
        out << line << std::endl;  // one line as each level finishes
      });
  if (ids.empty()) out << "no level templates under " << (eng::Resources::Root() / "Levels").string() << '\n';
  out << ids.size() << " levels checked: " << ids.size() - static_cast<size_t>(failed) << " ok, " << failed
      << " failed" << std::endl;
  return ids.empty() || failed > 0 ? 1 : 0;
}

}  // namespace game
