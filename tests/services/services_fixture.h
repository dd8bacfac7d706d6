#pragma once
// A scene holding Bridge and the two service managers over the fakes, stepped by hand.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/services/ads_manager.h"
#include "game/services/bridge.h"
#include "game/services/services_manager.h"
#include "services/fakes.h"
#include "services/services_reset.h"

namespace test {

class ServicesFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  ServicesFixture() {
    eng::Time::Reset();
    ResetServices(fakes.Services());
  }
  ~ServicesFixture() override {
    scene.reset();
    ResetServices();
    eng::Time::Reset();
  }

  // A fresh start: new fakes and the three objects, whose Start runs in the first Tick.
  void Make() {
    scene.reset();
    eng::Time::Reset();
    fakes = Fakes{};
    ResetServices(fakes.Services());
    scene = std::make_unique<eng::Scene>();
    bridge = &scene->CreateGameObject("Bridge").AddComponent<game::Bridge>();
    ads = &scene->CreateGameObject("AdsManager").AddComponent<game::AdsManager>();
    services = &scene->CreateGameObject("ServicesManager").AddComponent<game::ServicesManager>();
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Tick(kFrame);
  }
  void Wait(float seconds) {
    const float until = eng::Time::time() + seconds;
    while (eng::Time::time() < until - kFrame / 2) Tick();
  }
  // The mediation service has started and its first load succeeded.
  void StartMediation() {
    Make();
    Tick();
    fakes.mediation->Start();
    Tick();
    fakes.mediation->Loaded(Unit());
    Tick();
  }
  const std::string& Unit() const { return ads->rewardedAdUnitId; }
  const std::string& Placement() const { return ads->videoNetworkRewardedAdUnitId; }

  Fakes fakes;
  eng::LogCapture log;
  std::unique_ptr<eng::Scene> scene;
  game::Bridge* bridge = nullptr;
  game::AdsManager* ads = nullptr;
  game::ServicesManager* services = nullptr;
};

}  // namespace test
