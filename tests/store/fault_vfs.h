/*
 * Passes SQLite's file calls through to the default file system, with one switch in xWrite that
 * can answer with an error instead. The constructor registers a copy of the default sqlite3_vfs
 * with its own Open, and Open gives each file a table of forwarding methods that reach the real
 * file through Real. These callbacks are plain function pointers with no object to hand, so the
 * state is static. Only one FaultVfs may live at a time: a second would find s_vfs as the default
 * and forward to itself.
 */
#pragma once
// An SQLite file system over the default one whose writes can be made to fail the way a full
// disk or a failing drive does, so those faults can be tested without root or a small mount.
// While a FaultVfs lives it is the default: connections opened meanwhile use it, and must be
// closed before it goes.
#include <sqlite3.h>

#include <cstring>

namespace test {

class FaultVfs {
 public:
  enum class Fault { None, DiskFull, IoError };

  FaultVfs() {
    s_real = sqlite3_vfs_find(nullptr);
    s_vfs = *s_real;
    s_vfs.zName = "fault";
    // SQLite allocates szOsFile bytes for each file it opens, so the size must cover File and the
    // default's own file object behind it.
    s_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
    s_vfs.xOpen = &Open;
    s_vfs.pNext = nullptr;
    sqlite3_vfs_register(&s_vfs, 1);
  }
  ~FaultVfs() {
    // The old default takes its place again, and the fault is cleared so that the next FaultVfs
    // starts with working writes.
    sqlite3_vfs_unregister(&s_vfs);
    sqlite3_vfs_register(s_real, 1);
    s_fault = Fault::None;
  }
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  void Set(Fault fault) { s_fault = fault; }

 private:
  // Our part first, the default file system's file right after it.
  struct File {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer, which Real casts to
    // File.
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = s_real->xOpen(s_real, name, file->real, flags, outFlags);
    // SQLite calls xClose on a file whose pMethods is set, so null tells it there is nothing to
    // close.
    if (rc != SQLITE_OK || !file->real->pMethods) {
      file->base.pMethods = nullptr;
      return rc;
    }
    static sqlite3_io_methods methods;
    // The copy keeps the real iVersion, by which SQLite decides whether the xShm and xFetch
    // entries may be called. One table serves every open file, since each entry looks up the
    // methods of its own real file.
    methods = *file->real->pMethods;
    methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); };
    methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
      // A fault returns before the real write, so the bytes on disk stay as they were. Reads,
      // locks, truncation and syncs still go through.
      switch (s_fault) {
        case Fault::DiskFull: return SQLITE_FULL;
        case Fault::IoError: return SQLITE_IOERR_WRITE;
        case Fault::None: break;
      }
      return Real(f)->pMethods->xWrite(Real(f), p, n, at);
    };
    methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); };
    methods.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
    methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); };
    methods.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
    methods.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); };
    methods.xCheckReservedLock = [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); };
    methods.xFileControl = [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); };
    methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    methods.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
      return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, p);
    };
    methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); };
    methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); };
    methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), at, n, p); };
    methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); };
    file->base.pMethods = &methods;
    return SQLITE_OK;
  }

  static inline sqlite3_vfs* s_real = nullptr;
  static inline sqlite3_vfs s_vfs{};
  static inline Fault s_fault = Fault::None;
};

}  // namespace test
