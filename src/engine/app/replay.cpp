/*
 * Reads and writes recorded pointer events as lines of JSON and plays them back by time.
 * LoadReplay passes each line to ParseReplayLine and sorts the results; ReplayPlayer then walks
 * that list once, front to back, as Deliver is called with later and later times. FormatReplayLine
 * writes the same keys that the parser reads.
 */
#include "engine/app/replay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace eng {
namespace {

// Used in both directions, by the parser and the formatter, so a kind added here can be written
// and read back.
constexpr std::pair<ReplayEvent::Kind, const char*> kKinds[] = {
    {ReplayEvent::Kind::Down, "down"},
    {ReplayEvent::Kind::Move, "move"},
    {ReplayEvent::Kind::Up, "up"},
    {ReplayEvent::Kind::Click, "click"}};

// A coordinate such as 1e39 would become an infinite float: refused like a missing one.
bool Number(const nlohmann::json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  double v = it->get<double>();
  // Compared as a double, before the narrowing; the negated form refuses NaN as well.
  if (!(std::fabs(v) <= FLT_MAX)) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace

std::optional<ReplayEvent> ParseReplayLine(const std::string& line, std::string& error) {
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  ReplayEvent e;
  auto t = j.find("t");
  if (t == j.end() || !t->is_number() || t->get<double>() < 0) {
    error = "\"t\" must be a number of seconds >= 0";
    return std::nullopt;
  }
  e.t = t->get<double>();
  auto type = j.find("type");
  // A missing or non-string type matches no entry, so it ends in the same error as an unknown
  // name.
  auto kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) {
    return type != j.end() && type->is_string() && type->get<std::string>() == k.second;
  });
  if (kind == std::end(kKinds)) {
    error = "\"type\" must be one of down, move, up, click";
    return std::nullopt;
  }
  e.kind = kind->first;
  if (e.kind == ReplayEvent::Kind::Click) {
    auto path = j.find("path");
    if (path == j.end() || !path->is_string()) {
      error = "a click needs a \"path\"";
      return std::nullopt;
    }
    e.path = path->get<std::string>();
    return e;
  }
  // Window pixels win when a line has both pairs. If only "x" is there, e.x is already set, but
  // the world pair overwrites both.
  if (Number(j, "x", e.x) && Number(j, "y", e.y)) return e;
  if (Number(j, "wx", e.x) && Number(j, "wy", e.y)) {
    e.world = true;
    return e;
  }
  error = "a pointer event needs \"x\" and \"y\" (window pixels) or \"wx\" and \"wy\" (world)";
  return std::nullopt;
}

// The ordered JSON type keeps the keys as inserted: {"t":0.5,"type":"down","x":270.0,"y":480.0}.
std::string FormatReplayLine(const ReplayEvent& e) {
  nlohmann::ordered_json j;
  j["t"] = e.t;
  for (const auto& [kind, name] : kKinds)
    if (kind == e.kind) j["type"] = name;
  if (e.kind == ReplayEvent::Kind::Click) {
    j["path"] = e.path;
  } else {
    j[e.world ? "wx" : "x"] = e.x;
    j[e.world ? "wy" : "y"] = e.y;
  }
  return j.dump();
}

std::optional<std::vector<ReplayEvent>> LoadReplay(const std::string& file) {
  std::error_code ec;
  std::ifstream in;
  // A folder opens as a stream that reads nothing: refuse it like a missing file.
  if (std::filesystem::is_regular_file(file, ec)) in.open(file);
  if (!in.is_open()) {
    Log::Error(fmt::format("replay: cannot read \"{}\"", file));
    return std::nullopt;
  }
  std::vector<ReplayEvent> events;
  std::string line, error;
  for (int number = 1; std::getline(in, line); ++number) {
    // Blank lines are passed over without an error but still counted, so logged numbers match the
    // file; "\r" covers Windows line ends.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (auto e = ParseReplayLine(line, error)) events.push_back(*e);
    else Log::Error(fmt::format("replay: {}:{}: {}; line skipped", file, number, error));
  }
  // Deliver stops at the first event not yet due, so the list must be in time order. Stable, so
  // that a down and an up with the same time keep their order in the file.
  std::stable_sort(events.begin(), events.end(),
                   [](const ReplayEvent& a, const ReplayEvent& b) { return a.t < b.t; });
  return events;
}

ReplayPlayer::ReplayPlayer(std::vector<ReplayEvent> events) : m_events(std::move(events)) {}

void ReplayPlayer::Deliver(double time, const std::function<void(const ReplayEvent&)>& apply) {
  // A tolerance below one fixed step keeps "t": 0.5 on the frame whose time is 0.5 exactly,
  // despite float accumulation of the frame times.
  while (m_next < m_events.size() && m_events[m_next].t <= time + 1e-4) apply(m_events[m_next++]);
}

}  // namespace eng
