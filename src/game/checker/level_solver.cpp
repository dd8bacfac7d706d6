#include "game/checker/level_solver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/checker/play_session.h"
#include "game/checker/workers.h"
#include "game/core/charactor/charactor.h"
#include "game/core/level/level.h"
#include "game/core/link/link.h"

namespace game {
namespace {

constexpr float kSweepStep = 0.5f;   // degrees between the rays of an aim sweep
constexpr float kWaitStep = 0.1f;    // seconds between release times tried before a shot
constexpr float kMaxWait = 3.0f;     // the longest wait tried before a shot
constexpr float kSettleTimeout = 8;  // from a release until the level takes a press again
constexpr float kEndTimeout = 6;     // for a pending win or loss to come
constexpr float kMaxWindow = 3.0f;   // timing windows are measured up to this long
constexpr int kMaxPlays = 20000;     // plays a level's search may take, over all first shots
constexpr float kViewMargin = 0.2f;  // presses stay this far inside the view
constexpr float kMinPressReach = 0.3f;  // and this far from the hand, so the aim is exact
constexpr float kArrivalPhase = 0.5f;  // seconds within which equal arrivals count as one
constexpr float kWideInterval = 6;      // degrees from which a target is aimed at near its ends too
constexpr float kEndAims[] = {0.5f, 0.15f, 0.85f};  // where in the interval aims 0, 1, 2 lie

// A direction that catches a target: the middle of its widest caught interval (aim 0) and, for
// a wide one, also near either end (aims 1 and 2), since some targets keep the character where
// the hand lands on them.
struct Catch {
  std::string target;
  int aim = 0;
  float angle = 0;
  eng::Vector2 press;  // where to press and release to aim that way
};

// A shot of a plan: wait this long once the level takes a press, then aim at that target. A
// plan replays deterministically, so an aim found while branching at the same moment holds; one
// whose wait was changed since is found again by target.
struct Step {
  float wait = 0;
  Catch shot;
  bool aimed = true;  // shot.press was found at this very moment
};
using Plan = std::vector<Step>;

enum class Outcome { Ready, Won, Lost, Broken };

int FramesOf(float seconds) { return static_cast<int>(std::lround(seconds / PlaySession::kFrame)); }

// The link target a shot from the hand along `degrees` catches, if any, and where.
const Link* CaughtAlong(const PlaySession& s, float degrees, eng::Vector2* point = nullptr) {
  const Level& lv = s.level();
  const float radians = degrees * eng::math::kDeg2Rad;
  const eng::Vector2 hand = s.HandPoint();
  const eng::Vector2 end = hand + eng::Vector2{std::cos(radians), std::sin(radians)} * lv.maxDistance;
  const std::vector<eng::RaycastHit2D> hits = eng::Physics2D::LinecastAll(hand, end, static_cast<uint32_t>(lv.hitLayer));
  if (hits.empty()) return nullptr;
  const eng::GameObject& hit = hits.front().collider->gameObject();
  if (eng::LayerMask::LayerToName(hit.layer()) != "Link") return nullptr;
  if (point) *point = hits.front().point;
  return hit.GetComponent<Link>();
}

// A point along the aim that a finger can press: the caught point when it is well inside the
// view, else the farthest point of the aim that is.
std::optional<eng::Vector2> PressPoint(const PlaySession& s, eng::Vector2 caught) {
  const eng::Vector2 hand = s.HandPoint();
  const eng::Vector2 centre = s.ViewCenter();
  const eng::Vector2 half = s.HalfView() - eng::Vector2{kViewMargin, kViewMargin};
  const eng::Vector2 along = caught - hand;
  const float length = along.Magnitude();
  if (length <= 0) return std::nullopt;
  for (float reach = length; reach >= kMinPressReach; reach -= 0.1f) {
    const eng::Vector2 p = hand + along * (reach / length);
    if (std::fabs(p.x - centre.x) <= half.x && std::fabs(p.y - centre.y) <= half.y) return p;
  }
  return std::nullopt;
}

// One representative aim per target the hand can catch now, in sweep order.
std::vector<Catch> Sweep(const PlaySession& s) {
  const int rays = static_cast<int>(std::lround(360 / kSweepStep));
  std::vector<const Link*> caught(static_cast<size_t>(rays));
  for (int i = 0; i < rays; ++i) caught[static_cast<size_t>(i)] = CaughtAlong(s, -180 + kSweepStep * static_cast<float>(i));

  // Runs of rays catching one target, joined across the wrap at -180°.
  struct Run {
    int first, length;
  };
  std::map<const Link*, Run> widest;
  std::vector<const Link*> order;
  int start = 0;
  while (start < rays && caught[static_cast<size_t>(start)] == caught[static_cast<size_t>(rays - 1)]) ++start;
  if (start == rays) start = 0;  // one target (or none) all around
  for (int k = 0; k < rays;) {
    const int first = (start + k) % rays;
    const Link* link = caught[static_cast<size_t>(first)];
    int length = 1;
    while (k + length < rays && caught[static_cast<size_t>((start + k + length) % rays)] == link) ++length;
    k += length;
    if (!link) continue;
    auto [it, added] = widest.try_emplace(link, Run{first, length});
    if (added) order.push_back(link);
    else if (length > it->second.length) it->second = {first, length};
  }

  std::vector<Catch> catches;
  for (const Link* link : order) {
    const Run run = widest[link];
    const int aims = static_cast<float>(run.length) * kSweepStep >= kWideInterval ? 3 : 1;
    for (int aim = 0; aim < aims; ++aim) {
      const float at = -180 + kSweepStep * (static_cast<float>(run.first) + static_cast<float>(run.length - 1) * kEndAims[aim]);
      const float angle = std::remainder(at, 360.0f);
      eng::Vector2 point;
      if (CaughtAlong(s, angle, &point) != link) continue;
      if (std::optional<eng::Vector2> press = PressPoint(s, point))
        catches.push_back({link->transform().Path(), aim, angle, *press});
    }
  }
  return catches;
}

// What the physics of the level looks like now: which colliders are there, and where.
std::string PhysicsState(const PlaySession& s, bool withPlaces) {
  std::string state;
  for (const eng::Collider2D* c : s.scene().FindObjectsOfType<eng::Collider2D>()) {
    if (!c->enabled()) continue;
    state += c->transform().Path();
    if (withPlaces) {
      const eng::Bounds2D b = c->bounds();
      state += fmt::format("@{:.2f},{:.2f},{:.2f},{:.2f}", b.min.x, b.min.y, b.max.x, b.max.y);
    }
    state += ';';
  }
  return state;
}

// Where the play stands once a shot is over: where the character hangs (on what, and where on
// it), what is there, and roughly when (traps that come and go look alike between changes, but
// what follows depends on how long ago the last one was).
std::string ArrivalState(const PlaySession& s) {
  const Charactor* ch = s.level().charactor.Get();
  const Link* at = ch ? ch->currentLink.Get() : nullptr;
  const eng::Vector2 hand = s.HandPoint();
  const long phase = std::lround(s.PlayTime() / kArrivalPhase);
  return fmt::format("{}@{:.1f},{:.1f}~{}|{}", at ? at->transform().Path() : std::string("start"), hand.x, hand.y,
                     phase, PhysicsState(s, false));
}

// Plays on until the level takes a press, or ends. After a shot that is once the character has
// flown (between the catch and the flight the level takes presses too). On a winning or losing
// target the level may take a press for a moment before its end comes: that end counts.
Outcome Settle(PlaySession& s, bool afterShot) {
  const Level& lv = s.level();
  bool flew = !afterShot;
  s.WaitUntil(
      [&] {
        flew = flew || lv.isFly;
        return lv.IsFinished() || (flew && s.Ready());
      },
      kSettleTimeout);
  const Charactor* ch = lv.charactor.Get();
  const Link* at = ch ? ch->currentLink.Get() : nullptr;
  if (!lv.IsFinished() && (!s.Ready() || (at && (at->isWin || at->isLose))))
    s.WaitUntil([&] { return lv.IsFinished(); }, kEndTimeout);
  if (lv.isWin) return Outcome::Won;
  if (lv.isLose) return Outcome::Lost;
  return flew && s.Ready() ? Outcome::Ready : Outcome::Broken;
}

// Ticks `frames` frames, stopping early when the level ends.
void WaitFrames(PlaySession& s, int frames) {
  for (int i = 0; i < frames && !s.level().IsFinished(); ++i) s.Tick();
}

void Tap(PlaySession& s, eng::Vector2 point) {
  s.Press(point);
  s.Release(point);
}

// A play of `plan` from the level's start.
struct Play {
  Plan plan;
  Outcome outcome = Outcome::Broken;
  std::vector<SolvedShot> shots;
  std::vector<eng::ReplayEvent> events;
  std::string arrival;                   // when Ready: ArrivalState
  std::vector<std::pair<Catch, float>> next;  // when asked for: the shots to try next, with their waits
};

class Search {
 public:
  Search(int id, float startAfter) : m_id(id), m_startAfter(startAfter) {}
  int plays() const { return m_plays; }

