// A disk that fails for a while, for the processes that load this with LD_PRELOAD (Wine's ones included: their file
// access goes through these calls of the C library).
//
//   FAILINGDISK_FOLDER   the files under this folder are on the failing disk
//   FAILINGDISK_CONTROL  while this file exists, their reads and writes fail with EIO; it may hold a percentage,
//                        and then that share of them fails (all of them when it is empty)
//   FAILINGDISK_LOG      gets a line for each failure, and the number of calls on the disk's files every 1000 calls
//   FAILINGDISK_ONLY     "write" leaves reads alone, "read" writes
//   FAILINGDISK_MODE     "lose": a failing write says that it wrote all and writes nothing, as a disk whose write-back
//                        fails does; only the next fsync or fdatasync of that file says EIO
//
// Build: gcc -shared -fPIC -O2 -o failingdisk.so failingdisk.c -ldl
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

static atomic_ulong calls;
static atomic_bool lost[65536]; // a write to that descriptor was lost since its last sync
static atomic_ulong failures;

static void note(const char* format, ...)
{
    const char* log = getenv("FAILINGDISK_LOG");
    if (!log) return;
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    int length = vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (length <= 0) return;
    if (length > (int)sizeof line) length = sizeof line;
    const int fd = (int)syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    syscall(SYS_write, fd, line, (size_t)length);
    syscall(SYS_close, fd);
}

static int onFailingDisk(int fd, char* path, size_t size)
{
    const char* folder = getenv("FAILINGDISK_FOLDER");
    if (!folder || fd < 0) return 0;
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, size - 1);
    if (length <= 0) return 0;
    path[length] = 0;
    return strncmp(path, folder, strlen(folder)) == 0;
}

// Whether this call fails; it then has set errno.
static int strikes(int fd, const char* operation, int isWrite)
{
    char path[1024];
    if (!onFailingDisk(fd, path, sizeof path)) return 0;
    const unsigned long count = atomic_fetch_add(&calls, 1) + 1;
    if (count == 1 || count % 1000 == 0) note("%d calls %lu failures %lu\n", getpid(), count, atomic_load(&failures));
    const char* only = getenv("FAILINGDISK_ONLY");
    if (only && strcmp(only, isWrite ? "read" : "write") == 0) return 0;
    const char* control = getenv("FAILINGDISK_CONTROL");
    if (!control) return 0;
    const int controlFd = (int)syscall(SYS_openat, AT_FDCWD, control, O_RDONLY, 0);
    if (controlFd < 0) return 0;
    char text[16] = {0};
    const long got = syscall(SYS_read, controlFd, text, sizeof text - 1);
    syscall(SYS_close, controlFd);
    const int percent = got > 0 ? atoi(text) : 100;
    static _Thread_local unsigned seed;
    if (!seed) seed = (unsigned)getpid() ^ (unsigned)time(NULL) ^ (unsigned)(size_t)&seed;
    if (percent < 100 && (int)(rand_r(&seed) % 100) >= percent) return 0;
    atomic_fetch_add(&failures, 1);
    note("%d %s %s failed\n", getpid(), operation, path);
    errno = EIO;
    return 1;
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static int losesWrites(void)
{
    const char* mode = getenv("FAILINGDISK_MODE");
    return mode && strcmp(mode, "lose") == 0;
}

// For a failing write: whether it passes for done, having been lost.
static int isLost(int fd, size_t count, long long offset)
{
    if (!losesWrites() || fd < 0 || fd >= 65536) return 0;
    atomic_store(&lost[fd], 1);
    note("%d lost %zu bytes at %lld\n", getpid(), count, offset);
    return 1;
}

// For a sync: whether it reports a write that was lost, which it does once.
static int reportsLoss(int fd)
{
    if (fd < 0 || fd >= 65536 || !atomic_exchange(&lost[fd], 0)) return 0;
    note("%d sync reports a lost write\n", getpid());
    errno = EIO;
    return 1;
}

ssize_t read(int fd, void* buffer, size_t count)
{
    if (strikes(fd, "read", 0)) return -1;
    return REAL(read)(fd, buffer, count);
}

ssize_t write(int fd, const void* buffer, size_t count)
{
    if (strikes(fd, "write", 1)) return isLost(fd, count, -1) ? (ssize_t)count : -1;
    return REAL(write)(fd, buffer, count);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset)
{
    if (strikes(fd, "pread", 0)) return -1;
    return REAL(pread)(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t offset)
{
    if (strikes(fd, "pread64", 0)) return -1;
    return REAL(pread64)(fd, buffer, count, offset);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset)
{
    if (strikes(fd, "pwrite", 1)) return isLost(fd, count, (long long)offset) ? (ssize_t)count : -1;
    return REAL(pwrite)(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset)
{
    if (strikes(fd, "pwrite64", 1)) return isLost(fd, count, (long long)offset) ? (ssize_t)count : -1;
    return REAL(pwrite64)(fd, buffer, count, offset);
}

ssize_t readv(int fd, const struct iovec* vector, int count)
{
    if (strikes(fd, "readv", 0)) return -1;
    return REAL(readv)(fd, vector, count);
}

ssize_t writev(int fd, const struct iovec* vector, int count)
{
    if (strikes(fd, "writev", 1)) return -1;
    return REAL(writev)(fd, vector, count);
}

ssize_t preadv(int fd, const struct iovec* vector, int count, off_t offset)
{
    if (strikes(fd, "preadv", 0)) return -1;
    return REAL(preadv)(fd, vector, count, offset);
}

ssize_t pwritev(int fd, const struct iovec* vector, int count, off_t offset)
{
    if (strikes(fd, "pwritev", 1)) return -1;
    return REAL(pwritev)(fd, vector, count, offset);
}

int fsync(int fd)
{
    if (reportsLoss(fd) || strikes(fd, "fsync", 1)) return -1;
    return REAL(fsync)(fd);
}

int fdatasync(int fd)
{
    if (reportsLoss(fd) || strikes(fd, "fdatasync", 1)) return -1;
    return REAL(fdatasync)(fd);
}

int ftruncate(int fd, off_t length)
{
    if (strikes(fd, "ftruncate", 1)) return -1;
    return REAL(ftruncate)(fd, length);
}

int ftruncate64(int fd, off_t length)
{
    if (strikes(fd, "ftruncate64", 1)) return -1;
    return REAL(ftruncate64)(fd, length);
}
