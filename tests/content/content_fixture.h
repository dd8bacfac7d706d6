/*
 * Gives the content tests a temporary assets folder, a log capture, a scene and two component
 * types that record what happens to them. SetUp registers the types and points Resources at the
 * folder; a test then writes assets or parses templates, builds objects in the scene, and reads
 * the results from g_calls, the components' fields or Errors(). g_calls is global to the program,
 * so it is emptied before each test.
 */
#pragma once
// Shared by the content tests: a scratch assets folder, test component types registered once,
// and a scene that is current while the test runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/action_list.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace content_test {

enum class Mood { Calm, Angry };

}  // namespace content_test

// A specialization has to be declared in a namespace that encloses the eng template, which is why
// content_test is closed around it. The list gives the names by which a template writes a Mood.
template <>
struct eng::EnumMembers<content_test::Mood> {
  static constexpr std::pair<content_test::Mood, std::string_view> kList[] = {
      {content_test::Mood::Calm, "Calm"}, {content_test::Mood::Angry, "Angry"}};
};

namespace content_test {

// A plain struct with its own Describe, so a Probe can hold a group of fields nested under one
// key.
struct Stats {
  int hp = 3;
  eng::Handle<eng::GameObject> home;
  static void Describe(eng::Fields<Stats>& f) { f.Field("hp", &Stats::hp).Field("home", &Stats::home); }
};

// Every field kind a template can set.
class Probe : public eng::Component {
 public:
  bool flag = false;
  int count = 1;
  float delayWin = 1.0f;
  std::string label;
  eng::Vector3 offset;
  eng::Color tint;
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  eng::Handle<eng::GameObject> target;
  eng::Handle<Probe> peer;
  std::vector<eng::Handle<eng::GameObject>> objShows;
  Stats stats;
  eng::ActionList onClick;
  std::shared_ptr<eng::Template> spawn;
  // Left out of Describe, as are the two Awake records below, so a template cannot set it and an
  // unknown key would be reported.
  int pokes = 0;

  // What the references looked like when Awake ran.
  bool awokeWithTarget = false;
  std::string peerLabelAtAwake;

  void Poke() { ++pokes; }
  void Awake() override;
  // The strings are the keys used in JSON; the Method entry is what lets an action name Poke.
  static void Describe(eng::Fields<Probe>& f) {
    f.Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("delayWin", &Probe::delayWin)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("mood", &Probe::mood)
        .Field("numbers", &Probe::numbers)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("objShows", &Probe::objShows)
        .Field("stats", &Probe::stats)
        .Field("onClick", &Probe::onClick)
        .Field("spawn", &Probe::spawn)
        .Method("Poke", &Probe::Poke);
  }
};

// A second type, for references by component and for overrides that miss.
class Link : public eng::Component {
 public:
  float delayWin = 1.0f;
  bool isWin = false;
  void Awake() override;
  void LinkObj();
  static void Describe(eng::Fields<Link>& f) {
    f.Field("delayWin", &Link::delayWin).Field("isWin", &Link::isWin).Method("LinkObj", &Link::LinkObj);
  }
};

// Hooks seen by every test component, as "<object>.<Type>.<Hook>".
inline std::vector<std::string> g_calls;

// Defined after the classes because it needs g_calls, which is declared below them.
inline void Probe::Awake() {
  g_calls.push_back(gameObject().name() + ".Probe.Awake");
  awokeWithTarget = static_cast<bool>(target);
  // The label stays empty when there is no peer, or when the peer's own label was not yet set.
  if (Probe* p = peer.Get()) peerLabelAtAwake = p->label;
}
inline void Link::Awake() { g_calls.push_back(gameObject().name() + ".Link.Awake"); }
inline void Link::LinkObj() { g_calls.push_back(gameObject().name() + ".Link.LinkObj"); }

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is global and this runs before each test, so it has to accept a type that is
    // already there.
    eng::ComponentRegistry::Global().Add<Probe>().Add<Link>();
    std::string pattern = (std::filesystem::temp_directory_path() / "grapple-content-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern must be writable and holds the real
    // folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_assets = pattern;
    eng::Resources::SetRoot(m_assets);
    g_calls.clear();
  }
  void TearDown() override {
    eng::Resources::SetRoot({});
    std::error_code ignored;
    // The overload with an error code does not throw, so a failed removal does not fail the test.
    std::filesystem::remove_all(m_assets, ignored);
  }

  // Writes <assets>/<name>.json.
  void WriteAsset(const std::string& name, const std::string& text) {
    std::filesystem::path path = m_assets / (name + ".json");
    // Names may contain folders, as "Prefabs/Hook" does, and opening a file does not create them.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const eng::LogLine& line : log.Lines())
      if (line.level == eng::LogLevel::Error) out.push_back(line.text);
    return out;
  }

  std::filesystem::path m_assets;
  eng::LogCapture log;
  eng::Scene scene;
};

}  // namespace content_test
