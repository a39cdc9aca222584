#pragma once

#include <functional>
#include <string>

// The letter-by-letter typing of the introduction's complaint and the final screen's thanks.
namespace screens {

// The part of `text` shown for a count of `wordCount` characters: the first ceil(count) - 1
// characters (none up to 1), the whole text once the count exceeds its length. In the call
// where the count first passes the last character `complete` runs, if `done` is still false
// (and `done` is then set): `done` makes it run once however often the whole text is asked
// for again.
std::string typedPart(const std::string& text, float wordCount, bool& done,
                      const std::function<void()>& complete);

}  // namespace screens
