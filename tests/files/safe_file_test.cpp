#include "files/safe_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "../common/child_process.h"

namespace ranvelo {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Spit(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A folder of its own under /tmp that any user may enter and write, removed afterwards.
class Folder {
public:
  Folder() {
    std::string name = (fs::temp_directory_path() / "ranvelo-files-XXXXXX").string();
    m_path = ::mkdtemp(name.data());
    fs::permissions(m_path, fs::perms::all);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  fs::path operator/(const std::string& name) const { return m_path / name; }
  const fs::path& path() const { return m_path; }
  // The names in the folder: a failed write must leave no temporary file behind.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(m_path)) out.push_back(entry.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }

private:
  fs::path m_path;
};

// Writes past `limit` bytes fail with EFBIG, as they do under a file-size limit.
std::function<void()> FileSizeLimit(rlim_t limit) {
  return [limit] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &r);
  };
}

int Code(FileProblem problem) {
  return static_cast<int>(problem);
}

// --- Writing: a failure anywhere leaves the old file byte for byte. ---

struct FullDiskCase {
  const char* name;
  std::size_t size;      // bytes of the new content
  const char* existing;  // "none", "larger" or "smaller" than the new content
};
// Printed by its name, not as the bytes of the object.
void PrintTo(const FullDiskCase& c, std::ostream* os) {
  *os << c.name;
}

class WriteOnFullDisk : public testing::TestWithParam<FullDiskCase> {
protected:
  // The old file (empty string: none) and the new content for this case.
  std::string oldContent() const {
    const std::string kind = GetParam().existing;
    if (kind == "larger") return std::string(GetParam().size * 2 + 10, 'o');
    if (kind == "smaller") return "old";
    return {};
  }
  std::string newContent() const { return std::string(GetParam().size, 'n'); }
  void expectUnchanged(const Folder& folder, const std::string& old) const {
    const fs::path file = folder / "notes.txt";
    if (old.empty()) {
      EXPECT_FALSE(fs::exists(file));
      EXPECT_TRUE(folder.names().empty());
    } else {
      EXPECT_EQ(Slurp(file), old);
      EXPECT_EQ(folder.names(), std::vector<std::string>{"notes.txt"});
    }
  }
};

TEST_P(WriteOnFullDisk, AFileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
  Folder folder;
  const std::string old = oldContent();
  if (!old.empty()) Spit(folder / "notes.txt", old);
  const std::string bytes = newContent();
  const int code = InChild(FileSizeLimit(bytes.size() / 2), [&] {
    return Code(WriteFileAtomically(folder / "notes.txt", bytes).problem);
  });
  EXPECT_EQ(code, Code(FileProblem::kFileSizeLimit));
  expectUnchanged(folder, old);
}

TEST_P(WriteOnFullDisk, AFullFileSystemFailsTheWriteAndKeepsTheOldFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  Folder folder;
  const fs::path mount = folder / "disk";
  fs::create_directory(mount);
  const std::string options = "size=" + std::to_string(GetParam().size * 3 + 65536);
  if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  const std::string old = oldContent();
  if (!old.empty()) Spit(mount / "notes.txt", old);
  {
    // Fill what is left to the last byte.
    std::ofstream fill(mount / "fill", std::ios::binary);
    const std::string block(4096, 'f');
    while (fill.write(block.data(), block.size())) {
    }
  }
  {
    std::ofstream fill(mount / "fill", std::ios::binary | std::ios::app);
    while (fill.put('f')) fill.flush();
  }
  const FileStatus status = WriteFileAtomically(mount / "notes.txt", newContent());
  EXPECT_EQ(status.problem, FileProblem::kDiskFull);
  if (old.empty()) {
    EXPECT_FALSE(fs::exists(mount / "notes.txt"));
  } else {
    EXPECT_EQ(Slurp(mount / "notes.txt"), old);
  }
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(mount)) ++entries;
  EXPECT_EQ(entries, old.empty() ? 1u : 2u);  // the filler and the old file, no temporary one
  ::umount(mount.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WriteOnFullDisk,
    testing::Values(FullDiskCase{"OneByteNewFile", 1, "none"},
                    FullDiskCase{"OneByteOverLarger", 1, "larger"},
                    FullDiskCase{"OneKiBNewFile", 1024, "none"},
                    FullDiskCase{"OneKiBOverSmaller", 1024, "smaller"},
                    FullDiskCase{"OneKiBOverLarger", 1024, "larger"},
                    FullDiskCase{"SixteenKiBNewFile", 16384, "none"},
                    FullDiskCase{"SixteenKiBOverSmaller", 16384, "smaller"},
                    FullDiskCase{"SixteenKiBOverLarger", 16384, "larger"},
                    FullDiskCase{"SixteenKiBPlusOneOverSmaller", 16385, "smaller"},
                    FullDiskCase{"SixteenKiBPlusOneOverLarger", 16385, "larger"},
                    FullDiskCase{"OneMiBNewFile", 1 << 20, "none"},
                    FullDiskCase{"OneMiBOverSmaller", 1 << 20, "smaller"},
                    FullDiskCase{"OneMiBOverLarger", 1 << 20, "larger"}),
    [](const testing::TestParamInfo<FullDiskCase>& param) {
      return std::string(param.param.name);
    });

TEST(WriteFileAtomicallyTest, ReplacesTheWholeContentAndKeepsThePermissions) {
  Folder folder;
  const fs::path file = folder / "notes.txt";
  Spit(file, std::string(5000, 'o'));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileAtomically(file, "new"));
  EXPECT_EQ(Slurp(file), "new");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"notes.txt"});
}

