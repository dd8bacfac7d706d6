// Cost of one frame (Scene::Tick) under the per-frame loads a level puts on the engine: many
// updating components, many pending delayed calls, many running tweens.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tasks/sequence_runner.h"
#include "engine/tween/tween.h"

namespace {

constexpr float kStep = 1 / 60.f;

class Spinner : public eng::Component {
 public:
  void Update() override { angle += eng::Time::deltaTime(); }
  float angle = 0;
};

class Host : public eng::Component {};

// The shape of a delayed call: one wait of scaled seconds, then the action.
eng::Sequence Delayed(float seconds, std::function<void()> action) {
  co_await eng::WaitSeconds(seconds);
  if (action) action();
}

void BM_TickUpdates(benchmark::State& state) {
  eng::Time::Reset();
  eng::Scene scene;
  for (int64_t i = 0; i < state.range(0); ++i)
    scene.CreateGameObject("spinner").AddComponent<Spinner>();
  scene.Tick(kStep);  // the Start calls
  for (auto _ : state) scene.Tick(kStep);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickUpdates)->Arg(10000);

void BM_TickPendingDelayedCalls(benchmark::State& state) {
  eng::Time::Reset();
  eng::Scene scene;
  int fired = 0;
  for (int64_t i = 0; i < state.range(0); ++i) {
    Host& host = scene.CreateGameObject("host").AddComponent<Host>();
    eng::StartSequence(host, Delayed(1e9f, [&fired] { ++fired; }));
  }
  for (auto _ : state) scene.Tick(kStep);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  if (fired != 0) state.SkipWithError("a delayed call fired");
}
BENCHMARK(BM_TickPendingDelayedCalls)->Arg(10000);

void BM_TickRunningTweens(benchmark::State& state) {
  eng::Time::Reset();
  eng::Scene scene;
  for (int64_t i = 0; i < state.range(0); ++i) {
    eng::Transform& t = scene.CreateGameObject("mover").transform();
    eng::DoMove(t, {100, 50, 0}, 1e9f);
  }
  for (auto _ : state) scene.Tick(kStep);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  if (scene.Service<eng::TweenManager>().Count() != static_cast<size_t>(state.range(0)))
    state.SkipWithError("a tween ended");
}
BENCHMARK(BM_TickRunningTweens)->Arg(1000);

// The floor the figures above stand on.
void BM_TickEmptyScene(benchmark::State& state) {
  eng::Time::Reset();
  eng::Scene scene;
  for (auto _ : state) scene.Tick(kStep);
}
BENCHMARK(BM_TickEmptyScene);

}  // namespace

BENCHMARK_MAIN();
