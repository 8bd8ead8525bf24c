// Loaded with LD_PRELOAD into the real program, this library fails one system call of the files in one
// folder, as a full disk or a failing drive would. The environment says which:
//
//     NIMBOVALE_FAIL_FOLDER  the folder whose files count (an absolute path)
//     NIMBOVALE_FAIL_CALL    the kind of call that counts, one of
//                              open    an open for writing fails with ENOSPC
//                              read    an open for reading fails with EIO
//                              short   a write writes only half and says so
//                              full    a write writes only half, and the next one fails with ENOSPC
//                              fsync   an fsync fails with EIO
//                              rename  a rename fails with EIO
//     NIMBOVALE_FAIL_AT      which of the counted calls fails, from 1; 0 fails none
//     NIMBOVALE_KEEP_FOLDER  where a copy of each file that a rename puts in place is kept, as NAME.NUMBER
//
// Every counted call is reported on standard error as one line, "nimbovale-fail KIND NUMBER PATH", with
// " failed" added to the one that fails, so that a first run without a failure tells how many there are.

#undef _FORTIFY_SOURCE

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>

namespace {

enum class Kind { None, Open, Read, Short, Full, Fsync, Rename };

/// What the environment asked for, read once.
struct Plan {
  std::string folder;
  std::string keepFolder;
  Kind kind = Kind::None;
  const char* name = "";
  long failing = 0;
};

const Plan& plan() {
  static const Plan read = [] {
    Plan plan;
    const char* folder = getenv("NIMBOVALE_FAIL_FOLDER");
    const char* call = getenv("NIMBOVALE_FAIL_CALL");
    const char* at = getenv("NIMBOVALE_FAIL_AT");
    const char* keep = getenv("NIMBOVALE_KEEP_FOLDER");
    if (folder == nullptr) return plan;
    plan.folder = folder;
    plan.keepFolder = keep ? keep : "";
    if (call == nullptr) return plan;
    const std::pair<const char*, Kind> kinds[] = {{"open", Kind::Open},   {"read", Kind::Read},
                                                  {"short", Kind::Short}, {"full", Kind::Full},
                                                  {"fsync", Kind::Fsync}, {"rename", Kind::Rename}};
    for (const auto& [name, kind] : kinds) {
      if (strcmp(call, name) == 0) {
        plan.kind = kind;
        plan.name = name;
      }
    }
    plan.failing = at ? atol(at) : 0;
    return plan;
  }();
  return read;
}

/// Which descriptors belong to a file of the folder, and which of those were opened for writing.
constexpr int kDescriptors = 4096;
std::array<bool, kDescriptors> inFolder{};
std::array<bool, kDescriptors> writing{};
std::array<std::string, kDescriptors> paths;
/// The descriptor whose write was cut short by a full disk, whose next write therefore fails.
int diskFullAt = -1;
long counted = 0;

bool known(int descriptor) { return descriptor >= 0 && descriptor < kDescriptors; }

bool underFolder(const char* path) {
  const std::string& folder = plan().folder;
  return !folder.empty() && path != nullptr && strncmp(path, folder.c_str(), folder.size()) == 0 &&
         (path[folder.size()] == '\0' || path[folder.size()] == '/');
}

void report(const std::string& line) {
  // Straight to the kernel, past the wrapper of write below.
  syscall(SYS_write, 2, line.data(), line.size());
}

/// Counts a call of the planned kind on `path`; true when it is the one to fail.
bool failsNow(Kind kind, const std::string& path) {
  if (kind != plan().kind) return false;
  ++counted;
  const bool fails = counted == plan().failing;
  report("nimbovale-fail " + std::string(plan().name) + ' ' + std::to_string(counted) + ' ' + path +
         (fails ? " failed\n" : "\n"));
  return fails;
}

template <class Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool opensForWriting(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0; }

bool opensForWriting(const char* mode) { return strpbrk(mode, "wa+") != nullptr; }

/// Decides whether an open of `path` fails, before it is made.
bool refuseOpen(const char* path, bool forWriting) {
  if (!underFolder(path)) return false;
  if (!failsNow(forWriting ? Kind::Open : Kind::Read, path)) return false;
  errno = forWriting ? ENOSPC : EIO;
  return true;
}

/// Notes a descriptor that an open of `path` returned.
int opened(int descriptor, const char* path, bool forWriting) {
  if (known(descriptor) && underFolder(path)) {
    inFolder[descriptor] = true;
    writing[descriptor] = forWriting;
    paths[descriptor] = path;
  }
  return descriptor;
}

void forget(int descriptor) {
  if (!known(descriptor)) return;
  inFolder[descriptor] = writing[descriptor] = false;
  if (diskFullAt == descriptor) diskFullAt = -1;
}

/// How many of `count` bytes a write to `descriptor` may pass on: all, fewer, or none with -1 and errno set.
ssize_t allowedBytes(int descriptor, size_t count) {
  if (!known(descriptor) || !writing[descriptor] || count == 0) return static_cast<ssize_t>(count);
  if (diskFullAt == descriptor) {
    diskFullAt = -1;
    errno = ENOSPC;
    return -1;
  }
  const Kind kind = plan().kind == Kind::Full ? Kind::Full : Kind::Short;
  if (!failsNow(kind, paths[descriptor])) return static_cast<ssize_t>(count);
  if (kind == Kind::Full) diskFullAt = descriptor;
  return static_cast<ssize_t>(count / 2);
}

int modeOf(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, int) : 0;
}

