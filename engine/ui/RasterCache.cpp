/*
 * Keeps drawn pictures on disk, one file for each combination of SVG text, size and drawer
 * version. Opening claims the folder and lists its entries; after that `find` reads files on the
 * caller's thread, while `store` packs the pixels into a job for a background thread. Both sides
 * share one state block, whose mutex guards the job queue and the table of entries and is released
 * during pixel reads and writes. The table's sizes and use counts decide which files go when the
 * limit is reached. A damaged or unreadable entry counts as a miss.
 */
#include "engine/ui/RasterCache.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/platform/Platform.h"
#include "engine/settings/RegularFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::array<char, 8> kMagic{'S', 'R', 'G', 'R', 'A', 'S', 'T', '1'};
// The cache-directory tagging convention's signature (backup tools skip such folders), then
// the line that makes the folder this game's.
constexpr std::string_view kMarker =
    "Signature: 8a477f597d28d172789f06886806bc55\n"
    "# The surgery game's drawn pictures: anything here may be removed.\n";
// Followed by the writer's process id, which `scan` reads back to tell whether that process still
// runs.
constexpr std::string_view kTempInfix = ".tmp";
constexpr std::string_view kSuffix = ".argb";
// A write under way when the game closes is waited for this long at most.
constexpr auto kShutdownBound = std::chrono::seconds(2);

