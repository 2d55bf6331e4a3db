#include "files/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <new>
#include <optional>

namespace ranvelo {
namespace {

FileStatus Failure(int error_number) {
  FileProblem problem;
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      problem = FileProblem::kMissing;
      break;
    case EACCES:
    case EPERM:
      problem = FileProblem::kNoPermission;
      break;
    case EROFS:
      problem = FileProblem::kReadOnlyFileSystem;
      break;
    case ENOSPC:
    case EDQUOT:
      problem = FileProblem::kDiskFull;
      break;
    case EFBIG:
      problem = FileProblem::kFileSizeLimit;
      break;
    case ENOMEM:
      problem = FileProblem::kNoMemory;
      break;
    case EISDIR:
    case ENXIO:
    case ENODEV:
      problem = FileProblem::kNotRegular;
      break;
    default:
      problem = FileProblem::kOther;
  }
  return {problem, error_number};
}

FileStatus Refused(FileProblem problem) {
  return {problem, 0};
}

// A file descriptor, closed when it goes out of scope.
class Descriptor {
public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }
  // Closes now and reports whether the close succeeded (it may report a delayed write error).
  bool close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

private:
  int m_fd;
};

// The process's umask, read without changing it (umask() can only be read by setting it,
// which would race with any thread creating a file meanwhile).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
  }
  return 022;
}

// The file a path names, following symbolic links; the path itself when it does not exist yet.
std::string ResolvedPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  return path;
}

bool WriteAll(int fd, std::string_view bytes, int& error_number) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error_number = errno;
      return false;
    }
    if (n == 0) {  // no progress and no error: treat as a full disk rather than loop
      error_number = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

FileContent ReadRegularFile(const std::string& path, std::uint64_t limit) {
  FileContent content;
  // Look before opening: a device is never opened at all, since opening some has effects.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) {
    content.status = Failure(errno);
    return content;
  }
  if (!S_ISREG(before.st_mode)) {
    content.status = Refused(FileProblem::kNotRegular);
    return content;
  }
  // O_NONBLOCK: a FIFO swapped in after the check cannot block the open.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    content.status = Failure(errno);
    return content;
  }
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0) {
    content.status = Failure(errno);
    return content;
  }
  if (!S_ISREG(opened.st_mode)) {
    content.status = Refused(FileProblem::kNotRegular);
    return content;
  }
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  const auto size = static_cast<std::uint64_t>(opened.st_size);
  if (size > limit) {
    content.status = Refused(FileProblem::kTooLarge);
    return content;
  }
  try {
    // One byte more than the limit tells a file that grew since fstat from one that did not.
    content.bytes.resize(static_cast<std::size_t>(size) + 1);
    std::size_t have = 0;
    for (;;) {
      if (have == content.bytes.size()) {
        if (have > limit) {
          content.bytes.clear();
          content.status = Refused(FileProblem::kTooLarge);
          return content;
        }
        content.bytes.resize(std::min<std::uint64_t>(limit + 1, have * 2 + 4096));
      }
      const ssize_t n = ::read(fd.get(), content.bytes.data() + have, content.bytes.size() - have);
      if (n < 0) {
        if (errno == EINTR) continue;
        content.status = Failure(errno);
        content.bytes.clear();
        return content;
      }
      if (n == 0) break;
      have += static_cast<std::size_t>(n);
    }
    if (have > limit) {
      content.bytes.clear();
      content.status = Refused(FileProblem::kTooLarge);
      return content;
    }
    content.bytes.resize(have);
    content.bytes.shrink_to_fit();
  } catch (const std::bad_alloc&) {
    content.bytes = std::string();
    content.status = Refused(FileProblem::kNoMemory);
  }
  return content;
}

namespace {

// A temporary file's name: hidden, beside the file, short enough for any file system's limit on
// names, and marked as this program's own with the writing process's id, so that a later save
// can tell its own leftovers from a user's files and from another process's save in progress.
constexpr std::string_view kTemporaryMark = ".ranvelo-save-";

std::string TemporaryPrefix(const std::string& name) {
  return "." + name.substr(0, 180) + std::string(kTemporaryMark);
}

// The process id in a temporary file's name (".name.ranvelo-save-PID-XXXXXX"), if the rest of
// the name is exactly what the writer gives it.
std::optional<pid_t> WriterOf(std::string_view entry_name, const std::string& prefix) {
  if (!entry_name.starts_with(prefix)) return std::nullopt;
  std::string_view rest = entry_name.substr(prefix.size());
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 10) return std::nullopt;
  long long pid = 0;
  for (const char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  const std::string_view random = rest.substr(dash + 1);
  const bool pattern =
      random.size() == 6 && std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      });
  if (!pattern || pid <= 0 || pid > INT_MAX) return std::nullopt;
  return static_cast<pid_t>(pid);
}

// Removes what earlier saves of `name` in `folder` left behind when they were killed before
// their rename: regular files of this user with the writer's own name whose process is gone and
// whose lock no writer holds (a writer keeps its temporary file locked until the rename).
// Nothing else is touched: not a user's look-alike, not another process's save in progress.
void RemoveLeftoverTemporaries(const std::string& folder, const std::string& name) {
  const std::string prefix = TemporaryPrefix(name);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const uid_t user = ::geteuid();
  while (const dirent* entry = ::readdir(dir)) {
    const std::optional<pid_t> writer = WriterOf(entry->d_name, prefix);
    if (!writer || *writer == ::getpid()) continue;
    // A process of that id still running may be the writer: its file is left alone.
    if (::kill(*writer, 0) == 0 || errno != ESRCH) continue;
    Descriptor fd(::openat(::dirfd(dir), entry->d_name,
                           O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != user ||
        ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      continue;
    }
    // Still the same file under that name, checked while holding its lock.
    struct stat named {};
    if (::fstatat(::dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == st.st_dev && named.st_ino == st.st_ino) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

}  // namespace

FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string target = ResolvedPath(path);
  mode_t mode;
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) return Refused(FileProblem::kNotRegular);
    if (::access(target.c_str(), W_OK) != 0) {
      const FileStatus status = Failure(errno);
      return status.problem == FileProblem::kNoPermission
                 ? FileStatus{FileProblem::kReadOnlyFile, status.error_number}
                 : status;
    }
    mode = existing.st_mode & 07777;
  } else if (errno == ENOENT) {
    mode = 0666 & ~CurrentUmask();
  } else {
    return Failure(errno);
  }

  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary = folder + TemporaryPrefix(name) + std::to_string(::getpid()) + "-XXXXXX";
  Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) return Failure(errno);
  // Held until the descriptor closes, after the rename: proof to other saves that this one lives.
  (void)::flock(fd.get(), LOCK_EX);

  const int error_number = [&] {
    int error = 0;
    if (!WriteAll(fd.get(), bytes, error)) return error;
    // The bits are a courtesy: a file system without them (FAT) refuses harmlessly.
    (void)::fchmod(fd.get(), mode);
    // Some file systems report a full disk only here, or only when the file is closed.
    if (::fsync(fd.get()) != 0) return errno;
    if (!fd.close()) return errno;
    if (::rename(temporary.c_str(), target.c_str()) != 0) return errno;
    return 0;
  }();
  if (error_number != 0) {
    ::unlink(temporary.c_str());
    return Failure(error_number);
  }
  RemoveLeftoverTemporaries(folder, name);
  // The rename itself is durable once the folder is synced; a failure here loses nothing.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return {};
}

}  // namespace ranvelo
