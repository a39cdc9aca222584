/*
 * Checks which addresses surgery::PageAddress::resolve() turns into something to open and which it
 * refuses. The suite first writes a small data folder with pages in it and one page beside it.
 * Each case then resolves one address against that folder and compares the whole result, or
 * expects none.
 */
#include "app/PageAddress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct PageCase {
  const char* url;
  const char* opened;  // what the system is handed ("@" for the data folder's file: address),
                       // nullptr for nothing
};

class PageAddressTest : public ::testing::TestWithParam<PageCase> {
 protected:
  static void SetUpTestSuite() {
    fs::remove_all(data());
    fs::create_directories(data() / "docs");
    std::ofstream(data() / "privacy.html") << "<p>ours</p>";
    std::ofstream(data() / "docs" / "a b.html") << "<p>ours</p>";
    std::ofstream(data() / "notes.txt") << "not a page";
    // This page exists, so `../outside.html` has to be refused for leaving the data folder and not
    // for being missing.
    std::ofstream(data().parent_path() / "outside.html") << "not ours";
  }
  static void TearDownTestSuite() { fs::remove_all(data().parent_path()); }
  // One folder a process: ctest runs each case in a process of its own, side by side.
  static fs::path data() {
    return fs::temp_directory_path() / ("surgery-pages-" + std::to_string(getpid())) / "my data";
  }
};

TEST_P(PageAddressTest, OnlyHttpsAppstreamAndTheGamesOwnPagesOpen) {
  const PageCase& c = GetParam();
  const auto opened = surgery::PageAddress::resolve(c.url, data());
  if (!c.opened) {
    EXPECT_FALSE(opened) << *opened;
    return;
  }
  ASSERT_TRUE(opened);
  std::string expected = c.opened;
  if (expected[0] == '@')
    expected = "file://" + fs::canonical(data()).parent_path().string() + "/my%20data" +
               expected.substr(1);
  EXPECT_EQ(*opened, expected) << c.url;
}

INSTANTIATE_TEST_SUITE_P(
    Urls, PageAddressTest,
    ::testing::Values(
        PageCase{"https://example.org/a", "https://example.org/a"},
        PageCase{"appstream:org.surgerystudio.surgery", "appstream:org.surgerystudio.surgery"},
        PageCase{"privacy.html", "@/privacy.html"}, PageCase{"docs/a b.html", "@/docs/a%20b.html"},
        PageCase{"http://example.org/", nullptr}, PageCase{"file:///etc/passwd", nullptr},
        PageCase{"javascript:alert(1)", nullptr}, PageCase{"missing.html", nullptr},
        PageCase{"notes.txt", nullptr}, PageCase{"../outside.html", nullptr},
        PageCase{"/etc/hostname.html", nullptr}, PageCase{"", nullptr}));

}  // namespace
