#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

// std::from_chars for a double. libc++ 14 (the browser build's) has it for integers only: there
// strtod reads a copy, held to what from_chars accepts (no leading space, plus sign or hex).
inline std::from_chars_result numberFromChars(const char* first, const char* last, double& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
  const char* digits = first + (first != last && *first == '-' ? 1 : 0);
  if (digits == last || std::isspace(static_cast<unsigned char>(*digits)) || *digits == '+' ||
      (last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')))
    return {first, std::errc::invalid_argument};
  const std::string copy(first, last);
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - copy.c_str());
  if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
  value = parsed;
  return {ptr, std::errc()};
#else
  return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