/// An open by path through the real function `name`, whose arguments before the path are `before`.
template <class... Before>
int openThrough(const char* name, const char* path, int flags, int mode, Before... before) {
  if (refuseOpen(path, opensForWriting(flags))) return -1;
  const auto real = next<int (*)(Before..., const char*, int, ...)>(name);
  return opened(real(before..., path, flags, mode), path, opensForWriting(flags));
}

FILE* fopenThrough(const char* name, const char* path, const char* mode) {
  if (refuseOpen(path, opensForWriting(mode))) return nullptr;
  FILE* file = next<FILE* (*)(const char*, const char*)>(name)(path, mode);
  if (file != nullptr) opened(fileno(file), path, opensForWriting(mode));
  return file;
}

int syncThrough(const char* name, int descriptor) {
  if (known(descriptor) && inFolder[descriptor] && failsNow(Kind::Fsync, paths[descriptor])) {
    errno = EIO;
    return -1;
  }
  return next<int (*)(int)>(name)(descriptor);
}

/// Whether a rename from `from` to `to` fails, before it is made.
bool refuseRename(const char* from, const char* to) {
  if (!(underFolder(from) || underFolder(to)) || !failsNow(Kind::Rename, to)) return false;
  errno = EIO;
  return true;
}

/// Passes on what a rename to `to` returned, once a copy of the file that it put in place is kept.
int renamed(int result, const char* to) {
  static long kept = 0;
  if (result == 0 && underFolder(to) && !plan().keepFolder.empty()) {
    const std::filesystem::path file(to);
    std::filesystem::path copy = std::filesystem::path(plan().keepFolder) / file.filename();
    copy += "." + std::to_string(++kept);
    std::error_code ignored;
    std::filesystem::copy_file(file, copy, ignored);
  }
  return result;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int mode = modeOf(flags, arguments);
  va_end(arguments);
  return openThrough("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int mode = modeOf(flags, arguments);
  va_end(arguments);
  return openThrough("open64", path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int mode = modeOf(flags, arguments);
  va_end(arguments);
  return openThrough("openat", path, flags, mode, folder);
}

int openat64(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int mode = modeOf(flags, arguments);
  va_end(arguments);
  return openThrough("openat64", path, flags, mode, folder);
}

FILE* fopen(const char* path, const char* mode) { return fopenThrough("fopen", path, mode); }

FILE* fopen64(const char* path, const char* mode) { return fopenThrough("fopen64", path, mode); }

int close(int descriptor) {
  forget(descriptor);
  static const auto real = next<int (*)(int)>("close");
  return real(descriptor);
}

int fclose(FILE* file) {
  forget(fileno(file));
  static const auto real = next<int (*)(FILE*)>("fclose");
  return real(file);
}

ssize_t write(int descriptor, const void* bytes, size_t count) {
  const ssize_t allowed = allowedBytes(descriptor, count);
  if (allowed < 0) return -1;
  static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  return real(descriptor, bytes, static_cast<size_t>(allowed));
}

ssize_t writev(int descriptor, const struct iovec* pieces, int count) {
  size_t total = 0;
  for (int piece = 0; piece < count; ++piece) total += pieces[piece].iov_len;
  const ssize_t allowed = allowedBytes(descriptor, total);
  if (allowed < 0) return -1;
  static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
  if (static_cast<size_t>(allowed) == total) return real(descriptor, pieces, count);
  // A short write passes on the first `allowed` bytes only.
  ssize_t written = 0;
  for (int piece = 0; piece < count && written < allowed; ++piece) {
    const size_t part = std::min(pieces[piece].iov_len, static_cast<size_t>(allowed - written));
    const ssize_t done =
        next<ssize_t (*)(int, const void*, size_t)>("write")(descriptor, pieces[piece].iov_base, part);
    if (done <= 0) return written > 0 ? written : done;
    written += done;
  }
  return written;
}

int fsync(int descriptor) { return syncThrough("fsync", descriptor); }

int fdatasync(int descriptor) { return syncThrough("fdatasync", descriptor); }

int rename(const char* from, const char* to) {
  if (refuseRename(from, to)) return -1;
  return renamed(next<int (*)(const char*, const char*)>("rename")(from, to), to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  if (refuseRename(from, to)) return -1;
  return renamed(
      next<int (*)(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder, to), to);
}

}  // extern "C"