  // Plays `plan`; with `branch` also samples the next shots once it is over.
  Play Run(const Plan& plan, bool branch) {
    ++m_plays;
    Play play;
    play.plan = plan;
    PlaySession s(m_id);
    if (!s.loaded()) return play;
    Outcome outcome = Settle(s, false);
    if (m_startAfter > 0) {
      s.WaitUntil([&] { return s.PlayTime() >= m_startAfter; }, m_startAfter + 1);
      outcome = Settle(s, false);
    }
    for (const Step& step : plan) {
      if (outcome != Outcome::Ready) break;
      WaitFrames(s, FramesOf(step.wait));
      if (!s.Ready()) {
        outcome = s.level().isLose ? Outcome::Lost : Outcome::Broken;
        break;
      }
      std::optional<Catch> shot = step.shot;
      if (!step.aimed) {
        const std::vector<Catch> catches = Sweep(s);
        const auto it = std::ranges::find_if(
            catches, [&](const Catch& c) { return c.target == step.shot.target && c.aim == step.shot.aim; });
        shot = it == catches.end() ? std::nullopt : std::optional<Catch>(*it);
      }
      if (!shot) {
        outcome = Outcome::Broken;  // the target is out of reach at that time
        break;
      }
      Tap(s, shot->press);
      play.shots.push_back({shot->target, shot->angle, static_cast<float>(s.events().back().t)});
      outcome = Settle(s, true);
    }
    play.outcome = outcome;
    play.events = s.events();
    if (outcome != Outcome::Ready) return play;
    play.arrival = ArrivalState(s);
    if (branch) Branch(s, play);
    return play;
  }

