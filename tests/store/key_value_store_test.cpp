/*
 * Checks a key-value store whose static functions work on one SQLite file, or on memory when no
 * file can be used. Most tests follow one path: open a file in a fresh folder, cause trouble,
 * count the logged errors, then close and open again to see what the file really holds. The
 * connection belongs to the whole process, so each test has to close the store before its folder
 * goes and before the next test starts. LogCapture objects sit in the narrow part where the error
 * is expected.
 */
#include "engine/store/key_value_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "store/fault_vfs.h"
#include "store/integrity_check.h"
#include "store/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;
using eng::LogLevel;

// The whole file as raw bytes; a file that cannot be opened reads as empty.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A second connection to the file, as another process would hold it.
class OtherConnection {
 public:
  // Creates the file if there is none, which the cases that prepare a foreign layout rely on. A
  // failed open shows up as false from Exec.
  explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &m_db); }
  // Closing rolls back an open transaction, so dropping this object also releases its lock and
  // leaves no trace in the file.
  ~OtherConnection() { sqlite3_close(m_db); }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;
  // Runs several statements separated by semicolons and stops at the first that fails, so true
  // means that all of them worked.
  bool Exec(const char* sql) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  sqlite3* m_db = nullptr;
};

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the folder is there. Close in TearDown runs before they
  // are destroyed, so the folder is removed with no connection left on the file.
  void SetUp() override { ASSERT_TRUE(KeyValueStore::Open(file)); }
  void TearDown() override { KeyValueStore::Close(); }

  // Must be declared before file, whose initializer calls folder.Path().
  test::TempFolder folder;
  fs::path file = folder.Path() / "prefs.sqlite";
};

TEST_F(KeyValueStoreTest, ValuesRoundTripAcrossReopen) {
  const int ints[] = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  const float floats[] = {0.0f, 2.0f, -3.25e10f, 1e-30f, std::numeric_limits<float>::infinity()};
  // The last string is built with its length, 3 + 1 + 6 = 10, because a plain literal would end at
  // the NUL. A store that bound or read text by its terminator would give back only three
  // characters.
  const std::string strings[] = {"", "Hat12", "it's \"quoted\"; DROP TABLE prefs; --",
                                 "\xC3\xBC \xF0\x9D\x84\x9E", std::string("nul\0inside", 10)};
  // Keys are bound as parameters, so any text is a key.
  auto key = [](const char* kind, int i) {
    return std::string(kind) + "' OR 1=1 -- " + std::to_string(i);
  };
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(KeyValueStore::SetInt(key("int", i), ints[i]));
    ASSERT_TRUE(KeyValueStore::SetFloat(key("float", i), floats[i]));
    ASSERT_TRUE(KeyValueStore::SetString(key("string", i), strings[i]));
  }
  // Reopening makes the reads below come from the file and not from what the first connection
  // still held.
  KeyValueStore::Close();
  ASSERT_TRUE(KeyValueStore::Open(file));
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // The defaults 42 and "default" are not among the stored values, so a lost value cannot pass
    // for a stored one; this matters most for 0 and the empty string.
    EXPECT_EQ(KeyValueStore::GetInt(key("int", i), 42), ints[i]);
    EXPECT_EQ(KeyValueStore::GetFloat(key("float", i), 42), floats[i]);
    EXPECT_EQ(KeyValueStore::GetString(key("string", i), "default"), strings[i]);
  }
}

// Types are strict: the float 1.0 is not read as the int 1, nor the text "5" as a number. HasKey
// looks only at the key, whatever the type.
TEST_F(KeyValueStoreTest, ReadGivesDefaultWhenAbsentOrStoredWithAnotherType) {
  ASSERT_TRUE(KeyValueStore::SetInt("int", 7));
  ASSERT_TRUE(KeyValueStore::SetFloat("float", 1.0f));
  ASSERT_TRUE(KeyValueStore::SetString("text", "5"));
  for (const char* key : {"float", "text", "absent"})
    EXPECT_EQ(KeyValueStore::GetInt(key, -3), -3) << key;
  for (const char* key : {"int", "text", "absent"})
    EXPECT_EQ(KeyValueStore::GetFloat(key, -3.5f), -3.5f) << key;
  for (const char* key : {"int", "float", "absent"})
    EXPECT_EQ(KeyValueStore::GetString(key, "def"), "def") << key;
  EXPECT_TRUE(KeyValueStore::HasKey("float"));
  EXPECT_FALSE(KeyValueStore::HasKey("absent"));
}

