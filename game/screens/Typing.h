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

// Hurries the typing (a tap on the bubble, Space): while it runs (`typing` and not yet `done`)
// `elapsed` is moved on to where the whole of `text` is shown, so that the next frame ends it
// exactly as the typing's own end does. `rate` is characters per unit of `elapsed`.
void showWholeText(const std::string& text, float rate, bool typing, bool done, float& elapsed);

}  // namespace screens
