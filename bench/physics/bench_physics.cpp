// Cost of a line cast through a level-sized crowd of colliders, and of the per-frame contact
// step over the same crowd, standing still and all moving.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 5;  // 200 colliders

// Boxes, circles and triangles in a grid 1.5 apart, every other one a trigger; a cast along a
// row crosses 40 of them.
struct Crowd {
  eng::Scene scene;
  std::vector<eng::Transform*> transforms;

  Crowd() {
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        eng::GameObject& go = scene.CreateGameObject("c");
        go.transform().SetLocalPosition(
            {1.5f * static_cast<float>(column), 1.5f * static_cast<float>(row), 0});
        eng::Collider2D* collider = nullptr;
        switch ((row + column) % 3) {
          case 0:
            collider = &go.AddComponent<eng::BoxCollider2D>();
            break;
          case 1:
            collider = &go.AddComponent<eng::CircleCollider2D>();
            break;
          default:
            go.AddComponent<eng::PolygonCollider2D>().points = {
                {-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.6f}};
            collider = go.GetComponent<eng::Collider2D>();
        }
        collider->isTrigger = (row + column) % 2 == 0;
        transforms.push_back(&go.transform());
      }
    World().Step();
  }
  eng::PhysicsWorld& World() { return scene.Service<eng::PhysicsWorld>(); }
};

void BM_LinecastAllThroughTheCrowd(benchmark::State& state) {
  Crowd crowd;
  size_t hits = 0;
  for (auto _ : state) {
    auto found = crowd.World().LinecastAll({-1, 3}, {61, 3});
    hits = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_LinecastAllThroughTheCrowd);

// The same cast after one object moved, as when the aim follows a moving target.
void BM_LinecastAllAfterOneMove(benchmark::State& state) {
  Crowd crowd;
  float t = 0;
  for (auto _ : state) {
    t += 0.01f;
    crowd.transforms[100]->SetLocalPosition({30 + std::sin(t), 3, 0});
    auto found = crowd.World().LinecastAll({-1, 3}, {61, 3});
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_LinecastAllAfterOneMove);

// A 5-unit aim from inside the crowd: the game's cast.
void BM_LinecastAllShortAim(benchmark::State& state) {
  Crowd crowd;
  for (auto _ : state) {
    auto found = crowd.World().LinecastAll({20, 3}, {23.5f, 6.5f});
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_LinecastAllShortAim);

void BM_ContactStepStill(benchmark::State& state) {
  Crowd crowd;
  for (auto _ : state) crowd.World().Step();
}
BENCHMARK(BM_ContactStepStill);

// Every object sways each frame, so contacts begin and end all the time (neighbours 1.5 apart
// touch when they lean together).
void BM_ContactStepAllMoving(benchmark::State& state) {
  Crowd crowd;
  std::vector<eng::Vector3> home;
  for (eng::Transform* t : crowd.transforms) home.push_back(t->localPosition());
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < crowd.transforms.size(); ++i) {
      float sway = 0.3f * std::sin(0.2f * static_cast<float>(frame) + static_cast<float>(i));
      crowd.transforms[i]->SetLocalPosition(home[i] + eng::Vector3{sway, 0, 0});
    }
    crowd.World().Step();
  }
}
BENCHMARK(BM_ContactStepAllMoving);

}  // namespace

BENCHMARK_MAIN();
