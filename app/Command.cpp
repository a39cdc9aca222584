/*
 * Turns parsed script commands back into one-line text and classifies them. describe() starts from
 * the operation's keyword, then appends words, numbers and count in a fixed order, and calls
 * itself for the body of a repeat. The rest are lookups that depend on their input alone; nothing
 * here changes a command or touches the game.
 */
#include "app/Command.h"

#include <cstdio>
#include <utility>

namespace surgery {

namespace {

// There is no default case, so a compiler that warns about switches can point at an Op left out;
// "?" is reached only by a value outside the list. Some Ops share a word: PressObject and
// PressPoint both give "press", and the operands that follow tell them apart.
const char* keyword(Command::Op op) {
  using Op = Command::Op;
  switch (op) {
    case Op::Launch:
      return "launch";
    case Op::Scene:
      return "scene";
    case Op::Wait:
      return "wait";
    case Op::Frames:
      return "frames";
    case Op::WaitShown:
    case Op::WaitHidden:
      return "wait for";
    case Op::WaitScene:
      return "wait for scene";
    case Op::PressObject:
    case Op::PressPoint:
      return "press";
    case Op::MoveObject:
    case Op::MovePoint:
      return "move";
    case Op::MoveBy:
      return "move by";
    case Op::Release:
      return "release";
    case Op::ClickObject:
    case Op::ClickPoint:
      return "click";
    case Op::DragToObject:
    case Op::DragToPoint:
      return "drag";
    case Op::Repeat:
      return "repeat";
    case Op::Background:
      return "background";
    case Op::Foreground:
      return "foreground";
    case Op::Unfocus:
      return "unfocus";
    case Op::Focus:
      return "focus";
    case Op::Reset:
      return "reset";
    case Op::Key:
      return "key";
    case Op::Pad:
      return "pad";
    case Op::PadStick:
      return "pad stick";
    case Op::Screenshot:
      return "screenshot";
    case Op::SetSetting:
      return "set setting";
    case Op::SetState:
      return "set state";
    case Op::ExpectScene:
      return "expect scene";
    case Op::ExpectLog:
      return "expect log";
    case Op::ExpectNolog:
      return "expect nolog";
    case Op::ExpectNewlog:
      return "expect newlog";
    case Op::ExpectTag:
      return "expect tag";
    case Op::ExpectActive:
      return "expect active";
    case Op::ExpectInactive:
      return "expect inactive";
    case Op::ExpectShown:
      return "expect shown";
    case Op::ExpectHidden:
      return "expect hidden";
    case Op::ExpectText:
      return "expect text";
    case Op::ExpectSetting:
      return "expect setting";
    case Op::ExpectState:
      return "expect state";
    case Op::ExpectPosition:
      return "expect position";
    case Op::ExpectAlpha:
      return "expect alpha";
    case Op::ExpectTimescale:
      return "expect timescale";
    case Op::ExpectEvent:
      return "expect event";
    case Op::ExpectNewevent:
      return "expect newevent";
    case Op::ExpectFocus:
      return "expect focus";
  }
  return "?";
}

// The empty string is quoted too, since bare it would vanish from the line. For example, Big "A"
// comes out as "Big \"A\"".
std::string quoteIfNeeded(const std::string& s) {
  bool plain = !s.empty();
  for (char c : s)
    if (c == ' ' || c == '\t' || c == '"' || c == '#' || c == '\\') plain = false;
  if (plain) return s;
  std::string out = "\"";
  for (char c : s) {
    // The backslash needs escaping as well as the quote: a text that ends in one would otherwise
    // escape the closing quote.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Six significant digits without trailing zeros: 10.0 gives 10, 0.25 stays 0.25, and 1234567
// becomes 1.23457e+06, so a large value is not kept exactly.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

// The waits count as actions here, although the driver runs them through the same checks as the
// expectations.
bool Command::isExpectation() const {
  switch (op) {
    case Op::Launch:
    case Op::Scene:
    case Op::Wait:
    case Op::Frames:
    case Op::WaitShown:
    case Op::WaitHidden:
    case Op::WaitScene:
    case Op::PressObject:
    case Op::PressPoint:
    case Op::MoveObject:
    case Op::MovePoint:
    case Op::MoveBy:
    case Op::Release:
    case Op::ClickObject:
    case Op::ClickPoint:
    case Op::DragToObject:
    case Op::DragToPoint:
    case Op::Repeat:
    case Op::Background:
    case Op::Foreground:
    case Op::Unfocus:
    case Op::Focus:
    case Op::Reset:
    case Op::Key:
    case Op::Pad:
    case Op::PadStick:
    case Op::Screenshot:
    case Op::SetSetting:
    case Op::SetState:
      return false;
    case Op::ExpectScene:
    case Op::ExpectLog:
    case Op::ExpectNolog:
    case Op::ExpectNewlog:
    case Op::ExpectTag:
    case Op::ExpectActive:
    case Op::ExpectInactive:
    case Op::ExpectShown:
    case Op::ExpectHidden:
    case Op::ExpectText:
    case Op::ExpectSetting:
    case Op::ExpectState:
    case Op::ExpectPosition:
    case Op::ExpectAlpha:
    case Op::ExpectTimescale:
    case Op::ExpectEvent:
    case Op::ExpectNewevent:
    case Op::ExpectFocus:
      return true;
  }
  return false;
}

// The match is exact, including case: dpad_up gives PadUp, DPAD_UP gives null. The result points
// at a literal, so it stays valid for the whole run and must not be freed.
const char* Command::padButton(const std::string& name) {
  static constexpr std::pair<const char*, const char*> kButtons[] = {{"a", "PadA"},
                                                                     {"b", "PadB"},
                                                                     {"start", "PadStart"},
                                                                     {"dpad_up", "PadUp"},
                                                                     {"dpad_down", "PadDown"},
                                                                     {"dpad_left", "PadLeft"},
                                                                     {"dpad_right", "PadRight"}};
  for (const auto& [script, game] : kButtons)
    if (name == script) return game;
  return nullptr;
}

std::string Command::describe() const {
  // Appended piece by piece: `" " + std::string` trips a false -Wrestrict in GCC 12 at -O3.
  std::string out = keyword(op);
  // The blank goes before each piece, so the keyword has to be in the text first and no blank is
  // left at the end.
  auto add = [&out](const std::string& piece) {
    out += ' ';
    out += piece;
  };
  // The pair is held as one key name, so it is spelt back the way a script writes it instead of
  // being printed as the word itself.
  if (op == Op::Key && !words.empty() && words[0].text == kShiftTab) return "key Tab with shift";
  if (onTop) add("at");
  for (const auto& w : words) add(quoteIfNeeded(w.text));
  // The object's name is already in the text and the limit follows from the numbers, which gives,
  // for example, wait for Panel shown within 5.
  if (op == Op::WaitShown || op == Op::WaitHidden) {
    add(op == Op::WaitShown ? "shown" : "hidden");
    add("within");
  } else if (op == Op::WaitScene) {
    add("within");
  }
  for (double n : numbers) add(number(n));
  // Only these commands use the count. The others hold the default 1, and printing it would make
  // wait 2 read as wait 2 1.
  switch (op) {
    case Op::Frames:
      add(std::to_string(count));
      break;
    case Op::MoveObject:
    case Op::MovePoint:
    case Op::MoveBy:
    case Op::DragToObject:
    case Op::DragToPoint:
      add("in");
      add(std::to_string(count));
      break;
    case Op::Repeat:
      add(std::to_string(count));
      add("{");
      // Two commands in a body repeated twice give repeat 2 { press Knife; release }. A repeat
      // inside a repeat is written out the same way.
      for (size_t i = 0; i < body.size(); ++i) {
        if (i > 0) out += ';';
        add(body[i].describe());
      }
      add("}");
      break;
    default:
      break;
  }
  return out;
}

}  // namespace surgery