TEST(WriteFileAtomicallyTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
  Folder folder;
  Spit(folder / "notes.txt", "old");
  // A save killed between writing its temporary file and renaming it.
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit r{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &r);  // the write past it kills the child midway
    WriteFileAtomically(folder / "notes.txt", std::string(1 << 20, 'x'));
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(folder.names().size(), 2u);  // notes.txt and the hidden temporary file
  // Look-alikes that are not the writer's own leftovers of this file stay: a user's backups,
  // names of the shape earlier versions gave their temporary files, another file's.
  const std::vector<std::string> keep = {".notes.txt.backup",
                                         ".notes.txt.old123",
                                         ".notes.txt.abc12",
                                         ".notes.txt.abc1234",
                                         ".other.txt.abc123",
                                         ".notes.txt.ab-123",
                                         ".notes.txt.ranvelo-save-x-abc123"};
  for (const std::string& name : keep) Spit(folder / name, "keep");
  fs::create_directory(folder / ".notes.txt.dir123");
  ASSERT_EQ(InChild(BecomeNobody,
                    [&] {
                      Spit(folder / ".notes.txt.Nobody", "theirs");
                      return 0;
                    }),
            0);
  ASSERT_TRUE(WriteFileAtomically(folder / "notes.txt", "new"));
  EXPECT_EQ(Slurp(folder / "notes.txt"), "new");
  std::vector<std::string> expected = keep;
  expected.insert(expected.end(), {".notes.txt.Nobody", ".notes.txt.dir123", "notes.txt"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.names(), expected);
  for (const std::string& name : keep) EXPECT_EQ(Slurp(folder / name), "keep") << name;
}

TEST(WriteFileAtomicallyTest, ALiveSaveKeepsItsTemporaryFileWhileAnotherSaveEnds) {
  Folder folder;
  Spit(folder / "notes.txt", "old");
  // A save stopped between writing its temporary file and renaming it, its process alive.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    const rlimit r{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &r);
    std::signal(SIGXFSZ, [](int) {
      if (::write(3, "x", 1) != 1) ::_exit(98);  // the pipe, made descriptor 3 below
      ::pause();
    });
    ::dup2(ready[1], 3);
    WriteFileAtomically(folder / "notes.txt", std::string(1 << 20, 'x'));
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(folder.names().size(), 2u);
  ASSERT_TRUE(WriteFileAtomically(folder / "notes.txt", "new"));
  EXPECT_EQ(folder.names().size(), 2u) << "the live save's temporary file was removed";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_TRUE(WriteFileAtomically(folder / "notes.txt", "newer"));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(Slurp(folder / "notes.txt"), "newer");
}

TEST(WriteFileAtomicallyTest, TwoProcessesSavingOneFileBothSucceed) {
  Folder folder;
  constexpr int kSaves = 300;
  const auto saves = [&](char letter) {
    return [&folder, letter] {
      for (int i = 0; i < kSaves; ++i) {
        if (!WriteFileAtomically(folder / "notes.txt", std::string(2000, letter))) return 1;
      }
      return 0;
    };
  };
  const pid_t other = ::fork();
  if (other == 0) ::_exit(saves('b')());
  EXPECT_EQ(saves('a')(), 0);
  int status = 0;
  ::waitpid(other, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"notes.txt"});
  const std::string last = Slurp(folder / "notes.txt");
  EXPECT_TRUE(last == std::string(2000, 'a') || last == std::string(2000, 'b'));
}

