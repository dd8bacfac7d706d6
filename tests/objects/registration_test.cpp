/*
 * Checks that the level-object components are registered by name and that authored data reaches
 * their fields. The first test fills a registry of its own and compares the names in it. The
 * second registers engine and game types globally, parses a JSON template, instantiates it and
 * reads the components that result. Registration has to come before instantiation, because the
 * template names its components by string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/register_engine_components.h"
#include "engine/content/instantiate.h"
#include "engine/content/template.h"
#include "engine/core/component_type.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/gameplay/movers/move_obj_v2.h"
#include "game/objects/gameplay/movers/move_trap.h"
#include "game/objects/gameplay/register_object_components.h"
#include "game/objects/gameplay/traps/target_effect.h"
#include "objects/objects_fixture.h"

namespace objects_test {
namespace {

TEST(ObjectComponents, EveryLevelObjectTypeIsRegisteredUnderItsName) {
  // A registry local to the test holds just what RegisterObjectComponents adds, so engine types
  // cannot slip into the comparison.
  eng::ComponentRegistry registry;
  game::RegisterObjectComponents(registry);
  std::vector<std::string> names;
  for (const eng::ComponentType* type : registry.All()) names.push_back(type->name);
  // Order counts here. The list is in byte order, where an underscore sorts after the capital
  // letters, so TrapSaw stands before Trap_Camera; a new type has to be entered at its place.
  EXPECT_EQ(names, (std::vector<std::string>{
                       "CallSkeletonBox", "DelayAnimation", "FollowObj", "MoveObj", "MoveObjV2",
                       "MoveTrap", "OnOffBoundingBox", "PiranhaTrap", "ScaleTrap", "SceneryTheme",
                       "ShowHideObj",
                       "ShowHideOnEnable", "ShowHideWhenCollide", "ShowObj", "TargetEffect",
                       "TrapSaw", "Trap_Camera", "Trap_Laze"}));
}

// Authored names, enum members by name, references by path and unset list entries as null.
constexpr std::string_view kTemplate = R"({
  "name": "Piece",
  "children": [
    {"name": "A", "transform": {"localPosition": [-1, 0]}},
    {"name": "B", "transform": {"localPosition": [1, 0]}},
    {"name": "Light", "active": false},
    {"name": "Trap", "children": [{"name": "Blade"}], "components": [
      {"component": "MoveTrap", "pos1": "A", "pos2": "B", "speed": 2, "timeDelay": 0.5,
       "contacRotate": true, "traffiLight": "Light"}]},
    {"name": "Mover", "components": [
      {"component": "MoveObjV2", "pos2": [2, 0], "moveSpeed": 2, "animationType": "Restart",
       "flip": "Both", "stopWhenPlayerFly": true}]},
    {"name": "Spike", "components": [
      {"component": "BoxCollider2D", "isTrigger": true},
      {"component": "SpriteRenderer"},
      {"component": "TargetEffect", "type": "SwitchSprite", "isLose": true, "delayLose": 0.5,
       "objShows": ["Light", null], "sprMe": "Spike", "time": 0.25}]}
  ]
})";

class ObjectTemplates : public ObjectsTest {
 protected:
  ObjectTemplates() {
    // Instantiate is handed no registry, so the engine types the template uses (BoxCollider2D,
    // SpriteRenderer) and the game types both go into the global one.
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    game::RegisterObjectComponents(eng::ComponentRegistry::Global());
  }
};

TEST_F(ObjectTemplates, ALevelPieceLoadsWithItsAuthoredFields) {
  auto tmpl = eng::Template::Parse(kTemplate, "piece.json");
  ASSERT_TRUE(tmpl);
  eng::GameObject* piece = eng::Instantiate(*tmpl);
  ASSERT_TRUE(piece);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

  const auto& trap = *piece->transform().Find("Trap")->gameObject().GetComponent<game::MoveTrap>();
  EXPECT_EQ(trap.pos1, eng::Handle<eng::Transform>(piece->transform().Find("A")));
  // Light is authored inactive, and the reference still has to reach it.
  EXPECT_EQ(trap.traffiLight,
            eng::Handle<eng::GameObject>(&piece->transform().Find("Light")->gameObject()));
  EXPECT_TRUE(trap.contacMove) << "defaults stay where the template is silent";

  const auto& mover =
      *piece->transform().Find("Mover")->gameObject().GetComponent<game::MoveObjV2>();
  EXPECT_EQ(mover.animationType, game::MoveObjV2::AnimationType::Restart);
  EXPECT_EQ(mover.flip, game::MoveObjV2::FlipEnum::Both);
  // Mover's entry has no startDelay, so 0.25 is the component's own default.
  EXPECT_FLOAT_EQ(mover.startDelay, 0.25f);

  eng::GameObject& spike = piece->transform().Find("Spike")->gameObject();
  const auto& effect = *spike.GetComponent<game::TargetEffect>();
  EXPECT_EQ(effect.type, game::EffectType::SwitchSprite);
  // The null keeps its slot, so the list has two entries; the assertion guards the indexing below.
  ASSERT_EQ(effect.objShows.size(), 2u);
  EXPECT_TRUE(effect.objShows[0]);
  EXPECT_TRUE(effect.objShows[1].IsNull());
  // sprMe names the object Spike, and the handle resolves to the SpriteRenderer on it.
  EXPECT_EQ(effect.sprMe,
            eng::Handle<eng::SpriteRenderer>(spike.GetComponent<eng::SpriteRenderer>()));
}

}  // namespace
}  // namespace objects_test
