#include "app/PageAddress.h"

#include <cctype>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace surgery {

namespace {

// Schemes are case-insensitive: "HTTPS://" is an https page too.
bool startsWith(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// A path as the path of a file: address, every byte but the unreserved ones and "/" escaped.
std::string fileUrl(const std::filesystem::path& file) {
  std::string out = "file://";
  for (const unsigned char c : file.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> PageAddress::resolve(const std::string& url,
                                                const std::filesystem::path& dataFolder) {
  if (startsWith(url, "https://") || startsWith(url, "appstream:")) return url;
  // A page of our own: a plain relative name of an .html file that is there.
  const std::filesystem::path name(url);
  if (url.empty() || name.is_absolute() || url.find(':') != std::string::npos ||
      name.extension() != ".html")
    return std::nullopt;
  for (const auto& part : name)
    if (part == "..") return std::nullopt;
  std::error_code ec;
  const auto file = std::filesystem::canonical(dataFolder / name, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return fileUrl(file);
}

}  // namespace surgery
