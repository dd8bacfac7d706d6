#pragma once
// Every settings test starts on an empty store file of its own.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "store/temp_folder.h"

namespace test {

class FreshStore : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::LogCapture quiet;
    ASSERT_TRUE(eng::KeyValueStore::Open(folder.Path() / "prefs.sqlite"));
  }
  void TearDown() override { eng::KeyValueStore::Close(); }

  TempFolder folder;
};

}  // namespace test
