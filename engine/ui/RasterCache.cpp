/*
 * Keeps drawn pictures as files, found again by a hash of their document, their size and the
 * SDL_image version. `find` reads and checks an entry on the calling thread, while `store` packs
 * header and pixels into a `Job` that `writeLoop` saves on its own thread. `mutex_` guards the
 * queue and its flags; `wake_` tells the writer of work and `idle_` tells `flush` that none is
 * left. A folder that cannot be opened turns both `find` and `store` into quiet refusals.
 */
#include "engine/ui/RasterCache.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr std::array<char, 8> kMagic{'S', 'R', 'G', 'R', 'A', 'S', 'T', '1'};

// Copied to and from the file as raw bytes, so changing a field or its order makes existing
// entries unreadable; `kMagic` has to change with it.
struct Header {
  std::array<char, 8> magic{};
  std::uint32_t w = 0, h = 0;
  std::uint64_t checksum = 0;
};

// FNV-1a, 64 bits: each byte is mixed in by XOR, then spread by the multiplication. It names the
// files, so a change here orphans the stored entries.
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
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h = (h ^ word) * 1099511628211ull;
  }
  // Bytes left after the last whole word go in singly: a 3 x 1 picture has 12 bytes, one word and
  // then four of these.
  for (; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

}  // namespace

// Failure to make the folder is not thrown but kept in `usable_`. Trimming happens here, before
// this object has a writer thread, so entries stored later may take the folder past the limit
// until the next opening.
RasterCache::RasterCache(std::filesystem::path dir, std::uintmax_t limitBytes)
    : dir_(std::move(dir)) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  usable_ = !ec && std::filesystem::is_directory(dir_, ec);
  if (usable_) trim(limitBytes);
}

// The size is part of the name, so one document drawn at two sizes has two entries.
std::filesystem::path RasterCache::entry(std::string_view doc, int w, int h) const {
  // The SVG drawer's version is in the name: another one may draw the same text otherwise.
  char name[96];
  std::snprintf(name, sizeof name, "%016llx-%dx%d-img%d.%d.%d.argb",
                static_cast<unsigned long long>(fnv1a(doc)), w, h, SDL_IMAGE_MAJOR_VERSION,
                SDL_IMAGE_MINOR_VERSION, SDL_IMAGE_PATCHLEVEL);
  return dir_ / name;
}

// Takes no lock: `dir_` and `usable_` are set in the constructor alone, `hits_` is atomic and the
// rest is local. Every mismatch returns an empty handle, which the caller sees as a plain miss.
SurfacePtr RasterCache::find(std::string_view doc, int w, int h) {
  if (!usable_ || w <= 0 || h <= 0) return {};
  const auto file = entry(doc, w, h);
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  Header header;
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  if (!in || header.magic != kMagic || header.w != static_cast<std::uint32_t>(w) ||
      header.h != static_cast<std::uint32_t>(h))
    return {};
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return {};
  const size_t row = static_cast<size_t>(w) * 4;
  auto* pixels = static_cast<unsigned char*>(out->pixels);
  // SDL may pad its rows, while the file holds them tightly packed; padded surfaces are therefore
  // read row by row.
  if (static_cast<size_t>(out->pitch) == row) {
    in.read(reinterpret_cast<char*>(pixels), static_cast<std::streamsize>(row * h));
  } else {
    for (int y = 0; y < h && in; ++y)
      in.read(reinterpret_cast<char*>(pixels + static_cast<size_t>(y) * out->pitch),
              static_cast<std::streamsize>(row));
  }
  // A short file fails the read, and a byte left after the pixels fails the `peek`, so the length
  // must match exactly.
  if (!in || in.peek() != std::char_traits<char>::eof()) return {};
  std::uint64_t sum = 1469598103934665603ull;
  if (static_cast<size_t>(out->pitch) == row) {
    sum = checksum(pixels, row * h);
  } else {
    // The checksum was taken over packed rows, so padding has to be left out before comparing.
    std::vector<unsigned char> packed(row * h);
    for (int y = 0; y < h; ++y)
      std::memcpy(packed.data() + row * y, pixels + static_cast<size_t>(y) * out->pitch, row);
    sum = checksum(packed.data(), packed.size());
  }
  if (sum != header.checksum) return {};
  // Used now: the last to be trimmed.
  std::error_code ec;
  // `trim` sorts by this time, which makes it the record of last use. An error is ignored: the
  // pixels are good anyway.
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
  ++hits_;
  return out;
}

// Copies the pixels before returning, so the caller may change or free the surface while the write
// is still queued. True means queued, not written; `flush` reports on the writing.
bool RasterCache::store(std::string_view doc, const SDL_Surface& surface) {
  if (!usable_ || surface.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const int w = surface.w, h = surface.h;
  const size_t row = static_cast<size_t>(w) * 4;
  Job job{entry(doc, w, h), std::vector<unsigned char>(sizeof(Header) + row * h)};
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
  std::lock_guard lock(mutex_);
  if (!writer_.joinable()) writer_ = std::thread([this] { writeLoop(); });
  jobs_.push_back(std::move(job));
  wake_.notify_one();
  return true;
}

bool RasterCache::flush() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough, as the last job may have left it and still be in `write`.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  // Reading the result clears it, so a failure is reported by one `flush` and not by the next.
  return !std::exchange(failed_, false);
}

RasterCache::~RasterCache() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_one();
  }
  if (writer_.joinable()) writer_.join();
}

void RasterCache::writeLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and all written
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Raised under the same lock that took the job, so `flush` finds no gap between the two.
    busy_ = true;
    lock.unlock();
    const bool ok = write(job);
    lock.lock();
    busy_ = false;
    failed_ = failed_ || !ok;
    if (jobs_.empty()) idle_.notify_all();
  }
}

bool RasterCache::write(const Job& job) {
  // The temporary file lies in the same folder, so the rename stays within one file system. The
  // process id keeps two running games from writing to the same one.
  auto temp = job.file;
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(job.bytes.data()),
              static_cast<std::streamsize>(job.bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, job.file, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

// Sums the sizes of all regular files in the folder, then removes the longest unused until the
// rest fits. With a limit of 256 and files of 100, 90 and 80, oldest first, the total of 270 drops
// to 170 after one removal.
void RasterCache::trim(std::uintmax_t limitBytes) {
  struct Found {
    std::filesystem::path path;
    std::filesystem::file_time_type used;
    std::uintmax_t size;
  };
  std::vector<Found> found;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
    std::error_code e2;
    if (!e.is_regular_file(e2)) continue;
    const auto size = e.file_size(e2);
    if (e2) continue;
    found.push_back({e.path(), e.last_write_time(e2), size});
    total += size;
  }
  if (total <= limitBytes) return;
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.used < b.used; });
  for (const Found& f : found) {
    if (total <= limitBytes) break;
    std::error_code e2;
    // A file that could not be removed still counts, so the loop goes on to the next.
    if (std::filesystem::remove(f.path, e2)) total -= f.size;
  }
}

}  // namespace engine