// Gives the first part of an entry's name, so a change here makes stored pictures unfindable. The
// cast keeps bytes above 127 from being sign-extended where char is signed.
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// Word by word: cheap next to reading the pixels, and enough to tell a damaged entry.
std::uint64_t checksum(const unsigned char* bytes, size_t size) {
  std::uint64_t h = 1469598103934665603ull;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    // Copied rather than cast, because `bytes` need not be aligned for a 64-bit read. A picture of
    // three pixels, 12 bytes, takes one word here and four single bytes in the loop below.
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h = (h ^ word) * 1099511628211ull;
  }
  for (; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

// An empty string fails, so a name with a missing number, such as "x32" for a size, is refused.
bool allOf(std::string_view s, std::string_view set) {
  return !s.empty() && s.find_first_not_of(set) == std::string_view::npos;
}

// A read may return less than asked for, so it is repeated until `size` bytes are in. The end of
// the file before that is a failure, which is how a truncated entry is noticed.
bool readFully(int fd, unsigned char* into, size_t size) {
  while (size > 0) {
    const ssize_t got = ::read(fd, into, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

bool isOurMarker(const fs::path& file) {
  std::string content, why;
  return readRegularFile(file, content, why, 4096) == OpenedFile::Outcome::kOpened &&
         content == kMarker;
}

}  // namespace

// Decides what `scan` may count or remove and what `open` accepts in an unmarked folder, so it
// must match the names that `entryName` makes.
bool RasterCache::isEntryName(std::string_view name, bool temp) {
  // 0123456789abcdef-WxH-imgA.B.C.argb, and for a temporary file ".tmp<pid>" after it.
  if (temp) {
    const auto at = name.rfind(kTempInfix);
    if (at == std::string_view::npos || !allOf(name.substr(at + kTempInfix.size()), "0123456789"))
      return false;
    name = name.substr(0, at);
  }
  // 17 is the 16 hash digits and the dash. The length is tested first, which keeps `name[16]` and
  // the substrings below in range.
  if (name.size() < 17 + kSuffix.size() || !name.ends_with(kSuffix) || name[16] != '-' ||
      !allOf(name.substr(0, 16), "0123456789abcdef"))
    return false;
  // For "0123456789abcdef-64x32-img2.6.3.argb" this is "64x32-img2.6.3", which splits into the
  // size "64x32" and the version "2.6.3".
  const std::string_view rest = name.substr(17, name.size() - 17 - kSuffix.size());
  const auto dash = rest.find("-img");
  if (dash == std::string_view::npos) return false;
  const std::string_view size = rest.substr(0, dash);
  const auto x = size.find('x');
  return x != std::string_view::npos && allOf(size.substr(0, x), "0123456789") &&
         allOf(size.substr(x + 1), "0123456789") && allOf(rest.substr(dash + 4), "0123456789.");
}

// Copies the header out, as the bytes need not be aligned for it. Sides of zero or above 32768 are
// refused, so a garbled header cannot pass with absurd dimensions.
bool RasterCache::readHeader(const unsigned char* bytes, std::size_t size, Header& header) {
  if (size < sizeof(Header)) return false;
  std::memcpy(&header, bytes, sizeof header);
  return header.magic == kMagic && header.w > 0 && header.h > 0 && header.w <= 1u << 15 &&
         header.h <= 1u << 15;
}

// Owned jointly by the cache and its detached writer thread, so it lives until the later of the
// two is done. `dir`, `limit`, `floor` and `usable` are set before that thread starts and are read
// without the lock; `hits` is atomic; the rest is guarded by `mutex` once the thread runs.
struct RasterCache::Shared {
  struct Job {
    fs::path file;
    std::vector<unsigned char> bytes;  // header and pixels
  };
  struct Known {
    std::uintmax_t size = 0;
    std::uint64_t used = 0;  // the higher, the more recently
  };

  fs::path dir;
  // `limit` bounds the bytes of all entries together; `floor` is the free disk space that a write
  // must leave.
  std::uintmax_t limit = 0, floor = 0;
  bool usable = false;
  std::atomic<std::uint64_t> hits = 0;

  std::mutex mutex;
  std::condition_variable wake, idle, exited;
  std::deque<Job> jobs;
  // `failed` stays set until `flush` reports it. `floorWarned` keeps a full disk to one warning
  // until a write finds space again.
  bool busy = false, stopping = false, failed = false, running = false, floorWarned = false;
  std::map<std::string, Known> known;  // entry name -> what it takes
  // The sum of the sizes in `known`, including an entry whose file is still being written.
  std::uintmax_t total = 0;
  std::uint64_t uses = 0;
  std::vector<std::string> warnings;
  std::set<std::string> warnedAbout;

  // `find` can meet the same bad entry again and again; the key limits it to one line for the life
  // of the cache.
  void warnOnce(const std::string& key, std::string line) {
    // Called with `mutex` held.
    if (warnedAbout.insert(key).second) warnings.push_back(std::move(line));
  }

  void open();
  void scan();
  void writeLoop();
  bool write(const Job& job);
  // Makes room for `size` more bytes; false when it cannot be made within the limit.
  bool makeRoom(std::uintmax_t size, std::unique_lock<std::mutex>& lock);
};

// Each early return leaves `usable` false, which makes `find` and `store` refuse, so nothing is
// read from or written to a folder that was not accepted.
void RasterCache::Shared::open() {
  std::error_code ec;
  const bool existed = fs::exists(dir, ec);
  if (!existed) fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    warnings.push_back("raster cache folder " + dir.string() + " cannot be used (" +
                       (ec ? ec.message() : std::string("not a folder")) +
                       "); drawn pictures are not kept");
    return;
  }
  const fs::path marker = dir / std::string(kMarkerName);
  if (!isOurMarker(marker)) {
    // An empty folder, or one of entries alone (an older cache), becomes the cache's own.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (!isEntryName(name) && !isEntryName(name, true)) {
        warnings.push_back("raster cache folder " + dir.string() +
                           " holds files that are not the game's (" + name +
                           "); it is left alone and drawn pictures are not kept");
        return;
      }
    }
    // The loop also ends on a read error, so this separates a full listing from one cut short.
    if (ec) {
      warnings.push_back("raster cache folder " + dir.string() + " cannot be read (" +
                         ec.message() + "); drawn pictures are not kept");
      return;
    }
    OpenedFile out = openRegularFile(marker, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool wrote = out.outcome == OpenedFile::Outcome::kOpened &&
                       ::write(out.fd.get(), kMarker.data(), kMarker.size()) ==
                           static_cast<ssize_t>(kMarker.size());
    if (!wrote) {
      warnings.push_back("raster cache folder " + dir.string() +
                         " cannot be marked as the game's (" +
                         (out.why.empty() ? std::string("write failed") : out.why) +
                         "); drawn pictures are not kept");
      return;
    }
  }
  usable = true;
  scan();
  std::unique_lock lock(mutex);
  // Trims a folder that is over the limit already, for instance because the limit is now lower
  // than when it was filled.
  makeRoom(0, lock);
}

// Rebuilds the table from the folder. File times stand in for the use counts of earlier runs,
// since `find` renews them on a hit. Just the headers are read here; the pixels are verified when
// an entry is asked for.
void RasterCache::Shared::scan() {
  struct Found {
    std::string name;
    fs::file_time_type used;
    std::uintmax_t size;
  };
  std::vector<Found> found;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code e2;
    if (isEntryName(name, true)) {
      // A temporary file left by a game that is gone.
      const auto pid =
          std::strtol(name.substr(name.rfind(kTempInfix) + kTempInfix.size()).c_str(), nullptr, 10);
      // Signal 0 delivers nothing and merely tests whether the process exists. ESRCH means that it
      // does not; another error, such as a lack of permission, means that it may be alive and
      // writing, so its file stays. Zero and negative ids would address process groups.
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH &&
          it->is_regular_file(e2))
        fs::remove(it->path(), e2);
      continue;
    }
    if (!isEntryName(name) || !it->is_regular_file(e2)) continue;
    OpenedFile in = openRegularFile(it->path(), O_RDONLY);
    unsigned char bytes[sizeof(Header)];
    Header header;
    if (in.outcome != OpenedFile::Outcome::kOpened ||
        !readFully(in.fd.get(), bytes, sizeof bytes) || !readHeader(bytes, sizeof bytes, header))
      continue;
    const auto size = it->file_size(e2);
    if (e2) continue;
    found.push_back({name, it->last_write_time(e2), size});
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.used < b.used; });
  for (const Found& f : found) {
    // Oldest first, so the counts rise with recency: three files get 1, 2 and 3, and the next hit
    // or write gets 4.
    known[f.name] = {f.size, ++uses};
    total += f.size;
  }
}

