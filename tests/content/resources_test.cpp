/*
 * Checks how assets are found on disk and how long they stay cached. WriteFile puts small files
 * under the test's asset root, and Load reads them as TextAsset, whose static counter tells a
 * fresh read from a cache hit. Some tests also load the same name as a Template, to show that the
 * type is part of the cache key. A test that counts reads relies on SetUp setting the counter back
 * to zero.
 */
#include <nlohmann/json.hpp>

#include "content_fixture.h"

namespace content_test {
namespace {

// A file asset that counts how often it is read.
class TextAsset final : public eng::Asset {
 public:
  // Shared/Thing exists just as .json, so a load of it as text falls through to the second
  // extension.
  static constexpr std::string_view kFileExtensions[] = {".txt", ".json"};
  static inline int loads = 0;
  // The count goes up before the content is judged, so a read that ends in null is counted too.
  static std::shared_ptr<TextAsset> LoadFromFile(const std::filesystem::path& path) {
    ++loads;
    auto asset = std::make_shared<TextAsset>();
    // Reads up to the first white space, so the files in these tests hold a single word or JSON
    // without spaces.
    std::ifstream(path) >> asset->text;
    // A file holding this word stands for one that exists but fails to load.
    return asset->text == "unreadable" ? nullptr : asset;
  }
  std::string text;
};

class ResourcesTest : public ContentTest {
 protected:
  // The counter is static and would otherwise carry over from the test before.
  void SetUp() override {
    ContentTest::SetUp();
    TextAsset::loads = 0;
  }
  // Replaces a file that is already there. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk before the next Load.
  void WriteFile(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((m_assets / relative).parent_path());
    std::ofstream(m_assets / relative) << text;
  }
};

TEST_F(ResourcesTest, FindFileTriesExtensionsInOrderUnderTheRoot) {
  WriteFile("Levels/Level7.json", "{}");
  WriteFile("Sprites/Hand.png", "");
  WriteFile("Sprites/Hand.svg", "");
  constexpr std::string_view kJson[] = {".json"};
  constexpr std::string_view kImages[] = {".svg", ".png"};
  constexpr std::string_view kPngOnly[] = {".png"};

  EXPECT_EQ(eng::Resources::FindFile("Levels/Level7", kJson), m_assets / "Levels/Level7.json");
  // Both Hand files exist, and .svg wins because it is listed first.
  EXPECT_EQ(eng::Resources::FindFile("Sprites/Hand", kImages), m_assets / "Sprites/Hand.svg");
  EXPECT_EQ(eng::Resources::FindFile("Sprites/Hand", kPngOnly), m_assets / "Sprites/Hand.png");
  EXPECT_EQ(eng::Resources::FindFile("Levels/Level8", kJson), std::nullopt);
  EXPECT_EQ(eng::Resources::FindFile("Levels", kJson), std::nullopt) << "a folder is not an asset";
  EXPECT_EQ(eng::Resources::FindFile("", kJson), std::nullopt);
}

TEST_F(ResourcesTest, LoadReadsEachNameOnceAndNamesTheAsset) {
  WriteFile("Texts/Hello.txt", "hello");
  std::shared_ptr<TextAsset> first = eng::Resources::Load<TextAsset>("Texts/Hello");
  std::shared_ptr<TextAsset> second = eng::Resources::Load<TextAsset>("Texts/Hello");
  ASSERT_TRUE(first);
  // Compares the pointers: the second call must hand back the same object, not an equal one.
  EXPECT_EQ(first, second);
  EXPECT_EQ(TextAsset::loads, 1);
  EXPECT_EQ(first->text, "hello");
  EXPECT_EQ(first->name(), "Texts/Hello");
}

TEST_F(ResourcesTest, CacheIsKeyedByTypeAsWellAsName) {
  WriteFile("Shared/Thing.json", "{}");
  auto text = eng::Resources::Load<TextAsset>("Shared/Thing");
  auto tmpl = eng::Resources::Load<eng::Template>("Shared/Thing");
  ASSERT_TRUE(text);
  ASSERT_TRUE(tmpl);
  EXPECT_EQ(tmpl->source(), "Shared/Thing.json");
  // Loading the Template under the same name has not pushed out the text asset.
  EXPECT_EQ(eng::Resources::Load<TextAsset>("Shared/Thing"), text);
}

TEST_F(ResourcesTest, MissingFilesAndFailedLoadsGiveNullQuietlyAndAreRetried) {
  WriteFile("Texts/Bad.txt", "unreadable");
  EXPECT_EQ(eng::Resources::Load<TextAsset>("Texts/Nothing"), nullptr);
  EXPECT_EQ(eng::Resources::Load<TextAsset>("Texts/Bad"), nullptr);
  EXPECT_EQ(eng::Resources::Load<TextAsset>("Texts/Bad"), nullptr);
  // The two tries at Bad each read the file. Nothing has no file, so it never reaches LoadFromFile
  // and adds no count.
  EXPECT_EQ(TextAsset::loads, 2) << "a failure is not cached";
  EXPECT_TRUE(Errors().empty()) << "reporting is the caller's";
}

TEST_F(ResourcesTest, UnloadUnusedAssetsDropsOnlyWhatNobodyHolds) {
  WriteFile("Texts/Kept.txt", "kept");
  WriteFile("Texts/Dropped.txt", "dropped");
  std::shared_ptr<TextAsset> kept = eng::Resources::Load<TextAsset>("Texts/Kept");
  // The result is dropped at once, which leaves the asset with no holder outside the cache.
  eng::Resources::Load<TextAsset>("Texts/Dropped");
  eng::Resources::UnloadUnusedAssets();

  EXPECT_EQ(eng::Resources::Load<TextAsset>("Texts/Kept"), kept);
  eng::Resources::Load<TextAsset>("Texts/Dropped");
  // Kept and Dropped were read once each, then Dropped once more: 1 + 1 + 1 = 3.
  EXPECT_EQ(TextAsset::loads, 3) << "only the dropped one is read again";
}

TEST_F(ResourcesTest, UnloadByNameReadsTheChangedFileNextWhileHoldersKeepTheirs) {
  WriteFile("Shared/Thing.json", "{}");
  WriteFile("Texts/Other.txt", "other");
  // The old asset is held across the unload, so its text can be compared with the new one's.
  std::shared_ptr<TextAsset> held = eng::Resources::Load<TextAsset>("Shared/Thing");
  ASSERT_TRUE(eng::Resources::Load<eng::Template>("Shared/Thing"));
  std::shared_ptr<TextAsset> other = eng::Resources::Load<TextAsset>("Texts/Other");
  WriteFile("Shared/Thing.json", "{\"edited\":1}");
  // Takes no type, so the cached TextAsset and the cached Template of this name must both go.
  eng::Resources::Unload("Shared/Thing");

  std::shared_ptr<TextAsset> fresh = eng::Resources::Load<TextAsset>("Shared/Thing");
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, held);
  EXPECT_EQ(fresh->text, "{\"edited\":1}");
  EXPECT_EQ(held->text, "{}") << "a holder keeps the asset it had";
  EXPECT_TRUE(eng::Resources::Load<eng::Template>("Shared/Thing")->root().contains("edited")) << "every type";
  EXPECT_EQ(eng::Resources::Load<TextAsset>("Texts/Other"), other) << "other names stay cached";
}

TEST_F(ResourcesTest, SetRootForgetsAssetsOfTheOldRoot) {
  WriteFile("Texts/Hello.txt", "old");
  // Holding the old asset keeps it alive, so the new text below cannot come from the entry merely
  // having expired.
  std::shared_ptr<TextAsset> old = eng::Resources::Load<TextAsset>("Texts/Hello");
  std::filesystem::path other = m_assets / "other";
  std::filesystem::create_directories(other / "Texts");
  std::ofstream(other / "Texts/Hello.txt") << "new";
  // The same name now leads to a different file, so an entry kept from the old root would give
  // "old".
  eng::Resources::SetRoot(other);
  auto fresh = eng::Resources::Load<TextAsset>("Texts/Hello");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->text, "new");
}

}  // namespace
}  // namespace content_test
