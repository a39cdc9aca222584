// Sound headers as a hostile file gives them: every truncation, lying chunk sizes, a file over
// the size limit. The bytes end right at an unreadable page, so a read past the end crashes.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/audio/AudioClipInfo.h"

using engine::AudioClipInfo;

namespace {

const std::filesystem::path kAssets = SURGERY_ASSET_DIR;

// A copy of some bytes that ends exactly where an inaccessible page begins.
class GuardedBytes {
 public:
  // Rounds the bytes up to whole pages and adds one page without access. With pages of 4096, 5000
  // bytes take 2 + 1 pages and start at offset 8192 - 5000 = 3192, so that the last byte touches
  // the barrier. Empty input needs no data page: the view then has length 0 and sits at the
  // barrier itself.
  explicit GuardedBytes(std::string_view bytes) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const size_t pages = (bytes.size() + page - 1) / page;
    size_ = (pages + 1) * page;
    base_ = static_cast<char*>(
        ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ::mprotect(base_ + pages * page, page, PROT_NONE);
    data_ = base_ + pages * page - bytes.size();
    std::memcpy(data_, bytes.data(), bytes.size());
    view_ = {data_, bytes.size()};
  }
  ~GuardedBytes() { ::munmap(base_, size_); }
  // The destructor unmaps the pages, so a copy would unmap the same range a second time.
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  // Valid only while this object lives; reading through it later touches unmapped memory.
  std::string_view view() const { return view_; }

 private:
  char* base_ = nullptr;
  char* data_ = nullptr;
  size_t size_ = 0;
  std::string_view view_;
};

// Lowest byte first: le(8000, 4) gives 40 1f 00 00 in hex.
std::string le(std::uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
  return s;
}

// A mono 16-bit WAV with a LIST chunk before its data, as editors write them.
std::string wav(std::uint32_t samples, std::uint32_t rate) {
  const std::uint32_t data = samples * 2;
  return "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) +
         le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2) + "LIST" + le(4, 4) + "INFO" +
         "data" + le(data, 4) + std::string(data, '\0');
}

// A file that cannot be opened gives an empty string, not an error, so callers have to check the
// size.
std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(SoundHeaderTest, EveryTruncatedWavGivesNoLengthOrTheLengthOfWhatIsThere) {
  const std::string full = wav(400, 8000);
  // 400 samples of 2 bytes are the 800 bytes at the end; what comes before them is 56 bytes of
  // headers.
  const size_t dataStart = full.size() - 800;
  for (size_t cut = 0; cut <= full.size(); ++cut) {
    GuardedBytes bytes(std::string_view(full).substr(0, cut));
    const auto length = AudioClipInfo::wavLength(bytes.view());
    // Without the complete header of the data chunk there is no length. A cut right after it does
    // give one, 0 s. From there on the bytes present count, not the size the chunk claims: a cut
    // at 456 leaves 400 bytes, and at 16000 bytes a second that is 0.025 s.
    if (cut < dataStart) {
      EXPECT_FALSE(length.has_value()) << "cut at " << cut;
    } else {
      ASSERT_TRUE(length.has_value()) << "cut at " << cut;
      EXPECT_NEAR(*length, static_cast<double>(cut - dataStart) / 16000, 1e-9) << cut;
    }
  }
}

TEST(SoundHeaderTest, LyingWavChunkSizesEndTheSearch) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The bytes are joined as std::string because le() puts zero bytes in them, which would end a C
  // string early.
  const std::string head = "RIFF" + le(0, 4) + "WAVE";
  // Each case aims at one step of the search. Added to a 32-bit position, a size of 0xffffffff
  // would wrap round and step one byte back. The lone 0x40 is the first of the four bytes of the
  // rate 8000. A byte rate of 0 must be refused before the data size is divided by it.
  const Case cases[] = {
      {"a chunk claiming 4 GiB", head + "LIST" + le(0xffffffffu, 4) + "INFO"},
      {"fmt too short for its rate", head + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + "\x40"},
      {"data before fmt", head + "data" + le(4, 4) + "abcd"},
      {"a zero byte rate", head + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) +
                               le(0, 4) + le(2, 2) + le(16, 2) + "data" + le(4, 4) + "abcd"},
  };
  for (const auto& c : cases) {
    GuardedBytes bytes(c.bytes);
    EXPECT_FALSE(AudioClipInfo::wavLength(bytes.view()).has_value()) << c.name;
  }
}

TEST(SoundHeaderTest, EveryTruncatedOggIsReadWithinItsBytes) {
  // The smallest of the game's own Ogg files, cut everywhere in its first pages and its last.
  const std::string full = fileBytes(kAssets / "sounds" / "buttonSound.ogg");
  // Also catches a sound file that could not be read, since fileBytes() would have returned
  // nothing.
  ASSERT_GT(full.size(), 200u);
  const auto whole = AudioClipInfo::oggLength(full);
  ASSERT_TRUE(whole.has_value());
  // Steps by 1 in the first and last 4096 bytes and by 61 between them, to keep the run short. A
  // step of 61 cannot jump over the last 4096 bytes, so the loop also reaches the full size.
  for (size_t cut = 0; cut <= full.size(); cut += cut < 4096 || cut + 4096 > full.size() ? 1 : 61) {
    GuardedBytes bytes(std::string_view(full).substr(0, cut));
    const auto length = AudioClipInfo::oggLength(bytes.view());
    // A cut file may give a length or none, but never one longer than the whole file's.
    if (length) {
      EXPECT_LE(*length, *whole + 1e-9) << "cut at " << cut;
    }
  }
  // The identification header cut inside its sample rate.
  const size_t vorbis = full.find("\x01vorbis");
  ASSERT_NE(vorbis, std::string::npos);
  // Counted from the 0x01 byte, the sample rate takes bytes 12 to 15, so keeping 14 bytes leaves
  // half of it.
  GuardedBytes head(std::string_view(full).substr(0, vorbis + 14));
  EXPECT_FALSE(AudioClipInfo::oggLength(head.view()).has_value());
  using namespace std::literals;
  // The sv suffix takes the length from the literal; a plain C string would end at the first zero,
  // right after "OggS".
  GuardedBytes opus("OggS\0\0\0\0\0\0\0\0\0\0OpusHead\x01\x02\x38"sv);
  EXPECT_FALSE(AudioClipInfo::oggLength(opus.view()).has_value());
}

TEST(SoundHeaderTest, FilesOverTheSizeLimitAreNotReadAndSaySo) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("sound-limit-" + std::to_string(::getpid()) + ".wav");
  {
    std::ofstream out(file, std::ios::binary);
    out << wav(10, 8000);
  }
  // One byte over the limit, the smallest size that has to be refused.
  std::filesystem::resize_file(file, AudioClipInfo::kMaxFileBytes + 1);  // sparse
  std::string why;
  EXPECT_FALSE(AudioClipInfo::length(file, &why).has_value());
  EXPECT_EQ(why, "is larger than 64 MiB (the limit of sound files)");
  // Shrinking keeps the first 12 bytes: "RIFF", the size and "WAVE", with no chunk after them. The
  // file now passes the size check and fails in its header, and the new reason replaces the old
  // one in why.
  std::filesystem::resize_file(file, 12);
  EXPECT_FALSE(AudioClipInfo::length(file, &why).has_value());
  EXPECT_EQ(why, "has a truncated or malformed header");
  std::filesystem::remove(file);
}
