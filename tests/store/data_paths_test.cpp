/*
 * Checks where the program puts its data, cache and pictures, using a temporary folder and changed
 * environment variables in place of the user's own. Each lookup reads the environment when called
 * and creates the folder it returns. An explicit data directory overrides the variables and is
 * state shared by the whole process, so each test that sets it clears it again.
 */
#include "engine/store/data_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "store/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::DataPaths;

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
    // Copied into a string because the memory getenv points to may change once the variable is
    // set.
    if (const char* old = getenv(name)) m_old = old;
    Set(value);
  }
  // A variable that was unset before has no old value, so this unsets it again.
  ~ScopedEnv() { Set(m_old); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value)
      setenv(m_name, value->c_str(), 1);
    else
      unsetenv(m_name);
  }
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* m_name;
  std::optional<std::string> m_old;
};

class DataPathsTest : public ::testing::Test {
 protected:
  // Must stay first: members are built in declaration order, and the home path and HOME value are
  // derived from it.
  test::TempFolder root;
  fs::path home = root.Path() / "home";
  ScopedEnv homeEnv{"HOME", home.string()};
};

TEST_F(DataPathsTest, XdgVariableIsUsedOnlyWhenAbsolute) {
  fs::path xdg = root.Path() / "xdg";
  const struct {
    const char* name;
    std::optional<std::string> value;
    fs::path data, cache;
  } cases[] = {
      {"unset", std::nullopt, home / ".local/share/grapple", home / ".cache/grapple"},
      {"empty", "", home / ".local/share/grapple", home / ".cache/grapple"},
      {"relative", "relative/xdg", home / ".local/share/grapple", home / ".cache/grapple"},
      {"absolute", xdg.string(), xdg / "grapple", xdg / "grapple"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Scoped to the loop body, so each case ends by restoring the variables before the next one
    // sets them.
    ScopedEnv data("XDG_DATA_HOME", c.value);
    ScopedEnv cache("XDG_CACHE_HOME", c.value);
    EXPECT_EQ(DataPaths::Data(), c.data);
    EXPECT_EQ(DataPaths::Cache(), c.cache);
    EXPECT_TRUE(fs::is_directory(c.data));
    EXPECT_TRUE(fs::is_directory(c.cache));
  }
  // A relative value taken as it stands would have created this folder under the working
  // directory.
  EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(DataPathsTest, PicturesFolderFromTheVariableTheUserDirsFileOrHome) {
  fs::path config = root.Path() / "config";
  fs::path mine = root.Path() / "mine";
  fs::path shots = root.Path() / "shots";
  const std::string absoluteLine = "XDG_PICTURES_DIR=\"" + shots.string() + "\"";
  ScopedEnv configEnv("XDG_CONFIG_HOME", config.string());
  const struct {
    const char* name;
    std::optional<std::string> variable;
    std::optional<std::string> userDirsLine;  // none: no user-dirs.dirs
    fs::path expected;
  } cases[] = {
      {"nothing set", std::nullopt, std::nullopt, home / "Pictures"},
      {"variable", mine.string(), "XDG_PICTURES_DIR=\"$HOME/Bilder\"", mine},
      {"relative variable, file under home", "pics", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", home / "Bilder"},
      {"absolute in the file", std::nullopt, absoluteLine, shots},
      {"file without the line", "", "XDG_MUSIC_DIR=\"$HOME/Music\"", home / "Pictures"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file of the previous case, which would otherwise decide the cases that have
    // none.
    fs::remove_all(config);
    if (c.userDirsLine) {
      // An output stream does not create missing folders.
      fs::create_directories(config);
      std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n" << *c.userDirsLine << "\n";
    }
    ScopedEnv pictures("XDG_PICTURES_DIR", c.variable);
    EXPECT_EQ(DataPaths::Pictures(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
  DataPaths::SetDataDir(root.Path() / "run");
  EXPECT_EQ(DataPaths::Pictures(), root.Path() / "run" / "pictures");
  // An empty path clears the override, which would otherwise reach later tests in the same
  // process.
  DataPaths::SetDataDir({});
}

TEST_F(DataPathsTest, DataDirOverridesBothUntilCleared) {
  ScopedEnv data("XDG_DATA_HOME", std::nullopt);
  DataPaths::SetDataDir(root.Path() / "run");
  EXPECT_EQ(DataPaths::Data(), root.Path() / "run");
  EXPECT_EQ(DataPaths::Cache(), root.Path() / "run" / "cache");
  EXPECT_TRUE(fs::is_directory(root.Path() / "run" / "cache"));
  DataPaths::SetDataDir({});
  EXPECT_EQ(DataPaths::Data(), home / ".local/share/grapple");
}

TEST_F(DataPathsTest, FolderThatCannotBeMadeIsLoggedAndStillReturned) {
  fs::path blocked = root.Path() / "file";
  // A regular file at this path makes it impossible to create a folder below it. The temporary
  // stream is closed at the end of the statement.
  std::ofstream(blocked) << "in the way";
  DataPaths::SetDataDir(blocked);
  eng::LogCapture capture;
  EXPECT_EQ(DataPaths::Cache(), blocked / "cache");
  // Cleared before the assertion, which leaves the test at once when it fails.
  DataPaths::SetDataDir({});
  ASSERT_EQ(capture.Count(eng::LogLevel::Error), 1);
  // Only the start is compared; the reason after the colon is left open.
  EXPECT_TRUE(capture.Lines()[0].text.starts_with("store: cannot create \"" +
                                                  (blocked / "cache").string() + "\": "))
      << capture.Lines()[0].text;
}

}  // namespace
