#include "game/setup/level_watcher.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/level/level.h"
#include "game/ui/game_play.h"
#include "game/ui/popup/lose_popup.h"
#include "game/ui/popup/win_popup.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

std::optional<std::filesystem::path> FileOf(const std::string& name) {
  return eng::Resources::FindFile(name, eng::Template::kFileExtensions);
}

// Every "prefab" a template's JSON names, at any depth.
void CollectPrefabs(const nlohmann::json& node, std::vector<std::string>& out) {
  if (node.is_object()) {
    if (auto it = node.find("prefab"); it != node.end() && it->is_string()) out.push_back(it->get<std::string>());
    for (const auto& [key, value] : node.items()) CollectPrefabs(value, out);
  } else if (node.is_array()) {
    for (const nlohmann::json& item : node) CollectPrefabs(item, out);
  }
}

// The template `name` and the prefabs it uses, theirs included. A file that cannot be read
// adds its own name only.
std::set<std::string> TemplatesUsedBy(const std::string& name) {
  std::set<std::string> seen;
  std::vector<std::string> next{name};
  while (!next.empty()) {
    std::string current = std::move(next.back());
    next.pop_back();
    if (!seen.insert(current).second) continue;
    std::optional<std::filesystem::path> path = FileOf(current);
    if (!path) continue;
    std::ifstream in(*path);
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (!root.is_discarded()) CollectPrefabs(root, next);
  }
  return seen;
}

template <class T>
void CloseIfOpen(const eng::Handle<T>& popup) {
  if (T* p = popup.Get(); p && p->gameObject().activeInHierarchy()) p->OnClose();
}

// A reload replaces a won or lost level: its result popup goes and the in-game bar comes back.
void BackToPlay() {
  UIController* ui = UIController::instance.Get();
  if (!ui) return;
  CloseIfOpen(ui->winPopup);
  CloseIfOpen(ui->losePopup);
  if (GamePlay* bar = ui->gamePlay.Get(); bar && !bar->gameObject().activeInHierarchy()) bar->OnOpen();
}

}  // namespace

std::string LevelWatcher::LevelName() const {
  return std::string(GameController::LevelPath) + std::to_string(levelId);
}

void LevelWatcher::Start() {
  Watch();
  m_seen = m_files;
  eng::Log::Info("watch: watching " + std::to_string(m_files.size()) + " templates of " + LevelName());
  const GameController* gc = GameController::instance.Get();
  if (gc && gc->currentLevel)
    m_check.Start(levelId);
  else
    Reload();  // once more, to catch why it does not load and put that on the screen
}

std::optional<LevelWatcher::Stamp> LevelWatcher::StampOf(const std::string& name) {
  std::optional<std::filesystem::path> path = FileOf(name);
  if (!path) return std::nullopt;
  std::error_code timeError, sizeError;
  Stamp stamp{std::filesystem::last_write_time(*path, timeError), std::filesystem::file_size(*path, sizeError)};
  if (timeError || sizeError) return std::nullopt;
  return stamp;
}

void LevelWatcher::Watch() {
  for (const std::string& name : TemplatesUsedBy(LevelName())) m_files[name] = StampOf(name);
}

LevelWatcher::Snapshot LevelWatcher::Now() const {
  Snapshot now;
  for (const auto& [name, stamp] : m_files) now[name] = StampOf(name);
  return now;
}

void LevelWatcher::Update() {
  if (std::optional<std::string> report = m_check.Poll()) eng::Log::Info("watch: check: " + *report);
  if (eng::Time::unscaledTime() < m_nextPoll) return;
  m_nextPoll = eng::Time::unscaledTime() + kPollSeconds;
  Snapshot now = Now();
  const bool settled = now == m_seen;
  m_seen = std::move(now);
  if (settled && m_seen != m_files) Reload();
}

void LevelWatcher::Reload() {
  // The edited files are read again; the sprites they name stay cached.
  for (const auto& [name, stamp] : m_files) eng::Resources::Unload(name);
  std::optional<std::string> error;
  {
    const eng::LogCapture capture(true);
    BackToPlay();
    if (GameController* gc = GameController::instance.Get()) gc->LoadLevel(levelId, false);
    for (const eng::LogLine& line : capture.Lines())
      if (line.level == eng::LogLevel::Error) {
        error = line.text;
        break;
      }
  }
  Watch();
  if (error) {
    m_check.Stop();
    eng::Log::Error("watch: " + LevelName() + " cannot be loaded: " + *error);
    ShowError(*error);
    return;
  }
  eng::Log::Info("watch: " + LevelName() + " reloaded");
  HideError();
  m_check.Start(levelId);
}

void LevelWatcher::ShowError(const std::string& line) {
  if (!m_errorPanel) {
    // The screens' canvas, not another one (the author's overlay has one of its own).
    UIController* ui = UIController::instance.Get();
    eng::ui::Canvas* canvas = ui ? ui->gameObject().GetComponentInParent<eng::ui::Canvas>() : nullptr;
    m_errorPanel = canvas ? eng::Instantiate(kErrorPrefab, &canvas->transform()) : nullptr;
    if (!m_errorPanel) return;  // the line is in the log all the same
  }
  eng::Transform* message = m_errorPanel->transform().Find("Message");
  if (eng::ui::Text* text = message ? message->gameObject().GetComponent<eng::ui::Text>() : nullptr) text->text = line;
}

void LevelWatcher::HideError() {
  if (eng::GameObject* panel = m_errorPanel.Get()) eng::Destroy(*panel);
  m_errorPanel = nullptr;
}

}  // namespace game