// Called with the mutex held, as the lock parameter shows. Drops the least recently used entries
// until the new one fits: with a limit of 100 and entries of 40, 30 and 20, oldest first, asking
// for 25 removes the 40 and leaves 50.
bool RasterCache::Shared::makeRoom(std::uintmax_t size, std::unique_lock<std::mutex>&) {
  // Tested first, so a picture that can never fit does not empty the cache in vain.
  if (size > limit) return false;
  while (total + size > limit && !known.empty()) {
    auto oldest = std::min_element(known.begin(), known.end(), [](const auto& a, const auto& b) {
      return a.second.used < b.second.used;
    });
    std::error_code ec;
    fs::remove(dir / oldest->first, ec);
    total -= oldest->second.size;
    known.erase(oldest);
  }
  return total + size <= limit;
}

// The folder is checked, listed and trimmed before the constructor returns, so its cost grows with
// the number of entries.
RasterCache::RasterCache(std::filesystem::path dir, std::uintmax_t limitBytes,
                         std::uintmax_t freeFloorBytes)
    : s_(std::make_shared<Shared>()) {
  s_->dir = std::move(dir);
  s_->limit = limitBytes;
  s_->floor = freeFloorBytes;
  s_->open();
}

const std::filesystem::path& RasterCache::dir() const {
  return s_->dir;
}
bool RasterCache::usable() const {
  return s_->usable;
}
std::uint64_t RasterCache::hits() const {
  return s_->hits.load();
}
std::uintmax_t RasterCache::bytes() const {
  std::lock_guard lock(s_->mutex);
  return s_->total;
}

std::vector<std::string> RasterCache::takeWarnings() {
  std::lock_guard lock(s_->mutex);
  return std::exchange(s_->warnings, {});
}

namespace {

std::string entryName(std::string_view doc, int w, int h) {
  // The SVG drawer's version is in the name: another one may draw the same text otherwise.
  char name[96];
  // The hash is padded to 16 digits because `isEntryName` expects the dash at a fixed place.
  std::snprintf(name, sizeof name, "%016llx-%dx%d-img%d.%d.%d.argb",
                static_cast<unsigned long long>(fnv1a(doc)), w, h, SDL_IMAGE_MAJOR_VERSION,
                SDL_IMAGE_MINOR_VERSION, SDL_IMAGE_PATCHLEVEL);
  return name;
}

}  // namespace

