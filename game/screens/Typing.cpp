/*
 * Cuts a text to its typed part; an empty text never runs `complete`.
 */
#include "game/screens/Typing.h"

namespace screens {

std::string typedPart(const std::string& text, float wordCount, bool& done,
                      const std::function<void()>& complete) {
  for (size_t i = 0; i < text.size(); ++i) {
    wordCount -= 1;
    // For "abc" and 2.5 the count falls to 1.5, 0.5 and -0.5, giving "ab".
    if (wordCount <= 0) return text.substr(0, i);
    if (i + 1 == text.size() && !done) {
      done = true;
      if (complete) complete();
    }
  }
  return text;
}

}  // namespace screens