// A key has one value at a time. After the string replaces the int 3, GetInt finds another type
// and gives its default, -1.
TEST_F(KeyValueStoreTest, WriteReplacesValueAndType) {
  ASSERT_TRUE(KeyValueStore::SetInt("key", 3));
  ASSERT_TRUE(KeyValueStore::SetString("key", "three"));
  EXPECT_EQ(KeyValueStore::GetInt("key", -1), -1);
  EXPECT_EQ(KeyValueStore::GetString("key"), "three");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
  ASSERT_TRUE(KeyValueStore::SetInt("a", 1));
  ASSERT_TRUE(KeyValueStore::SetInt("b", 2));
  EXPECT_TRUE(KeyValueStore::DeleteKey("a"));
  // Deleting an absent key counts as success: true means the key is not there afterwards, not that
  // something was removed.
  EXPECT_TRUE(KeyValueStore::DeleteKey("never stored"));
  EXPECT_FALSE(KeyValueStore::HasKey("a"));
  EXPECT_EQ(KeyValueStore::GetInt("b"), 2);
  KeyValueStore::DeleteAll();
  EXPECT_FALSE(KeyValueStore::HasKey("b"));
}

TEST(KeyValueStoreMemory, WorksWithoutFileAndStartsEmptyAfterClose) {
  // Drops whatever store an earlier test may have left open, so that SetInt below starts one in
  // memory with no Open call.
  KeyValueStore::Close();
  ASSERT_TRUE(KeyValueStore::SetInt("level", 4));
  EXPECT_EQ(KeyValueStore::GetInt("level"), 4);
  KeyValueStore::Close();
  EXPECT_FALSE(KeyValueStore::HasKey("level"));
}

// A value the table refuses is not a fault of the file: the write fails alone.
TEST_F(KeyValueStoreTest, RefusedValueLogsAndKeepsEarlierValue) {
  ASSERT_TRUE(KeyValueStore::SetFloat("volume", 0.5f));
  {
    eng::LogCapture capture;
    // SQLite binds NaN as NULL, which is how a float can be turned down by the table while the
    // file is sound.
    EXPECT_FALSE(KeyValueStore::SetFloat("volume", std::nanf("")));
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Lines()[0].text.starts_with("store: cannot write \"volume\": ")) << capture.Lines()[0].text;
    EXPECT_EQ(KeyValueStore::GetFloat("volume"), 0.5f);
    EXPECT_TRUE(KeyValueStore::SetFloat("volume", 0.75f));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  }
  // Had the refused value switched the session to memory, 0.75 would be lost here and the file
  // would still give 0.5.
  KeyValueStore::Close();
  ASSERT_TRUE(KeyValueStore::Open(file));
  EXPECT_EQ(KeyValueStore::GetFloat("volume"), 0.75f);
}