// Returns an empty pointer for a miss of whatever kind. The file is read without the lock; as
// writers replace entries by renaming, an open file remains one whole picture even if its name is
// replaced or removed meanwhile.
SurfacePtr RasterCache::find(std::string_view doc, int w, int h) {
  if (!s_->usable || w <= 0 || h <= 0) return {};
  const std::string name = entryName(doc, w, h);
  const fs::path file = s_->dir / name;
  OpenedFile in = openRegularFile(file, O_RDONLY);
  // Something other than a file under an entry's name is worth a warning; an absent file is an
  // ordinary miss and stays silent.
  if (in.outcome == OpenedFile::Outcome::kNotRegular) {
    std::lock_guard lock(s_->mutex);
    s_->warnOnce(name,
                 "raster cache entry " + file.string() + " is " + in.why + ", not a file; skipped");
    return {};
  }
  if (in.outcome != OpenedFile::Outcome::kOpened) return {};
  unsigned char headerBytes[sizeof(Header)];
  Header header;
  // The size is compared before the surface is made, so the header always agrees with the buffer
  // that is filled below.
  if (!readFully(in.fd.get(), headerBytes, sizeof headerBytes) ||
      !readHeader(headerBytes, sizeof headerBytes, header) ||
      header.w != static_cast<std::uint32_t>(w) || header.h != static_cast<std::uint32_t>(h))
    return {};
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return {};
  const size_t row = static_cast<size_t>(w) * 4;
  auto* pixels = static_cast<unsigned char*>(out->pixels);
  std::vector<unsigned char> packed;
  unsigned char* into = pixels;
  // SDL may pad its rows while the file has none. With equal lengths the pixels are read straight
  // into the surface; otherwise they pass through `packed`. The checksum covers the unpadded form
  // in both cases.
  if (static_cast<size_t>(out->pitch) != row) {
    packed.resize(row * h);
    into = packed.data();
  }
  if (!readFully(in.fd.get(), into, row * h)) return {};
  unsigned char extra;
  if (::read(in.fd.get(), &extra, 1) != 0) return {};  // longer than its header says
  if (checksum(into, row * h) != header.checksum) return {};
  if (!packed.empty())
    for (int y = 0; y < h; ++y)
      std::memcpy(pixels + static_cast<size_t>(y) * out->pitch, packed.data() + row * y, row);
  // Used now: the last to be trimmed.
  std::error_code ec;
  // Carries the use over to a later run's `scan`; the count below serves this run. An error is
  // ignored, as it costs no more than the entry's place in that order.
  fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
  {
    std::lock_guard lock(s_->mutex);
    // The writer thread may have trimmed the entry since it was opened, in which case there is
    // nothing to update.
    if (auto it = s_->known.find(name); it != s_->known.end()) it->second.used = ++s_->uses;
  }
  ++s_->hits;
  return out;
}

// Copies the pixels, so the caller may change or free the surface afterwards. With threads, true
// means queued rather than written, and a later failure shows in `flush`; without them it is the
// result of the write itself.
bool RasterCache::store(std::string_view doc, const SDL_Surface& surface) {
  if (!s_->usable || surface.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const int w = surface.w, h = surface.h;
  const size_t row = static_cast<size_t>(w) * 4;
  // Refused before the copy is made: a picture of 1024 x 1024 would need 4194304 bytes besides its
  // header.
  if (sizeof(Header) + row * h > s_->limit) return false;
  Shared::Job job{s_->dir / entryName(doc, w, h),
                  std::vector<unsigned char>(sizeof(Header) + row * h)};
  unsigned char* packed = job.bytes.data() + sizeof(Header);
  const auto* pixels = static_cast<const unsigned char*>(surface.pixels);
  for (int y = 0; y < h; ++y)
    std::memcpy(packed + row * y, pixels + static_cast<size_t>(y) * surface.pitch, row);
  Header header;
  header.magic = kMagic;
  header.w = static_cast<std::uint32_t>(w);
  header.h = static_cast<std::uint32_t>(h);
  header.checksum = checksum(packed, row * h);
  std::memcpy(job.bytes.data(), &header, sizeof header);
  // Where there are no threads (a page, whose game keeps no disk cache unless asked) the
  // entry is written at once.
  if constexpr (!platform::kThreads) return s_->write(job);
  std::lock_guard lock(s_->mutex);
  if (s_->stopping) return false;
  // The thread starts with the first picture stored, so a cache that is merely read has none. The
  // flag changes under the lock, where the destructor looks at it.
  if (!s_->running) {
    // The thread holds the shared state: one still writing when the cache goes finds it there.
    std::thread([shared = s_] { shared->writeLoop(); }).detach();
    s_->running = true;
  }
  s_->jobs.push_back(std::move(job));
  s_->wake.notify_one();
  return true;
}

// The queue is empty while the last job is still being written, hence the test of `busy` too. The
// failure flag is reset, so each call reports on the time since the one before.
bool RasterCache::flush() {
  std::unique_lock lock(s_->mutex);
  s_->idle.wait(lock, [this] { return s_->jobs.empty() && !s_->busy; });
  return !std::exchange(s_->failed, false);
}

RasterCache::~RasterCache() {
  std::unique_lock lock(s_->mutex);
  s_->stopping = true;
  s_->wake.notify_one();
  // The writes asked for are made if they can be in a moment; the rest are dropped (drawn
  // again at the next launch), and a write stuck on a dead disk keeps its thread, never the
  // game.
  if (!s_->exited.wait_for(lock, kShutdownBound, [this] { return !s_->running; })) s_->jobs.clear();
}

void RasterCache::Shared::writeLoop() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return stopping || !jobs.empty(); });
    // Tested instead of `stopping`, so jobs already queued are still written during shutdown.
    if (jobs.empty()) break;  // stopping, and all written
    Job job = std::move(jobs.front());
    jobs.pop_front();
    // Set before the lock is released, so that `flush` never sees an empty queue and an idle
    // writer while this job is in hand.
    busy = true;
    lock.unlock();
    const bool ok = write(job);
    lock.lock();
    busy = false;
    failed = failed || !ok;
    if (jobs.empty()) idle.notify_all();
  }
  running = false;
  idle.notify_all();
  exited.notify_all();
}

