#pragma once
// The level author's loop, `grapple --level N --watch`: the files of level N's template and of
// every prefab it uses (and they use) are looked at four times a second; when one has changed
// and stayed the same for one look (an editor may write a file in pieces), the level is loaded
// again from disk and checked again (the hint wins, a miss loses) in a
// process of its own, and the report is logged. A template that does not load leaves the window
// open with its first error line drawn over the play field until an edit loads again.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/checker/check_process.h"

namespace eng {
class GameObject;
}

namespace game {

class LevelWatcher final : public eng::Component {
 public:
  static constexpr float kPollSeconds = 0.25f;  // of unscaled time: a pause does not stop it
  static constexpr const char* kErrorPrefab = "Prefabs/UI/LoadError";

  int levelId = 0;

  void Start() override;
  void Update() override;

  static void Describe(eng::Fields<LevelWatcher>& f) { f.Field("levelId", &LevelWatcher::levelId); }

 private:
  struct Stamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };

  // How the template's file is now; nothing when there is none.
  static std::optional<Stamp> StampOf(const std::string& name);
  std::string LevelName() const;
  // Adds the level's template and the prefabs it names to the watched files, with how they are
  // now. Names stay watched once seen: a broken edit cannot be read for its prefabs.
  void Watch();
  using Snapshot = std::map<std::string, std::optional<Stamp>>;  // resource name: its file
  Snapshot Now() const;
  void Reload();
  void ShowError(const std::string& line);
  void HideError();

  Snapshot m_files;  // as loaded last
  Snapshot m_seen;   // at the last look
  float m_nextPoll = 0;
  eng::Handle<eng::GameObject> m_errorPanel;
  CheckProcess m_check;
};

}  // namespace game
