// The input is a template document (a level, a prefab, a screen), made into objects of a scene
// of its own with every engine and game component known and the shipped prefabs at hand, then
// copied as a live object, then destroyed. A template that loads nothing must say why and leave
// the scene as it was; what loaded must copy without an error.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "check.h"
#include "engine/app/register_engine_components.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/setup/game_setup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::Resources::SetRoot(GRAPPLE_SOURCE_DIR "/assets");
  eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
  game::RegisterGameComponents(eng::ComponentRegistry::Global());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::LogCapture log;
  eng::Scene scene;
  std::shared_ptr<eng::Template> tmpl = eng::Template::Parse(text, "Levels/Fuzzed.json");
  if (!tmpl) {
    FUZZ_CHECK(log.Count(eng::LogLevel::Error) > 0);
    return 0;
  }
  eng::GameObject* root = eng::Instantiate(*tmpl);
  if (!root) {
    FUZZ_CHECK(log.Count(eng::LogLevel::Error) > 0);
    FUZZ_CHECK(scene.Roots().empty());
    return 0;
  }
  const int errors = log.Count(eng::LogLevel::Error);
  eng::GameObject* copy = eng::Instantiate(*root);
  FUZZ_CHECK(copy && log.Count(eng::LogLevel::Error) == errors);
  scene.Destroy(*copy);
  scene.Destroy(*root);
  scene.FlushDestroyed();
  FUZZ_CHECK(scene.Roots().empty());
  return 0;
}