 private:
  // Every shot worth trying next: each target at each sampled release time, or only at the
  // first when nothing in the level's physics changes over the samples. (Equal states at two
  // times need not have the same future: a trap that blinks looks the same all the time it is
  // away, yet only the start of that time lets a flight through.)
  static void Branch(PlaySession& s, Play& play) {
    const std::string first = PhysicsState(s, true);
    bool changes = false;
    std::string swept;  // the state the last sweep saw, with the hand
    std::vector<Catch> catches;
    int waited = 0;
    for (int k = 0; k * kWaitStep <= kMaxWait + 1e-4f; ++k) {
      const int frames = FramesOf(static_cast<float>(k) * kWaitStep);
      WaitFrames(s, frames - waited);
      waited = frames;
      if (!s.Ready()) break;
      const std::string state = PhysicsState(s, true);
      changes = changes || state != first;
      const eng::Vector2 hand = s.HandPoint();
      std::string seen = fmt::format("{}hand@{},{}", state, hand.x, hand.y);
      if (seen != swept) {
        catches = Sweep(s);
        swept = std::move(seen);
      }
      for (const Catch& c : catches) play.next.emplace_back(c, static_cast<float>(k) * kWaitStep);
    }
    if (!changes) std::erase_if(play.next, [](const auto& shot) { return shot.second > 0; });
  }