// Books the entry's size in the table first, then writes a temporary file and renames it. A
// failure after the booking goes through `forget`, which takes the size off again.
bool RasterCache::Shared::write(const Job& job) {
  const std::uintmax_t size = job.bytes.size();
  const std::string name = job.file.filename().string();
  {
    std::error_code ec;
    const auto space = fs::space(dir, ec);
    std::unique_lock lock(mutex);
    // With a floor of 1000 and a picture of 300, 1200 available bytes are too few, as 1300 are
    // needed.
    if (ec || space.available < floor + size) {
      if (!floorWarned)
        warnings.push_back("the disk of raster cache folder " + dir.string() +
                           " is nearly full; drawn pictures are not kept for now");
      floorWarned = true;
      return false;
    }
    floorWarned = false;
    // A picture stored again replaces its file, so the old size comes off first; otherwise it
    // would count twice.
    if (auto it = known.find(name); it != known.end()) {
      total -= it->second.size;
      known.erase(it);
    }
    // Room is made before the write: the folder never holds more than the limit.
    if (!makeRoom(size, lock)) return false;
    known[name] = {size, ++uses};
    total += size;
  }
  // Takes the mutex itself, so it must be called without it. It returns false so that a failing
  // step can end with it.
  auto forget = [&] {
    std::lock_guard lock(mutex);
    if (auto it = known.find(name); it != known.end()) {
      total -= it->second.size;
      known.erase(it);
    }
    return false;
  };
  auto temp = job.file;
  // The process id keeps two running games that store the same picture from writing into one file.
  // The folder is the entry's own, so the rename stays within one file system.
  temp += std::string(kTempInfix) + std::to_string(::getpid());
  {
    OpenedFile out = openRegularFile(temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out.outcome != OpenedFile::Outcome::kOpened) return forget();
    size_t done = 0;
    while (done < size) {
      const ssize_t wrote =
          ::write(out.fd.get(), job.bytes.data() + done, static_cast<size_t>(size - done));
      // An interrupted write is repeated and a partial one goes on from `done`; anything else ends
      // the loop short, and the incomplete file is removed below.
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) break;
      done += static_cast<size_t>(wrote);
    }
    if (done < size) {
      std::error_code ec;
      fs::remove(temp, ec);
      return forget();
    }
  }
  std::error_code ec;
  // Replaces an older entry in one step, so a reader finds either the whole old file or the whole
  // new one.
  fs::rename(temp, job.file, ec);
  if (ec) {
    fs::remove(temp, ec);
    return forget();
  }
  return true;
}

}  // namespace engine
