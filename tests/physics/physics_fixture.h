#pragma once
// A scene with colliders built in code, and a capture of the log so that no test prints errors
// and each can say which error lines it expects.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"

namespace test {

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Time::Reset(); }

  // A new object at `position` on the named layer carrying a collider of type C.
  template <class C>
  C& Make(const std::string& name, eng::Vector2 position, std::string_view layer = "Default",
          eng::Transform* parent = nullptr) {
    eng::GameObject& go = scene.CreateGameObject(name, parent);
    go.SetLayer(eng::LayerMask::NameToLayer(layer));
    go.transform().SetLocalPosition(position);
    return go.AddComponent<C>();
  }
  eng::BoxCollider2D& Box(const std::string& name, eng::Vector2 position,
                          eng::Vector2 size = {1, 1}, std::string_view layer = "Default") {
    eng::BoxCollider2D& box = Make<eng::BoxCollider2D>(name, position, layer);
    box.size = size;
    return box;
  }

  static std::string NameOf(const eng::Collider2D* c) {
    return c ? c->gameObject().name() : "(none)";
  }
  static std::vector<std::string> Names(const std::vector<eng::RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(NameOf(hit.collider));
    return names;
  }
  static std::vector<std::string> Names(const std::vector<eng::Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (const auto* c : colliders) names.push_back(NameOf(c));
    return names;
  }

  eng::LogCapture log;
  eng::Scene scene;
};

}  // namespace test