  int m_id;
  float m_startAfter;
  int m_plays = 0;
};

int TimedShots(const Plan& plan) {
  return static_cast<int>(std::ranges::count_if(plan, [](const Step& step) { return step.wait > 0; }));
}

// One breadth-first search for the shortest win among plans starting with one of `firsts` that
// wait before at most `timed` of their shots. Most puzzles need the right moment for only one or
// two shots, and trying every release time before every shot multiplies the plays at each depth.
struct Tier {
  int maxShots;
  int timed;
};

struct TierResult {
  std::optional<Play> win;
  bool limited = false;  // some plan was not tried because it waits before more shots
};

TierResult ShortestFrom(Search& search, const std::vector<Plan>& firsts, Tier tier, int& budget) {
  TierResult result;
  std::deque<Plan> queue;
  for (const Plan& plan : firsts) {
    if (TimedShots(plan) <= tier.timed) queue.push_back(plan);
    else result.limited = true;
  }
  std::map<std::string, int> arrived;  // an arrival, and the fewest timed shots that reached it
  while (!queue.empty() && budget > 0) {
    --budget;
    Plan plan = std::move(queue.front());
    queue.pop_front();
    const bool deeper = static_cast<int>(plan.size()) < tier.maxShots;
    Play play = search.Run(plan, deeper);
    if (play.outcome == Outcome::Won) {
      result.win = std::move(play);
      return result;
    }
    if (play.outcome != Outcome::Ready) continue;
    const int used = TimedShots(plan);
    auto [seen, added] = arrived.try_emplace(play.arrival, used);
    if (!added && seen->second <= used) continue;
    seen->second = used;
    for (const auto& [c, wait] : play.next) {
      if (wait > 0 && used >= tier.timed) {
        result.limited = true;
        continue;
      }
      Plan longer = plan;
      longer.push_back({wait, c});
      queue.push_back(std::move(longer));
    }
  }
  return result;
}

// The shortest win among plans starting with `firsts`, allowing one more timed shot at a time.
// A win found with few timed shots may be longer than one with more: once found, the next tier
// looks for a shorter one with as many plays again (at least a quarter of the budget).
std::optional<Play> ShortestFrom(Search& search, const std::vector<Plan>& firsts, int maxShots, int budget) {
  const int given = budget;
  TierResult found;
  int timed = 0;
  for (; timed <= maxShots && budget > 0 && !found.win; ++timed) {
    found = ShortestFrom(search, firsts, {maxShots, timed}, budget);
    if (!found.win && !found.limited) return std::nullopt;
  }
  if (found.win && found.limited && found.win->plan.size() > 1) {
    int again = std::min(budget, std::max(given - budget, given / 4));
    TierResult shorter = ShortestFrom(search, firsts, {static_cast<int>(found.win->plan.size()) - 1, timed}, again);
    if (shorter.win) return shorter.win;
  }
  return found.win;
}

// How long a span of waits before shot `index` still wins, the other shots kept: contiguous
// around the found one, in frames, measured up to kMaxWindow.
float Window(Search& search, const Plan& plan, size_t index, bool& capped) {
  const int chosen = FramesOf(plan[index].wait);
  auto wins = [&](int frames) {
    Plan tried = plan;
    tried[index].wait = static_cast<float>(frames) * PlaySession::kFrame;
    for (size_t later = index; later < tried.size(); ++later) tried[later].aimed = false;
    return search.Run(tried, false).outcome == Outcome::Won;
  };
  const int coarse = FramesOf(kWaitStep);
  const int most = FramesOf(kMaxWindow);
  // Outward in coarse steps to the first loss, then frame by frame back to the edge.
  auto edge = [&](int direction) {
    int good = chosen;
    for (;;) {
      const int next = good + direction * coarse;
      if (next < 0 || std::abs(next - chosen) > most || !wins(next)) break;
      good = next;
    }
    for (int next = good + direction; next >= 0 && std::abs(next - chosen) <= most && wins(next); next += direction) good = next;
    return good;
  };
  const int high = edge(+1), low = edge(-1);
  const int span = high - low + 1;
  capped = span >= most;
  return static_cast<float>(std::min(span, most)) * PlaySession::kFrame;
}

std::string Degrees(float angle) { return fmt::format("{:.1f}°", angle); }

std::string ShotsText(const std::vector<SolvedShot>& shots, bool withTargets) {
  std::string text;
  for (const SolvedShot& shot : shots) {
    if (!text.empty()) text += ", ";
    text += fmt::format("{} at {:.2f} s", Degrees(shot.angle), shot.releaseTime);
    if (withTargets) text += " (" + shot.target.substr(shot.target.rfind('/') + 1) + ")";
  }
  return text;
}

std::string WindowText(const SolveReport& r) {
  return fmt::format("{}{:.2f} s", r.windowCapped ? "≥ " : "", r.tightestWindow);
}

nlohmann::json ToJson(const SolveReport& r) {
  nlohmann::json shots = nlohmann::json::array();
  for (const SolvedShot& s : r.shots) shots.push_back({{"target", s.target}, {"angle", s.angle}, {"release", s.releaseTime}});
  return {{"id", r.id},         {"won", r.won},
          {"shots", shots},     {"firstShots", r.firstShots},
          {"firstWins", r.firstShotsThatWin}, {"window", r.tightestWindow},
          {"capped", r.windowCapped},         {"plays", r.plays},
          {"replayFile", r.replayFile}};
}

SolveReport FromJson(const nlohmann::json& j) {
  SolveReport r;
  r.id = j.at("id");
  r.won = j.at("won");
  for (const nlohmann::json& s : j.at("shots")) r.shots.push_back({s.at("target"), s.at("angle"), s.at("release")});
  r.firstShots = j.at("firstShots");
  r.firstShotsThatWin = j.at("firstWins");
  r.tightestWindow = j.at("window");
  r.windowCapped = j.at("capped");
  r.plays = j.at("plays");
  r.replayFile = j.at("replayFile");
  return r;
}

// Sets r.replayFile once written.
void WriteReplay(SolveReport& r, const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / ("Level" + std::to_string(r.id) + ".jsonl");
  std::ofstream out(file);
  for (const eng::ReplayEvent& e : r.replay) out << eng::FormatReplayLine(e) << '\n';
  if (!out.flush()) {
    eng::Log::Error(fmt::format("solver: cannot write the replay \"{}\"", file.string()));
    return;
  }
  r.replayFile = file.string();
}

}  // namespace

std::string SolveReport::Line() const {
  const std::string name = "Level" + std::to_string(id);
  const std::string first = fmt::format("first shots: {} of {} can win", firstShotsThatWin, firstShots);
  if (!won) return fmt::format("{}: NO WIN found ({}; {} plays)", name, first, plays);
  std::string line = fmt::format("{}: won in {} shot{}: {}; {}; tightest window {}; {} plays", name, shots.size(),
                                 shots.size() == 1 ? "" : "s", ShotsText(shots, true), first, WindowText(*this), plays);
  if (!replayFile.empty()) line += "; replay " + replayFile;
  return line;
}

std::string MarkdownHeader() {
  return "| Level | Shots | Shortest win (aim at release time) | First shots that can win | Tightest window |\n"
         "|---:|---:|---|---:|---:|\n";
}

std::string SolveReport::MarkdownRow() const {
  if (!won) return fmt::format("| {} | none | no win found | {} of {} | - |", id, firstShotsThatWin, firstShots);
  return fmt::format("| {} | {} | {} | {} of {} | {} |", id, shots.size(), ShotsText(shots, true), firstShotsThatWin,
                     firstShots, WindowText(*this));
}

SolveReport SolveLevel(int id, float startAfter, int maxShots) {
  eng::LogCapture quiet;  // the plays' own lines (losses, misses) are not the report
  SolveReport report;
  report.id = id;
  Search search(id, startAfter);
  const Play start = search.Run({}, true);
  if (start.outcome == Outcome::Ready) {
    // The first shots by target, each with the release times worth trying.
    std::map<std::string, std::vector<Plan>> byTarget;
    std::vector<std::string> targets;
    for (const auto& [c, wait] : start.next) {
      auto [it, added] = byTarget.try_emplace(c.target);
      if (added) targets.push_back(c.target);
      it->second.push_back({{wait, c}});
    }
    report.firstShots = static_cast<int>(targets.size());
    const int budget = std::max(50, kMaxPlays / std::max(1, report.firstShots));
    std::optional<Play> best;
    for (const std::string& target : targets) {
      std::optional<Play> win = ShortestFrom(search, byTarget[target], maxShots, budget);
      if (!win) continue;
      ++report.firstShotsThatWin;
      if (!best || win->shots.size() < best->shots.size()) best = std::move(win);
    }
    if (best) {
      report.won = true;
      report.shots = best->shots;
      report.replay = best->events;
      report.tightestWindow = kMaxWindow;
      report.windowCapped = true;
      for (size_t i = 0; i < best->plan.size(); ++i) {
        bool capped = false;
        const float window = Window(search, best->plan, i, capped);
        if (window < report.tightestWindow) {
          report.tightestWindow = window;
          report.windowCapped = capped;
        }
      }
    }
  }
  report.plays = search.plays();
  return report;
}

int SolveLevels(std::ostream& out, const std::vector<int>& ids, int workers, bool markdown,
                const std::filesystem::path& solutionsDir, float startAfter) {
  const KeepAssetsLoaded keep;
  int unsolved = 0;
  if (markdown) out << MarkdownHeader();
  RunInWorkers(
      static_cast<int>(ids.size()), workers,
      [&](int i) {
        SolveReport report = SolveLevel(ids[static_cast<size_t>(i)], startAfter);
        if (report.won) WriteReplay(report, solutionsDir);
        return ToJson(report).dump();
      },
      [&](int i, const std::optional<std::string>& result) {
        SolveReport report;
        report.id = ids[static_cast<size_t>(i)];
        if (result) report = FromJson(nlohmann::json::parse(*result));
        unsolved += report.won && !report.replayFile.empty() ? 0 : 1;
        out << (markdown ? report.MarkdownRow() : report.Line()) << std::endl;
      });
  if (!markdown)
    out << ids.size() << " levels solved: " << ids.size() - static_cast<size_t>(unsolved) << " won, " << unsolved
        << " without a win" << std::endl;
  return ids.empty() || unsolved > 0 ? 1 : 0;
}

}  // namespace game
