// The run as a frame pump drives it: Start, then one Step per frame, then Finish.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/store/data_paths.h"

namespace {

class ApplicationSteps : public ::testing::Test {
 protected:
  void TearDown() override {
    eng::DataPaths::SetDataDir({});
    std::filesystem::remove_all(m_dir);
  }

  eng::AppOptions Headless(int64_t frames) const {
    eng::AppOptions options;
    options.headless = true;
    options.dataDir = m_dir.string();
    options.frames = frames;
    return options;
  }

 private:
  std::filesystem::path m_dir = std::filesystem::temp_directory_path() /
                                ("grapple-app-steps-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
};

TEST_F(ApplicationSteps, EachStepIsOneFrameAndTheLastSaysSoEvenWhenAskedAgain) {
  eng::Application app(Headless(3));
  int setups = 0;
  app.Start([&](eng::Scene&) { return ++setups == 1; });
  int more = 0;
  while (app.Step()) ++more;
  EXPECT_EQ(more, 2);  // the third frame's Step answers false: it was the last
  EXPECT_EQ(eng::Time::frameCount(), 3);
  EXPECT_FALSE(app.Step());  // a pump that asks again runs no fourth frame
  EXPECT_EQ(eng::Time::frameCount(), 3);
  EXPECT_EQ(setups, 1);
  EXPECT_EQ(app.Finish(), 0);
}

TEST_F(ApplicationSteps, AFailedSetupRunsNoFrameAndFinishesWithAnError) {
  eng::Application app(Headless(3));
  app.Start([](eng::Scene&) { return false; });
  EXPECT_FALSE(app.Step());
  EXPECT_EQ(eng::Time::frameCount(), 0);
  EXPECT_EQ(app.Finish(), 1);
}

TEST_F(ApplicationSteps, RunPumpsTheFramesToTheLimit) {
  eng::Application app(Headless(5));
  EXPECT_EQ(app.Run([](eng::Scene&) { return true; }), 0);
  EXPECT_EQ(eng::Time::frameCount(), 5);
}

}  // namespace
