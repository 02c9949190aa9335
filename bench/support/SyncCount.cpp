// Counts the disk syncs SQLite asks for: the platform's file layer wrapped by one that counts.
#include "bench/support/SyncCount.h"

#include <atomic>
#include <sqlite3.h>

namespace bench {

namespace {

// The counter is atomic because connections on different threads may sync at the same time.
std::atomic<qint64> s_syncs {0};
// Null until countSyncs runs; it also marks whether the layer is installed.
sqlite3_vfs *s_real = nullptr;
// SQLite keeps a pointer to the registered layer, so it needs static storage.
sqlite3_vfs s_counting;

// A file of the counting layer: the platform's file follows it in the same allocation.
struct CountingFile
{
    // base comes first, so the sqlite3_file pointer SQLite hands in has the same address as the
    // CountingFile, which the cast in realOf depends on.
    sqlite3_file base;
    // This points just past this struct, into the same block SQLite allocated with szOsFile bytes.
    sqlite3_file *real;
};

sqlite3_file *realOf(sqlite3_file *file)
{
    return reinterpret_cast<CountingFile *>(file)->real;
}

// Each file method passes the call unchanged to the platform's file; fileSync is the only one that
// also counts.
int fileClose(sqlite3_file *file)
{
    return realOf(file)->pMethods->xClose(realOf(file));
}
int fileRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}
int fileWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}
int fileTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}
int fileSync(sqlite3_file *file, int flags)
{
    // The count is taken before forwarding, so a sync that fails is still counted.
    ++s_syncs;
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}
int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}
int fileLock(sqlite3_file *file, int lock)
{
    return realOf(file)->pMethods->xLock(realOf(file), lock);
}
int fileUnlock(sqlite3_file *file, int lock)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), lock);
}
int fileCheckReservedLock(sqlite3_file *file, int *reserved)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), reserved);
}
int fileControl(sqlite3_file *file, int op, void *argument)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), op, argument);
}
int fileSectorSize(sqlite3_file *file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}
int fileDeviceCharacteristics(sqlite3_file *file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}
int fileShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, memory);
}
int fileShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags);
}
void fileShmBarrier(sqlite3_file *file)
{
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}
int fileShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}
int fileFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pointer)
{
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, pointer);
}
int fileUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *pointer)
{
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, pointer);
}

// The platform's files have version 3 methods; so do these, forwarding each.
const sqlite3_io_methods s_methods = {3,
                                      fileClose,
                                      fileRead,
                                      fileWrite,
                                      fileTruncate,
                                      fileSync,
                                      fileSize,
                                      fileLock,
                                      fileUnlock,
                                      fileCheckReservedLock,
                                      fileControl,
                                      fileSectorSize,
                                      fileDeviceCharacteristics,
                                      fileShmMap,
                                      fileShmLock,
                                      fileShmBarrier,
                                      fileShmUnmap,
                                      fileFetch,
                                      fileUnfetch};

int vfsOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *counting = reinterpret_cast<CountingFile *>(file);
    // counting + 1 is the first byte past this struct, where szOsFile left room for the platform's
    // file.
    counting->real = reinterpret_cast<sqlite3_file *>(counting + 1);
    const int rc = s_real->xOpen(s_real, name, counting->real, flags, outFlags);
    // When the real open leaves no methods, as after a failed open, base gets none either, so
    // SQLite does not call the counting close on a file that was never opened.
    counting->base.pMethods = counting->real->pMethods ? &s_methods : nullptr;
    return rc;
}
int vfsDelete(sqlite3_vfs *, const char *name, int syncFolder)
{
    // A delete that asks for its folder to be synced is counted as one sync.
    if (syncFolder) {
        ++s_syncs;
    }
    return s_real->xDelete(s_real, name, syncFolder);
}
int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return s_real->xAccess(s_real, name, flags, result);
}
int vfsFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return s_real->xFullPathname(s_real, name, size, out);
}
void *vfsDlOpen(sqlite3_vfs *, const char *name)
{
    return s_real->xDlOpen(s_real, name);
}
void vfsDlError(sqlite3_vfs *, int size, char *message)
{
    s_real->xDlError(s_real, size, message);
}
void (*vfsDlSym(sqlite3_vfs *, void *library, const char *symbol))(void)
{
    return s_real->xDlSym(s_real, library, symbol);
}
void vfsDlClose(sqlite3_vfs *, void *library)
{
    s_real->xDlClose(s_real, library);
}
int vfsRandomness(sqlite3_vfs *, int size, char *out)
{
    return s_real->xRandomness(s_real, size, out);
}
int vfsSleep(sqlite3_vfs *, int microseconds)
{
    return s_real->xSleep(s_real, microseconds);
}
int vfsCurrentTime(sqlite3_vfs *, double *now)
{
    return s_real->xCurrentTime(s_real, now);
}
int vfsGetLastError(sqlite3_vfs *, int size, char *message)
{
    return s_real->xGetLastError(s_real, size, message);
}
int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    return s_real->xCurrentTimeInt64(s_real, now);
}

} // namespace

// Calling this again is harmless: a non-null s_real means the layer is already registered, so the
// call returns at once.
void countSyncs()
{
    if (s_real) {
        return;
    }
    // This takes the default layer as it stands before ours is registered, so the counting layer
    // never wraps itself.
    s_real = sqlite3_vfs_find(nullptr);
    s_counting = sqlite3_vfs {};
    // Version 2 covers the methods up to xCurrentTimeInt64; the system-call hooks of later
    // versions are left out.
    s_counting.iVersion = 2;
    // Each open gets room for both structs: with a 16-byte CountingFile and a 120-byte platform
    // file, SQLite allocates 136 bytes.
    s_counting.szOsFile = int(sizeof(CountingFile)) + s_real->szOsFile;
    s_counting.mxPathname = s_real->mxPathname;
    s_counting.zName = "counting";
    s_counting.xOpen = vfsOpen;
    s_counting.xDelete = vfsDelete;
    s_counting.xAccess = vfsAccess;
    s_counting.xFullPathname = vfsFullPathname;
    s_counting.xDlOpen = vfsDlOpen;
    s_counting.xDlError = vfsDlError;
    s_counting.xDlSym = vfsDlSym;
    s_counting.xDlClose = vfsDlClose;
    s_counting.xRandomness = vfsRandomness;
    s_counting.xSleep = vfsSleep;
    s_counting.xCurrentTime = vfsCurrentTime;
    s_counting.xGetLastError = vfsGetLastError;
    s_counting.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 1 makes this layer the default, so connections opened later without naming a layer use
    // it; connections that are already open keep their own.
    sqlite3_vfs_register(&s_counting, 1);
}

qint64 syncCount()
{
    // The counter is never reset, so a benchmark reads it before and after its loop and takes the
    // difference.
    return s_syncs.load();
}

} // namespace bench
