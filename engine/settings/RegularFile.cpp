/*
 * Opens, reads and locks files while refusing what is not a regular file, such as a FIFO or a
 * folder. Reading and locking both go through openRegularFile, which reports an outcome and,
 * unless the file is missing, a reason for failure in words. A FileDescriptor owns the open file,
 * so that early returns close it.
 */
#include "engine/settings/RegularFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {

namespace {

std::string errnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

const char* kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    // release() leaves the other object with -1, so the descriptor is closed only once.
    fd_ = other.release();
  }
  return *this;
}

int FileDescriptor::release() {
  return std::exchange(fd_, -1);
}

OpenedFile openRegularFile(const std::filesystem::path& file, int flags, mode_t mode) {
  OpenedFile out;
  // O_NONBLOCK only for the open: a FIFO opens at once (or fails with ENXIO for writing) and
  // is then refused below.
  int fd = -1;
  do {
    fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist; why
      // stays empty.
      out.outcome = OpenedFile::Outcome::kMissing;
    } else if (errno == ENXIO || errno == EISDIR) {
      out.outcome = OpenedFile::Outcome::kNotRegular;
      out.why = errno == EISDIR ? "a folder" : "a FIFO or device";
    } else {
      out.outcome = OpenedFile::Outcome::kFailed;
      out.why = errnoText(errno);
    }
    return out;
  }
  out.fd = FileDescriptor(fd);
  struct stat info {};
  // Checks the open descriptor, not the path, which could come to name another file in between.
  if (::fstat(fd, &info) != 0) {
    out.outcome = OpenedFile::Outcome::kFailed;
    // Taken before the descriptor is closed, as closing may change errno.
    out.why = errnoText(errno);
    out.fd = {};
    return out;
  }
  if (!S_ISREG(info.st_mode)) {
    out.outcome = OpenedFile::Outcome::kNotRegular;
    out.why = kindOf(info.st_mode);
    out.fd = {};
    return out;
  }
  const int fl = ::fcntl(fd, F_GETFL);
  // Clears only O_NONBLOCK and keeps the other status flags.
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  out.outcome = OpenedFile::Outcome::kOpened;
  return out;
}

OpenedFile::Outcome readRegularFile(const std::filesystem::path& file, std::string& content,
                                    std::string& why, std::size_t limit) {
  OpenedFile opened = openRegularFile(file, O_RDONLY);
  if (opened.outcome != OpenedFile::Outcome::kOpened) {
    why = opened.why;
    return opened.outcome;
  }
  content.clear();
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(opened.fd.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      why = errnoText(errno);
      return OpenedFile::Outcome::kFailed;
    }
    // Tested before appending, so content never exceeds limit: with 20000, a first read of 16384
    // bytes fits, and a second of 5000 would make 21384 and fails, leaving the first 16384 in
    // content.
    if (content.size() + static_cast<std::size_t>(got) > limit) {
      why = "larger than " + std::to_string(limit) + " bytes";
      return OpenedFile::Outcome::kFailed;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return OpenedFile::Outcome::kOpened;
}

std::optional<FileLock> FileLock::take(const std::filesystem::path& lockFile,
                                       std::chrono::milliseconds wait, std::string* why,
                                       bool* held) {
  if (held) *held = false;
  OpenedFile opened = openRegularFile(lockFile, O_RDWR | O_CREAT);
  if (opened.outcome != OpenedFile::Outcome::kOpened) {
    if (why) *why = opened.why.empty() ? "cannot be made" : opened.why;
    return std::nullopt;
  }
  const auto until = std::chrono::steady_clock::now() + wait;
  // Pauses double from 0.2 ms to 0.4, 0.8 and so on up to 12.8, then stay at 20 ms.
  auto pause = std::chrono::microseconds(200);
  while (::flock(opened.fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // The deadline is tested after a failed try, so a wait of zero still tries once.
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) {
      if (held) *held = errno == EWOULDBLOCK;
      if (why) *why = errno == EWOULDBLOCK ? "held by another" : errnoText(errno);
      return std::nullopt;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(20000));
  }
  // The lock belongs to the open file, so it moves along with the descriptor and ends when that is
  // closed.
  return FileLock(std::move(opened.fd));
}

}  // namespace engine