// A file that fails a write for good while the game runs is left as it was: one line says so,
// and the session goes on in memory with everything the file held and every later write.
TEST(KeyValueStoreFault, FileFailingWhileOpenGoesOnInMemoryAndIsLeftAsItWas) {
  // One way for a write to fail, with the reason SQLite gives for it, which must appear in the
  // logged line word for word.
  struct Case {
    const char* name;
    const char* reason;
    // Makes the fault; what it returns is held until the writes are done.
    std::function<std::shared_ptr<void>(const fs::path&, test::FaultVfs&)> fault;
  } cases[] = {
      {"disk full", "database or disk is full",
       [](const fs::path&, test::FaultVfs& vfs) {
         // Set only after the two first writes have reached the file, so that it holds known
         // values when the fault begins.
         vfs.Set(test::FaultVfs::Fault::DiskFull);
         return nullptr;
       }},
      {"I/O error", "disk I/O error",
       [](const fs::path&, test::FaultVfs& vfs) {
         vfs.Set(test::FaultVfs::Fault::IoError);
         return nullptr;
       }},
      {"locked by another process", "database is locked",
       [](const fs::path& file, test::FaultVfs&) {
         auto other = std::make_shared<OtherConnection>(file);
         // Takes the write lock but still lets others read, so the store can copy the file's
         // values into memory while its own write is refused.
         EXPECT_TRUE(other->Exec("BEGIN IMMEDIATE"));
         return other;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    fs::path file = folder.Path() / "prefs.sqlite";
    {
      // Must exist before Open, since a connection keeps the file system it was opened with. The
      // store is closed at the end of this block, before vfs is destroyed.
      test::FaultVfs vfs;
      ASSERT_TRUE(KeyValueStore::Open(file));
      ASSERT_TRUE(KeyValueStore::SetInt("LastLevelKey", 12));
      ASSERT_TRUE(KeyValueStore::SetString("ListHatActivesKey", "AQ==|Hat1"));
      // Declared after vfs and so destroyed before it: the locking connection also uses the fault
      // file system and has to close first.
      std::shared_ptr<void> hold = c.fault(file, vfs);
      eng::LogCapture capture;
      // The write still returns true because the value 13 is kept in memory. The 2 values in the
      // message are those the file held before this write.
      EXPECT_TRUE(KeyValueStore::SetInt("LastLevelKey", 13));
      ASSERT_EQ(capture.Count(LogLevel::Error), 1);
      const std::string& line = capture.Lines()[0].text;
      EXPECT_EQ(line, "store: cannot write \"LastLevelKey\" to \"" + file.string() + "\": " + c.reason +
                          "; going on in memory with its 2 values, the file is left as it was");
      EXPECT_EQ(KeyValueStore::GetInt("LastLevelKey"), 13);
      EXPECT_EQ(KeyValueStore::GetString("ListHatActivesKey"), "AQ==|Hat1");
      EXPECT_TRUE(KeyValueStore::SetInt("SoundKey", 0));
      EXPECT_TRUE(KeyValueStore::DeleteKey("ListHatActivesKey"));
      // Still one: the writes after the first failure go to memory and no longer touch the file.
      EXPECT_EQ(capture.Count(LogLevel::Error), 1);
      KeyValueStore::Close();
    }
    EXPECT_EQ(test::IntegrityCheck(file), "ok");
    ASSERT_TRUE(KeyValueStore::Open(file));
    // The file keeps the state from before the fault: 12 and not 13, the hat list in spite of the
    // delete, and no SoundKey.
    EXPECT_EQ(KeyValueStore::GetInt("LastLevelKey"), 12);
    EXPECT_EQ(KeyValueStore::GetString("ListHatActivesKey"), "AQ==|Hat1");
    EXPECT_FALSE(KeyValueStore::HasKey("SoundKey"));
    KeyValueStore::Close();
  }
}

// A real full disk: a small file system filled up. Mounting one needs root.
TEST(KeyValueStoreFault, FullFileSystemGoesOnInMemory) {
  test::TempFolder folder;
  const fs::path mountPoint = folder.Path();
  // The user is tested first, so mount is tried only as root. A mount that fails, as in a
  // container without that right, skips the test too.
  if (geteuid() != 0 || mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=512k") != 0)
    GTEST_SKIP() << "mounting a small file system needs root";
  const fs::path file = mountPoint / "prefs.sqlite";
  {
    ASSERT_TRUE(KeyValueStore::Open(file));
    ASSERT_TRUE(KeyValueStore::SetInt("LastLevelKey", 12));
    // The rest of the disk taken by something else.
    std::ofstream filler(mountPoint / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Flushing each block matters: the stream buffers its output, so without it a full disk would
    // be noticed late.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
    eng::LogCapture capture;
    // More than a page, so the commit needs new space.
    EXPECT_TRUE(KeyValueStore::SetString("ListSkinActivesKey", std::string(64 * 1024, 's')));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "store: cannot write \"ListSkinActivesKey\" to \"" + file.string() +
                                                      "\": database or disk is full; "
                                                      "going on in memory with its 1 value, the file is left as it was"))
        << (capture.Lines().empty() ? "" : capture.Lines()[0].text);
    // The value of 65536 bytes that did not fit on the disk can be read whole from memory.
    EXPECT_EQ(KeyValueStore::GetString("ListSkinActivesKey").size(), 64u * 1024);
    KeyValueStore::Close();
  }
  // Gives the space back first, so that a failure below speaks of the file and not of the full
  // disk.
  fs::remove(mountPoint / "filler");
  EXPECT_EQ(test::IntegrityCheck(file), "ok");
  ASSERT_TRUE(KeyValueStore::Open(file));
  EXPECT_EQ(KeyValueStore::GetInt("LastLevelKey"), 12);
  KeyValueStore::Close();
  // Has to come after the store is closed, because an open file keeps the mount busy, and before
  // TempFolder removes the folder, which cannot be deleted while it is a mount point.
  umount(mountPoint.c_str());
}

// Each case makes `file` unusable in its own way; what it returns is held until the check ends.
struct OpenFailure {
  // The name shows in failure traces; the reason is the text expected in the log between the file
  // name and the fallback notice.
  const char* name;
  const char* reason;
  std::function<std::shared_ptr<void>(const fs::path& file)> make;
};

TEST(KeyValueStoreOpen, UnusableFileFallsBackToMemoryAndIsLeftUntouched) {
  const OpenFailure cases[] = {
      {"directory", "is a directory",
       [](const fs::path& file) {
         fs::create_directory(file);
         return nullptr;
       }},
      {"missing folder", "unable to open database file (No such file or directory)",
       [](const fs::path& file) {
         // Removes the folder "sub", which is empty at this point. The file sits one level down so
         // that this case can take its folder away and leave the temporary folder in place.
         fs::remove(file.parent_path());
         return nullptr;
       }},
      {"prefs is a view", "prefs is a view",
       [](const fs::path& file) {
         // The view has the right name and columns, so reading from it would work; only a check of
         // what kind of object prefs is can tell it apart.
         EXPECT_TRUE(OtherConnection(file).Exec("CREATE VIEW prefs AS SELECT 1 AS key, 2 AS value"));
         return nullptr;
       }},
      {"prefs of another layout", "no such column: value",
       [](const fs::path& file) {
         EXPECT_TRUE(OtherConnection(file).Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, v)"));
         return nullptr;
       }},
      {"prefs without a key constraint",
       "ON CONFLICT clause does not match any PRIMARY KEY or UNIQUE constraint",
       [](const fs::path& file) {
         // Both columns are there, but an insert that replaces on a conflicting key needs a unique
         // key to conflict with.
         EXPECT_TRUE(OtherConnection(file).Exec("CREATE TABLE prefs(key TEXT, value)"));
         return nullptr;
       }},
      {"locked", "database is locked",
       [](const fs::path& file) {
         auto other = std::make_shared<OtherConnection>(file);
         // In rollback-journal mode an exclusive lock shuts out readers as well. In WAL mode
         // others could still read, hence the journal mode is set first.
         EXPECT_TRUE(other->Exec("PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; CREATE TABLE t(x)"));
         return other;
       }},
  };
  for (const OpenFailure& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    fs::path file = folder.Path() / "sub" / "prefs.sqlite";
    fs::create_directory(file.parent_path());
    std::shared_ptr<void> hold = c.make(file);
    // Stays empty when the case leaves no regular file, and the comparison at the end is then
    // skipped.
    std::string before = fs::is_regular_file(file) ? ReadBytes(file) : "";
    {
      eng::LogCapture capture;
      // False means the file is not in use, not that the store is: the calls below work in memory,
      // which starts empty.
      EXPECT_FALSE(KeyValueStore::Open(file));
      EXPECT_EQ(capture.Count(LogLevel::Error), 1);
      EXPECT_TRUE(capture.Contains(LogLevel::Error, "store: cannot open \"" + file.string() + "\": " + c.reason +
                                                        "; going on in memory"))
          << (capture.Lines().empty() ? "" : capture.Lines()[0].text);
    }
    EXPECT_FALSE(KeyValueStore::HasKey("probe"));
    EXPECT_TRUE(KeyValueStore::SetInt("probe", 1));
    EXPECT_EQ(KeyValueStore::GetInt("probe"), 1);
    KeyValueStore::Close();
    if (!before.empty()) {
      EXPECT_EQ(ReadBytes(file), before);
    }
  }
}

// A store file of `rows` keys, closed, so every page is in the main file.
void MakeStore(const fs::path& file, int rows) {
  // A failed ASSERT leaves only this function, so the calling test would go on with whatever file
  // there is.
  ASSERT_TRUE(KeyValueStore::Open(file));
  for (int i = 0; i < rows; ++i)
    ASSERT_TRUE(KeyValueStore::SetString("key " + std::to_string(i), std::string(60, 'v')));
  KeyValueStore::Close();
}

void Overwrite(const fs::path& file, std::streamoff at, const std::string& bytes) {
  // Opening for both input and output keeps the content; output alone would truncate the file. The
  // bytes are written out when the stream closes on return.
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(at);
  out << bytes;
}

// Files SQLite cannot read are kept aside under a timed name and a new store takes their place,
// so progress is saved again from this start on.
TEST(KeyValueStoreOpen, UnreadableFileIsMovedAsideAndANewStoreStarts) {
  // spoil leaves a file at the path that SQLite cannot use; the loop reads its bytes before the
  // store sees it.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
  } cases[] = {
      {"not a database",
       [](const fs::path& file) {
         std::ofstream out(file, std::ios::binary);
         for (int i = 0; i < 1000; ++i) out << "not SQLite " << i << '\n';
       }},
      {"truncated to a few pages",
       [](const fs::path& file) {
         MakeStore(file, 300);
         // Two pages of 4096 bytes. The 300 values of 60 bytes take 18000 bytes, more than four
         // pages, so part of the data is surely cut off.
         fs::resize_file(file, 8192);
       }},
      {"truncated inside the header",
       [](const fs::path& file) {
         MakeStore(file, 300);
         // An SQLite header is 100 bytes long, so half of it is missing.
         fs::resize_file(file, 50);
       }},
      {"one bad page",
       [](const fs::path& file) {
         MakeStore(file, 300);
         // Byte 12298 lies in the fourth page, which starts at 12288. Its first 10 bytes and the
         // pages before it stay intact, so the file header still looks right.
         Overwrite(file, 3 * 4096 + 10, std::string(200, '\xff'));
       }},
  };
  // 2026-12-25 04:27:41 local time.
  std::tm when{};
  // tm counts years from 1900 and months from 0, so 126 is 2026 and 11 is December. With tm_isdst
  // at -1, mktime works out daylight saving itself.
  when.tm_year = 126, when.tm_mon = 11, when.tm_mday = 25;
  when.tm_hour = 4, when.tm_min = 27, when.tm_sec = 41, when.tm_isdst = -1;
  double clock = static_cast<double>(std::mktime(&when));
  // A fixed clock makes the time in the kept file's name predictable. It holds for the whole
  // process until the Reset at the end.
  eng::Time::SetWallClock([clock] { return clock; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    fs::path file = folder.Path() / "prefs.sqlite";
    fs::path aside = file.string() + ".unreadable-20261225-042741";
    c.spoil(file);
    std::string before = ReadBytes(file);
    {
      eng::LogCapture capture;
      EXPECT_TRUE(KeyValueStore::Open(file));
      EXPECT_EQ(capture.Count(LogLevel::Error), 1);
      ASSERT_FALSE(capture.Lines().empty());
      const std::string& line = capture.Lines()[0].text;
      EXPECT_TRUE(line.starts_with("store: cannot read \"" + file.string() + "\": ")) << line;
      EXPECT_TRUE(line.ends_with("; kept it as \"" + aside.string() + "\" and started a new store"))
          << line;
      // The old "key 1" is not carried over, and repeated reads of the new store must not log
      // again.
      for (int i = 0; i < 20; ++i) EXPECT_EQ(KeyValueStore::GetString("key 1", "def"), "def");
      EXPECT_TRUE(KeyValueStore::SetInt("LastLevelKey", 3));
      EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    }
    EXPECT_EQ(ReadBytes(aside), before);
    KeyValueStore::Close();
    ASSERT_TRUE(KeyValueStore::Open(file));
    EXPECT_EQ(KeyValueStore::GetInt("LastLevelKey"), 3);
    KeyValueStore::Close();
  }
  // A second unreadable file in the same second keeps the first one aside too.
  test::TempFolder folder;
  fs::path file = folder.Path() / "prefs.sqlite";
  for (int i = 0; i < 2; ++i) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // Open. The first round writes only 'a', the second only 'b', which tells the two kept files
    // apart.
    std::ofstream(file, std::ios::binary) << std::string(4096, char('a' + i));
    KeyValueStore::Open(file);
    KeyValueStore::Close();
  }
  EXPECT_EQ(ReadBytes(file.string() + ".unreadable-20261225-042741"), std::string(4096, 'a'));
  EXPECT_EQ(ReadBytes(file.string() + ".unreadable-20261225-042741-2"), std::string(4096, 'b'));
  eng::Time::Reset();
}

// A page that goes bad while the game runs: logged once, and the store is replaced the same way.
TEST(KeyValueStoreOpen, FileBrokenWhileOpenIsMovedAsideOnce) {
  test::TempFolder folder;
  fs::path file = folder.Path() / "prefs.sqlite";
  MakeStore(file, 300);
  ASSERT_TRUE(KeyValueStore::Open(file));
  Overwrite(file, 3 * 4096 + 10, std::string(200, '\xff'));
  // Another writer makes this connection drop the pages it holds and read them again.
  ASSERT_TRUE(OtherConnection(file).Exec("INSERT INTO prefs VALUES('other', 1)"));
  eng::LogCapture capture;
  // Reads every key so that the bad page is met wherever its rows lie. The results do not matter,
  // only that the damage is logged a single time.
  for (int i = 0; i < 300; ++i) KeyValueStore::GetString("key " + std::to_string(i));
  EXPECT_TRUE(KeyValueStore::SetInt("LastLevelKey", 4));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  ASSERT_FALSE(capture.Lines().empty());
  EXPECT_NE(capture.Lines()[0].text.find("malformed; kept it as"), std::string::npos)
      << capture.Lines()[0].text;
  KeyValueStore::Close();
  ASSERT_TRUE(KeyValueStore::Open(file));
  EXPECT_EQ(KeyValueStore::GetInt("LastLevelKey"), 4);
  KeyValueStore::Close();
}

// Root ignores permission bits, so as root the file is made immutable instead.
bool SetImmutable(const fs::path& file, bool on) {
  int fd = open(file.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  // Reads the flags first and changes one bit, so the others survive. If reading fails, nothing is
  // set, as flags would then be 0 and would clear them all.
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return ok;
}

// Write-protects a file or folder; root ignores permission bits, so as root it is made
// immutable instead. False when neither can be done here.
bool Protect(const fs::path& path, bool on) {
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  // The two steps run in opposite order for on and off, because the permissions of an immutable
  // file cannot be changed: the flag is set last and cleared first.
  if (on) fs::permissions(path, write, fs::perm_options::remove);
  const bool done = geteuid() != 0 || SetImmutable(path, on);
  if (!on) fs::permissions(path, write, fs::perm_options::add);
  return done;
}

// A file or folder that cannot be written: the session goes on in memory with what the file
// holds, and the file keeps every byte.
TEST(KeyValueStoreOpen, ReadOnlyFileOrFolderGoesOnInMemoryWithItsValues) {
  // With folder set, the folder is protected and the file's own bits still allow writing; SQLite
  // also has to create files beside the database.
  struct Case {
    const char* name;
    bool folder;
    const char* reason;
  } cases[] = {
      {"read-only file", false, "file is read-only"},
      {"read-only folder", true, "cannot write in its folder ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    fs::path file = folder.Path() / "prefs.sqlite";
    ASSERT_TRUE(KeyValueStore::Open(file));
    ASSERT_TRUE(KeyValueStore::SetInt("LastLevelKey", 12));
    KeyValueStore::Close();
    const fs::path protectedPath = c.folder ? folder.Path() : file;
    if (!Protect(protectedPath, true)) GTEST_SKIP() << "cannot write-protect a file for root here";
    std::string before = ReadBytes(file);
    {
      eng::LogCapture capture;
      // Open reports false although the value 12 is readable, because later writes will not reach
      // the file.
      EXPECT_FALSE(KeyValueStore::Open(file));
      ASSERT_EQ(capture.Count(LogLevel::Error), 1);
      const std::string& line = capture.Lines()[0].text;
      EXPECT_TRUE(line.starts_with("store: cannot open \"" + file.string() + "\": " + c.reason)) << line;
      EXPECT_TRUE(line.ends_with("; going on in memory with its 1 value")) << line;
      EXPECT_EQ(KeyValueStore::GetInt("LastLevelKey", 1), 12);
      EXPECT_TRUE(KeyValueStore::SetInt("LastLevelKey", 13));
      EXPECT_EQ(KeyValueStore::GetInt("LastLevelKey", 1), 13);
      EXPECT_EQ(capture.Count(LogLevel::Error), 1);
      KeyValueStore::Close();
    }
    // Lifted before the store opens the file for writing again, and before TempFolder has to
    // delete inside the folder.
    Protect(protectedPath, false);
    EXPECT_EQ(ReadBytes(file), before);
    ASSERT_TRUE(KeyValueStore::Open(file));
    EXPECT_EQ(KeyValueStore::GetInt("LastLevelKey"), 12);
    KeyValueStore::Close();
  }
}

}  // namespace
