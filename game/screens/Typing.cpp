/*
 * Works out how much of a text is typed, and lets a tap jump to its end.
 */
#include "game/screens/Typing.h"

#include <algorithm>

namespace screens {

std::string typedPart(const std::string& text, float wordCount, bool& done,
                      const std::function<void()>& complete) {
  // "abc" with a count of 2.5 leaves 0.5 after two letters and gives "ab"; 3.5 gives "abc" and
  // completes.
  for (size_t i = 0; i < text.size(); ++i) {
    wordCount -= 1;
    if (wordCount <= 0) return text.substr(0, i);
    if (i + 1 == text.size() && !done) {
      done = true;
      if (complete) complete();
    }
  }
  return text;
}

void showWholeText(const std::string& text, float rate, bool typing, bool done, float& elapsed) {
  if (!typing || done || rate <= 0) return;
  // One character beyond the length, because a count equal to it still hides the last letter.
  elapsed = std::max(elapsed, (static_cast<float>(text.size()) + 1) / rate);
}

}  // namespace screens
