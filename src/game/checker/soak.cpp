#include "game/checker/soak.h"

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/process_memory.h"
#include "game/checker/level_checker.h"
#include "game/checker/play_session.h"
#include "game/core/level/level.h"
#include "game/core/link/link.h"

namespace game {
namespace {

constexpr float kAttemptSeconds = 30;  // game time one attempt may take
constexpr float kSettleTimeout = 6;    // from a release until the level takes a press again
constexpr int kMaxHoldFrames = 40;
constexpr int kRssEvery = 100;         // attempts between resident memory lines

enum class Outcome { Won, Lost, Unfinished };

// Half the shots go at a link target in reach, so catches, wins and what follows them are played
// too; the others anywhere in the view.
eng::Vector2 RandomAim(PlaySession& s, std::mt19937_64& random) {
  std::uniform_real_distribution<float> unit(-1, 1);
  std::vector<const Link*> inReach;
  for (const Link* link : s.scene().FindObjectsOfType<Link>())
    if (s.FirstHit(PlaySession::AimPoint(*link)) == &link->gameObject()) inReach.push_back(link);
  if (!inReach.empty() && random() % 2 == 0) return PlaySession::AimPoint(*inReach[random() % inReach.size()]);
  const eng::Vector2 half = s.HalfView();
  return s.ViewCenter() + eng::Vector2{half.x * unit(random), half.y * unit(random)};
}

// A press at the aim, a hold of a few frames wandering a little, and the release.
void Shoot(PlaySession& s, std::mt19937_64& random) {
  std::uniform_real_distribution<float> wander(-0.05f, 0.05f);
  eng::Vector2 point = RandomAim(s, random);
  s.Press(point);
  const int hold = 1 + static_cast<int>(random() % kMaxHoldFrames);
  for (int held = 0; held < hold && !s.level().IsFinished(); ++held) {
    point += eng::Vector2{wander(random), wander(random)};
    s.Drag(point);
  }
  s.Release(point);
}

Outcome PlayAttempt(PlaySession& s, std::mt19937_64& random) {
  const Level& lv = s.level();
  while (!lv.IsFinished() && s.PlayTime() < kAttemptSeconds) {
    if (!s.WaitUntil([&] { return lv.IsFinished() || s.Ready(); }, kSettleTimeout)) break;
    if (lv.IsFinished()) break;
    // Sometimes waits before the shot, so moving parts are met at other moments.
    if (random() % 3 == 0) s.Wait(0.1f * static_cast<float>(random() % 20));
    if (s.Ready()) Shoot(s, random);
  }
  // A win or loss ends after its popups' delays; let them run as they would in the game.
  if (lv.IsFinished()) s.Wait(2);
  return lv.isWin ? Outcome::Won : lv.isLose ? Outcome::Lost : Outcome::Unfinished;
}

std::string Mb(long kb) { return fmt::format("{:.1f} MB", static_cast<double>(kb) / 1024); }

}  // namespace

int Soak(std::ostream& out, int attempts, uint64_t seed) {
  const std::vector<int> ids = LevelTemplateIds();
  if (ids.empty()) {
    out << "no level templates\n";
    return 1;
  }
  std::mt19937_64 random(seed);
  SoakFigures figures;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    const int id = ids[static_cast<size_t>(attempt - 1) % ids.size()];
    {
      eng::LogCapture log;  // one attempt's lines at a time: a capture kept for the run would grow
      PlaySession session(id);
      if (!session.loaded()) {
        out << "Level" << id << ": no level was made" << std::endl;
        return 1;
      }
      switch (PlayAttempt(session, random)) {
        case Outcome::Won: ++figures.wins; break;
        case Outcome::Lost: ++figures.losses; break;
        case Outcome::Unfinished: ++figures.unfinished; break;
      }
      for (const eng::LogLine& line : log.Lines()) {
        if (line.level != eng::LogLevel::Error) continue;
        if (++figures.errorLines <= 10) out << "Level" << id << ": error: " << line.text << '\n';
      }
    }
    figures.attempts = attempt;
    if (attempt == kRssEvery) {
      figures.rssAt100Kb = eng::ProcessMemory::ResidentKb();
      figures.heapAt100Kb = eng::ProcessMemory::HeapInUseKb();
    }
    if (attempt % kRssEvery == 0 || attempt == attempts)
      out << fmt::format("attempt {}: RSS {}, heap in use {}", attempt, Mb(eng::ProcessMemory::ResidentKb()), Mb(eng::ProcessMemory::HeapInUseKb())) << std::endl;
  }
  figures.rssEndKb = eng::ProcessMemory::ResidentKb();
  figures.heapEndKb = eng::ProcessMemory::HeapInUseKb();
  out << fmt::format("{} attempts: {} won, {} lost, {} unfinished; {} error lines", figures.attempts, figures.wins,
                     figures.losses, figures.unfinished, figures.errorLines);
  if (figures.rssAt100Kb > 0)
    out << fmt::format("; RSS {} at attempt {}, {} at the end ({:+.2f} MB)", Mb(figures.rssAt100Kb), kRssEvery,
                       Mb(figures.rssEndKb), static_cast<double>(figures.rssEndKb - figures.rssAt100Kb) / 1024)
        << fmt::format("; heap in use {:+.2f} MB", static_cast<double>(figures.heapEndKb - figures.heapAt100Kb) / 1024);
  out << std::endl;
  return 0;
}

}  // namespace game
