#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ranvelo {

// Reading and writing whole files without losing one: a reader that opens only regular files
// and never reads more than it was asked to, and a writer that replaces a file only once every
// byte of its new content is on disk. No Qt here; errors come back as values, never thrown.

enum class FileProblem {
  kNone,
  kMissing,             // the file, or the folder it should be in, does not exist
  kNotRegular,          // a folder, FIFO, device or socket: never opened for reading or replaced
  kTooLarge,            // longer than the reader's limit
  kNoPermission,        // reading the file, or writing in its folder, is not allowed
  kReadOnlyFile,        // the file exists and may not be written
  kReadOnlyFileSystem,  // the file system is mounted read-only
  kDiskFull,            // no space (or quota) left on the file system
  kFileSizeLimit,       // the process may not write files this large (RLIMIT_FSIZE)
  kNoMemory,
  kOther,  // any other error of the system; see error_number
};

struct FileStatus {
  FileProblem problem = FileProblem::kNone;
  int error_number = 0;  // errno of the failing call, 0 where none applies
  explicit operator bool() const { return problem == FileProblem::kNone; }
};

struct FileContent {
  std::string bytes;
  FileStatus status;
};

// Reads a whole regular file of at most `limit` bytes. Anything else (a FIFO, a device, a
// folder) is refused without blocking, also when it is swapped in between the check and the
// open; at most limit + 1 bytes are read, so a file that grows or lies about its size cannot
// exhaust memory.
FileContent ReadRegularFile(const std::string& path, std::uint64_t limit);

// Replaces the file's whole content, or creates it: the bytes go to a temporary file beside it,
// every write and the final sync are checked, and only then is the temporary file renamed over
// the old one. On any failure the temporary file is removed and the old file stays as it was,
// byte for byte. A symbolic link is followed; the file keeps its permission bits, and a new
// file gets the usual ones (0666 less the process's umask). An existing file that may not be
// written, or that is not a regular file, is refused. Once the file is replaced, temporary
// files of earlier saves of it that were killed midway are removed: this user's, of exactly the
// name this writer gives them, whose process has ended and whose lock no writer holds. Saves of
// one file by several processes at once each succeed, the last rename winning.
FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace ranvelo
