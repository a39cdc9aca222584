#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

namespace engine {

// Renames `from` to `to` unless `to` exists (-1 with errno EEXIST then), as renameat2's
// RENAME_NOREPLACE does. Where there is no renameat2 (the browser's file system, which one
// thread of one process owns) or the file system refuses it, a check first is the best left.
inline int renameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  struct stat existing;
  if (::lstat(to, &existing) == 0) {
    errno = EEXIST;
    return -1;
  }
  if (errno != ENOENT) return -1;
  return ::rename(from, to);
}

}  // namespace engine