TEST(WriteFileAtomicallyTest, ANewFileGetsTheUsualPermissions) {
  Folder folder;
  const mode_t old = ::umask(022);
  ASSERT_TRUE(WriteFileAtomically(folder / "new.txt", ""));
  ::umask(old);
  EXPECT_EQ(Slurp(folder / "new.txt"), "");
  EXPECT_EQ(fs::status(folder / "new.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

TEST(WriteFileAtomicallyTest, WritesThroughASymbolicLink) {
  Folder folder;
  Spit(folder / "real.txt", "old");
  fs::create_symlink(folder / "real.txt", folder / "link.txt");
  ASSERT_TRUE(WriteFileAtomically(folder / "link.txt", "new"));
  EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
  EXPECT_EQ(Slurp(folder / "real.txt"), "new");
}

TEST(WriteFileAtomicallyTest, RefusesWhatItMustNotReplace) {
  Folder folder;
  // A read-only file, and a folder without write permission, as an ordinary user.
  Spit(folder / "read-only.txt", "keep");
  fs::permissions(folder / "read-only.txt",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directory(folder / "closed");
  fs::permissions(folder / "closed",
                  fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  EXPECT_EQ(
      InChild(BecomeNobody,
              [&] { return Code(WriteFileAtomically(folder / "read-only.txt", "x").problem); }),
      Code(FileProblem::kReadOnlyFile));
  EXPECT_EQ(Slurp(folder / "read-only.txt"), "keep");
  EXPECT_EQ(
      InChild(BecomeNobody,
              [&] { return Code(WriteFileAtomically(folder / "closed/a.txt", "x").problem); }),
      Code(FileProblem::kNoPermission));
  EXPECT_FALSE(fs::exists(folder / "closed/a.txt"));
  // A missing folder; a FIFO or a folder where the file should be.
  EXPECT_EQ(WriteFileAtomically(folder / "gone/a.txt", "x").problem, FileProblem::kMissing);
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0666), 0);
  EXPECT_EQ(WriteFileAtomically(folder / "fifo", "x").problem, FileProblem::kNotRegular);
  EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
  EXPECT_EQ(WriteFileAtomically(folder / "closed", "x").problem, FileProblem::kNotRegular);
}

// --- Reading: regular files only, never more than the limit. ---

TEST(ReadRegularFileTest, ReadsUpToTheLimitAndRefusesMore) {
  Folder folder;
  Spit(folder / "a.txt", std::string(100, 'a'));
  const FileContent at = ReadRegularFile(folder / "a.txt", 100);
  EXPECT_TRUE(at.status);
  EXPECT_EQ(at.bytes, std::string(100, 'a'));
  const FileContent over = ReadRegularFile(folder / "a.txt", 99);
  EXPECT_EQ(over.status.problem, FileProblem::kTooLarge);
  EXPECT_TRUE(over.bytes.empty());
  Spit(folder / "empty.txt", "");
  EXPECT_TRUE(ReadRegularFile(folder / "empty.txt", 0).status);
}

TEST(ReadRegularFileTest, RefusesSpecialFilesWithoutBlocking) {
  Folder folder;
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0666), 0);
  // A FIFO without a writer would block an ordinary open for good; the test would hang.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadRegularFile(folder / "fifo", 1000).status.problem, FileProblem::kNotRegular);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // Devices report size 0 and would be read without end.
  EXPECT_EQ(ReadRegularFile("/dev/zero", 1000).status.problem, FileProblem::kNotRegular);
  EXPECT_EQ(ReadRegularFile("/dev/urandom", 1000).status.problem, FileProblem::kNotRegular);
  EXPECT_EQ(ReadRegularFile(folder.path(), 1000).status.problem, FileProblem::kNotRegular);
  EXPECT_EQ(ReadRegularFile(folder / "missing", 1000).status.problem, FileProblem::kMissing);
}

TEST(ReadRegularFileTest, AFileThatMayNotBeReadIsNotReadable) {
  Folder folder;
  Spit(folder / "secret.ini", "[form]\r\n");
  fs::permissions(folder / "secret.ini", fs::perms::owner_write);  // 0200
  EXPECT_EQ(
      InChild(BecomeNobody,
              [&] { return Code(ReadRegularFile(folder / "secret.ini", 1000).status.problem); }),
      Code(FileProblem::kNoPermission));
}

}  // namespace
}  // namespace ranvelo
