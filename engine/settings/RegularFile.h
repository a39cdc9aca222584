#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A file descriptor, closed when it goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release();

 private:
  int fd_ = -1;
};

// A file the game keeps or reads, opened so that nothing in its place can hang the game: the
// open never blocks (a FIFO would wait for a writer for ever), and what is not a regular file
// (a FIFO, a device, a folder) is not opened at all. The descriptor is left blocking for its
// reads and writes.
struct OpenedFile {
  enum class Outcome { kOpened, kMissing, kNotRegular, kFailed };
  Outcome outcome = Outcome::kFailed;
  FileDescriptor fd;
  std::string why;  // for kNotRegular and kFailed: in words, for a warning
};

// `flags` as for open(2) (O_RDONLY, O_WRONLY | O_APPEND | O_CREAT, ...).
OpenedFile openRegularFile(const std::filesystem::path& file, int flags, mode_t mode = 0666);

// The whole of a regular file; kMissing, kNotRegular or kFailed (with why) otherwise. At most
// `limit` bytes: a longer file is kFailed.
OpenedFile::Outcome readRegularFile(const std::filesystem::path& file, std::string& content,
                                    std::string& why, std::size_t limit = std::size_t{1} << 30);

// An advisory lock (flock) on a file of its own, held while this lives: games sharing a data
// folder take it around what they change there. The lock file is made when missing and never
// removed (removing it would let two games lock two different files).
class FileLock {
 public:
  // How long a lock another holds is waited for. Holders keep it for the milliseconds of one
  // write; a game hung while holding it must not hang this one (its exit waits for its writes).
  static constexpr std::chrono::milliseconds kWriteWait{2000};

  // Nothing when the lock file cannot be opened (`why` says why), or when another still holds
  // the lock after `wait` (`held` is set).
  static std::optional<FileLock> take(const std::filesystem::path& lockFile,
                                      std::chrono::milliseconds wait, std::string* why = nullptr,
                                      bool* held = nullptr);
  FileLock(FileLock&&) noexcept = default;
  FileLock& operator=(FileLock&&) noexcept = default;

 private:
  explicit FileLock(FileDescriptor fd) : fd_(std::move(fd)) {}
  FileDescriptor fd_;
};

}  // namespace engine
