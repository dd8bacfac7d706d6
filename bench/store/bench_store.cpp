// Cost of one settings read and one committed settings write on a store file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;

// A store file in a fresh temporary folder, open for the life of the object.
class OpenStore {
 public:
  OpenStore() {
    std::string pattern = (fs::temp_directory_path() / "grapple-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) m_folder = pattern;
    eng::LogCapture quiet;
    KeyValueStore::Open(m_folder / "prefs.sqlite");
  }
  ~OpenStore() {
    KeyValueStore::Close();
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
  }

 private:
  fs::path m_folder;
};

void BM_StoreGetInt(benchmark::State& state) {
  OpenStore store;
  KeyValueStore::SetInt("LastLevelKey", 42);
  for (auto _ : state) benchmark::DoNotOptimize(KeyValueStore::GetInt("LastLevelKey"));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreSetIntCommitted(benchmark::State& state) {
  OpenStore store;
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(KeyValueStore::SetInt("LastLevelKey", ++value));
}
BENCHMARK(BM_StoreSetIntCommitted);

}  // namespace

BENCHMARK_MAIN();
