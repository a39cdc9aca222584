/*
 * Turns script text into a list of commands, with the body of each repeat nested inside its
 * command. The text is first cut into lines of tokens that remember their columns; the parser then
 * walks those lines once, choosing a branch by the first word and recursing for repeats. Optional
 * parts such as `at`, `in N` and `within S` are stripped from a line's arguments before the rest
 * are counted. The first mistake throws a ScriptError with its line and column, so no partial list
 * is returned.
 */
#include "app/ScriptParser.h"

#include "engine/settings/RegularFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "app/ScriptError.h"
#include "engine/platform/Numbers.h"

namespace surgery {

namespace {

using Op = Command::Op;

constexpr int kMaxCount = 1'000'000;  // of `repeat`, `frames` and `in`

// Columns count bytes from 1. The quoted flag keeps a string apart from a bare word with the same
// letters: a quoted "in", "at" or "5" is always a name or text, never a keyword or a number.
struct Token {
  std::string text;
  int column = 0;
  bool quoted = false;
};

// One script line after splitting. The source text runs from the first token to the last, without
// indentation or trailing comment, and endColumn is where an error about a missing argument
// points.
struct Line {
  int number = 0;
  std::string source;
  std::vector<Token> tokens;
  int endColumn = 1;  // just past the last token
};

// Splits on spaces and tabs. A `#` opens a comment only where a token could start, so `a#b` stays
// one word, while a `#` directly after a closing quote does begin a comment.
Line tokenize(std::string_view text, int number) {
  Line line;
  line.number = number;
  size_t i = 0;
  size_t contentEnd = 0;
  size_t contentStart = std::string_view::npos;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    if (c == '#') break;
    if (contentStart == std::string_view::npos) contentStart = i;
    Token token;
    token.column = static_cast<int>(i) + 1;
    if (c == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < text.size()) {
        const char d = text[i];
        if (d == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
          token.text += text[i + 1];
          i += 2;
          continue;
        }
        if (d == '"') {
          closed = true;
          ++i;
          break;
        }
        token.text += d;
        ++i;
      }
      if (!closed) throw ScriptError(number, token.column, "unterminated string");
      // Without this check, "a"b would silently become two tokens.
      if (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '#')
        throw ScriptError(number, static_cast<int>(i) + 1, "expected a blank after the string");
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') token.text += text[i++];
    }
    contentEnd = i;
    line.tokens.push_back(std::move(token));
  }
  if (contentStart != std::string_view::npos)
    line.source = std::string(text.substr(contentStart, contentEnd - contentStart));
  // For `wait 5` the content ends at offset 6, which gives column 7; a line without tokens gives
  // 1.
  line.endColumn = static_cast<int>(contentEnd) + 1;
  return line;
}

// Empty for anything that is not wholly a finite number, which is how commands tell an object name
// from a coordinate: `12px` is a name, and so is a quoted "12". A leading plus is skipped before
// the conversion.
std::optional<double> asNumber(const Token& t) {
  if (t.quoted || t.text.empty()) return std::nullopt;
  double v = 0;
  const char* first = t.text.data();
  const char* last = first + t.text.size();
  if (*first == '+') ++first;
  auto [ptr, ec] = engine::numberFromChars(first, last, v);
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool isWord(const Token& t, std::string_view w) {
  return !t.quoted && t.text == w;
}

// A recursive descent over the lines. All levels of recursion advance the same next_, so when an
// inner block returns at its `end`, the outer one goes on with the line after it.
class Parser {
 public:
  explicit Parser(std::vector<Line> lines) : lines_(std::move(lines)) {}

  std::vector<Command> run() {
    auto commands = block(nullptr, 0);
    return commands;
  }

 private:
  // Reads commands up to the matching `end`, or to the end of the script at the top level, where
  // `repeat` is null. The repeat is passed in so that a missing `end` is reported at the line that
  // opened the block rather than at the last line.
  std::vector<Command> block(const Command* repeat, int depth) {
    std::vector<Command> out;
    while (next_ < lines_.size()) {
      const Line& line = lines_[next_++];
      if (line.tokens.empty()) continue;
      if (isWord(line.tokens[0], "end")) {
        if (!repeat) throw ScriptError(line.number, line.tokens[0].column, "end without repeat");
        if (line.tokens.size() > 1)
          throw ScriptError(line.number, line.tokens[1].column, "end takes nothing after it");
        return out;
      }
      Command c = command(line);
      if (c.op == Op::Repeat) {
        // The top level has depth 0 and each body adds one, so exactly kMaxRepeatDepth levels are
        // accepted. The limit also bounds the recursion of block().
        if (depth >= ScriptParser::kMaxRepeatDepth)
          throw ScriptError(c.line, c.column,
                            "repeats nest deeper than " +
                                std::to_string(ScriptParser::kMaxRepeatDepth) +
                                " levels (the limit of repeat nesting)");
        c.body = block(&c, depth + 1);
      }
      out.push_back(std::move(c));
    }
    if (repeat) throw ScriptError(repeat->line, repeat->column, "repeat without end");
    return out;
  }

  // Argument helpers; they throw with the column of the faulty token.
  struct Args {
    const Line& line;
    std::vector<Token> tokens;  // after the command words

    // An index past the last token stands for a missing argument and points just after the line's
    // content: a bare `wait` fails at column 5.
    [[noreturn]] void fail(size_t index, const std::string& message) const {
      const int column = index < tokens.size() ? tokens[index].column : line.endColumn;
      throw ScriptError(line.number, column, message);
    }
    void expectCount(size_t n, const std::string& usage) const {
      // The smaller of the two counts is the first surplus token when there are too many, and the
      // end of the line when there are too few.
      if (tokens.size() != n) fail(std::min(tokens.size(), n), "expected: " + usage);
    }
    double number(size_t i, const std::string& usage) const {
      if (i >= tokens.size()) fail(i, "expected: " + usage);
      auto v = asNumber(tokens[i]);
      if (!v) fail(i, "expected a number, found \"" + tokens[i].text + "\"");
      return *v;
    }
    int integer(size_t i, int min, const std::string& usage) const {
      const double v = number(i, usage);
      // The range is checked while the value is still a double, because converting one that does
      // not fit an int is undefined. A value such as `3.0` passes as 3.
      if (v != std::floor(v) || v < min || v > kMaxCount)
        fail(i, "expected a whole number from " + std::to_string(min) + " to " +
                    std::to_string(kMaxCount) + ", found \"" + tokens[i].text + "\"");
      return static_cast<int>(v);
    }
    Command::Word word(size_t i) const { return {tokens[i].text, tokens[i].column}; }
    bool bothNumbers(size_t i) const {
      return i + 1 < tokens.size() && asNumber(tokens[i]) && asNumber(tokens[i + 1]);
    }
    // Strips a trailing `in N`.
    int steps(int fallback) {
      const size_t n = tokens.size();
      // For `move ball in 5` the tokens are ball, in, 5: the 5 is returned and only ball remains.
      // This has to run before the operands are counted, or the suffix would be taken for
      // operands.
      if (n >= 2 && isWord(tokens[n - 2], "in")) {
        const int v = integer(n - 1, 1, "in N");
        tokens.resize(n - 2);
        return v;
      }
      // A bare `in` at the end is an unfinished suffix and not an object's name; an object called
      // that must be quoted.
      if (n >= 1 && isWord(tokens[n - 1], "in")) fail(n, "expected the number of steps after in");
      return fallback;
    }
  };

  // Reads one line that has at least one token; block() skips the empty ones and handles `end`
  // itself. For a repeat it fills in only the count, and block() adds the body.
  Command command(const Line& line) {
    const Token& head = line.tokens[0];
    Command c;
    c.line = line.number;
    c.column = head.column;
    c.source = line.source;
    if (head.quoted) throw ScriptError(line.number, head.column, "expected a command");
    const std::string& kw = head.text;
    // The arguments are a copy, so branches may erase keywords from them. Each token carries its
    // own column, so errors still point at the right place afterwards.
    Args a{line, {line.tokens.begin() + 1, line.tokens.end()}};

    auto simple = [&](Op op) {
      a.expectCount(0, kw);
      c.op = op;
    };
    auto oneWord = [&](Op op, const std::string& usage) {
      a.expectCount(1, usage);
      c.op = op;
      c.words.push_back(a.word(0));
    };
    // OBJECT or X Y
    auto target = [&](Op objectOp, Op pointOp, const std::string& usage) {
      // One word is an object and two numbers are a point. A single number, as in `press 5`, is a
      // point lacking its Y and fails at the end of the line; two words fail at the first, where a
      // number was expected.
      if (a.tokens.size() == 1 && !asNumber(a.tokens[0])) {
        c.op = objectOp;
        c.words.push_back(a.word(0));
      } else if (a.tokens.size() == 2) {
        c.op = pointOp;
        c.numbers = {a.number(0, usage), a.number(1, usage)};
      } else {
        a.fail(a.tokens.size() > 2 ? 2 : a.tokens.size(), "expected: " + usage);
      }
    };

    if (kw == "launch") {
      simple(Op::Launch);
    } else if (kw == "scene") {
      oneWord(Op::Scene, "scene NAME");
    } else if (kw == "wait" && !a.tokens.empty() && isWord(a.tokens[0], "for")) {
      // This branch must come before the plain `wait`, which would reject `for` as a faulty number
      // of seconds.
      waitFor(a, c);
    } else if (kw == "wait") {
      a.expectCount(1, "wait SECONDS");
      c.op = Op::Wait;
      const double s = a.number(0, "wait SECONDS");
      if (s < 0) a.fail(0, "expected seconds >= 0");
      c.numbers = {s};
    } else if (kw == "frames") {
      a.expectCount(1, "frames N");
      c.op = Op::Frames;
      c.count = a.integer(0, 0, "frames N");
    } else if (kw == "press") {
      // The `at` has to be stripped first, since target() would take `at OBJECT` for two
      // coordinates.
      c.onTop = onTop(a);
      target(Op::PressObject, Op::PressPoint, "press [at] OBJECT | press X Y");
    } else if (kw == "click") {
      c.onTop = onTop(a);
      target(Op::ClickObject, Op::ClickPoint, "click [at] OBJECT | click X Y");
    } else if (kw == "release") {
      simple(Op::Release);
    } else if (kw == "move") {
      const std::string usage = "move OBJECT [in N] | move X Y [in N] | move by DX DY [in N]";
      c.count = a.steps(1);
      // A lone `by` is left to be an object's name. Otherwise it is dropped and two offsets must
      // follow: `move by 3 4 in 5` has already lost `in 5`, and leaves 3 and 4.
      if (!a.tokens.empty() && isWord(a.tokens[0], "by") && a.tokens.size() != 1) {
        a.tokens.erase(a.tokens.begin());
        if (a.tokens.size() != 2)
          a.fail(std::min<size_t>(a.tokens.size(), 2), "expected: " + usage);
        c.op = Op::MoveBy;
        c.numbers = {a.number(0, usage), a.number(1, usage)};
      } else {
        target(Op::MoveObject, Op::MovePoint, usage);
      }
    } else if (kw == "drag") {
      const std::string usage = "drag [at] OBJECT TARGET [in N] | drag [at] OBJECT X Y [in N]";
      c.count = a.steps(10);
      // Here `at` is a keyword only when a name follows it. `drag at knob tray` drops it, whereas
      // `drag at 10 20` drags an object called at to the point 10, 20.
      if (a.tokens.size() >= 3 && isWord(a.tokens[0], "at") && !asNumber(a.tokens[1])) {
        a.tokens.erase(a.tokens.begin());
        c.onTop = true;
      }
      // After the suffix and `at` are gone, the count decides: two names make a drag onto an
      // object, and a name with two numbers a drag to a point.
      if (a.tokens.size() == 2 && !asNumber(a.tokens[0]) && !asNumber(a.tokens[1])) {
        c.op = Op::DragToObject;
        c.words = {a.word(0), a.word(1)};
      } else if (a.tokens.size() == 3 && !asNumber(a.tokens[0])) {
        c.op = Op::DragToPoint;
        c.words = {a.word(0)};
        c.numbers = {a.number(1, usage), a.number(2, usage)};
      } else {
        // Points at the first surplus token, or else at the last one present: `drag knob 10` fails
        // at the 10, which has no Y.
        a.fail(a.tokens.size() > 3 ? 3 : (a.tokens.empty() ? 0 : a.tokens.size() - 1),
               "expected: " + usage);
      }
    } else if (kw == "repeat") {
      a.expectCount(1, "repeat N");
      c.op = Op::Repeat;
      c.count = a.integer(0, 0, "repeat N");
    } else if (kw == "background" || kw == "minimise") {
      simple(Op::Background);
    } else if (kw == "foreground" || kw == "restore") {
      simple(Op::Foreground);
    } else if (kw == "unfocus") {
      simple(Op::Unfocus);
    } else if (kw == "focus") {
      simple(Op::Focus);
    } else if (kw == "reset") {
      simple(Op::Reset);
    } else if (kw == "key") {
      const std::string usage = "key NAME [with shift]";
      // The three-word form is tested first because oneWord() accepts a single token only. The
      // combination is stored as a key name of its own, with the column of `Tab`.
      if (a.tokens.size() == 3 && isWord(a.tokens[1], "with") && isWord(a.tokens[2], "shift")) {
        if (!isWord(a.tokens[0], "Tab")) a.fail(0, "only Tab is pressed with shift");
        c.op = Op::Key;
        c.words.push_back({Command::kShiftTab, a.tokens[0].column});
      } else {
        oneWord(Op::Key, usage);
        static const std::set<std::string> kKeys{"Escape", "Return", "Space", "Tab",
                                                 "Up",     "Down",   "Left",  "Right"};
        if (!kKeys.contains(c.words[0].text))
          a.fail(0, "expected Escape, Return, Space, Tab, Up, Down, Left or Right, found \"" +
                        c.words[0].text + "\"");
      }
    } else if (kw == "pad") {
      const std::string usage = "pad BUTTON | pad stick X Y";
      if (!a.tokens.empty() && isWord(a.tokens[0], "stick")) {
        // With `stick` removed, the axes are tokens 0 and 1, the same indexes as in c.numbers, so
        // the range check below can use one index for both.
        a.tokens.erase(a.tokens.begin());
        a.expectCount(2, usage);
        c.op = Op::PadStick;
        c.numbers = {a.number(0, usage), a.number(1, usage)};
        for (size_t i = 0; i < 2; ++i)
          if (std::fabs(c.numbers[i]) > 1) a.fail(i, "expected a stick axis from -1 to 1");
      } else {
        oneWord(Op::Pad, usage);
        if (!Command::padButton(c.words[0].text))
          a.fail(0,
                 "expected a, b, start, dpad_up, dpad_down, dpad_left, dpad_right or stick, "
                 "found \"" +
                     c.words[0].text + "\"");
      }
    } else if (kw == "screenshot") {
      oneWord(Op::Screenshot, "screenshot FILE");
    } else if (kw == "set") {
      assignment(a, c);
    } else if (kw == "expect") {
      expectation(a, c);
    } else {
      throw ScriptError(line.number, head.column, "unknown command \"" + kw + "\"");
    }
    return c;
  }

  // `press at OBJECT`: strips the `at`; a point takes none (a point is pressed as it is).
  // (`drag at` is read where the drag is.)
  static bool onTop(Args& a) {
    // Needs exactly `at` and a name. `press at` therefore presses an object called at, and `press
    // at 5` keeps both tokens and fails in target(), because `at` is no number.
    if (a.tokens.size() != 2 || !isWord(a.tokens[0], "at") || asNumber(a.tokens[1])) return false;
    a.tokens.erase(a.tokens.begin());
    return true;
  }

  // `wait for OBJECT shown|hidden [within S]`, `wait for scene NAME [within S]`.
  void waitFor(Args& a, Command& c) {
    static constexpr double kDefaultLimit = 30;  // seconds
    const std::string usage =
        "wait for OBJECT shown [within S] | wait for OBJECT hidden [within S] | wait for scene "
        "NAME [within S]";
    a.tokens.erase(a.tokens.begin());
    double limit = kDefaultLimit;
    const size_t n = a.tokens.size();
    // Taken off the end like `in N`: `door shown within 5` sets the limit to 5 and leaves two
    // words. A limit of 0 is allowed.
    if (n >= 2 && isWord(a.tokens[n - 2], "within")) {
      limit = a.number(n - 1, usage);
      if (limit < 0) a.fail(n - 1, "expected seconds >= 0");
      a.tokens.resize(n - 2);
    }
    a.expectCount(2, usage);
    // Tested before the object forms, so `wait for scene shown` waits for a scene named shown.
    // Quoting "scene" makes it an object's name instead.
    if (isWord(a.tokens[0], "scene")) {
      c.op = Op::WaitScene;
      c.words = {a.word(1)};
    } else if (isWord(a.tokens[1], "shown") || isWord(a.tokens[1], "hidden")) {
      c.op = isWord(a.tokens[1], "shown") ? Op::WaitShown : Op::WaitHidden;
      c.words = {a.word(0)};
    } else {
      a.fail(1, "expected shown or hidden, found \"" + a.tokens[1].text + "\"");
    }
    c.numbers = {limit};
  }

  // KEY VALUE of `set setting` and `expect setting`: a whole number that fits an int.
  void settingValue(Args& a, Command& c, Op op, const std::string& usage) {
    a.expectCount(2, usage);
    c.op = op;
    c.words = {a.word(0)};
    const double v = a.number(1, usage);
    // The bound is the same on both sides, so values from -2147483647 to 2147483647 are accepted;
    // fractions are refused.
    if (v != std::floor(v) || std::fabs(v) > 2147483647.0)
      a.fail(1, "expected a whole number, found \"" + a.tokens[1].text + "\"");
    c.numbers = {v};
  }

  void assignment(Args& a, Command& c) {
    if (a.tokens.empty() || a.tokens[0].quoted) a.fail(0, "expected what to set (setting, state)");
    // Kind and column are copied before the erase, which moves the next token into the first
    // place; the error for an unknown kind still needs them.
    const std::string kind = a.tokens[0].text;
    const int kindColumn = a.tokens[0].column;
    a.tokens.erase(a.tokens.begin());
    if (kind == "setting") {
      settingValue(a, c, Op::SetSetting, "set setting KEY VALUE");
    } else if (kind == "state") {
      a.expectCount(2, "set state FIELD VALUE");
      c.op = Op::SetState;
      // Both words are kept as text, without a check that the value is a number, unlike `set
      // setting`.
      c.words = {a.word(0), a.word(1)};
    } else {
      throw ScriptError(a.line.number, kindColumn, "unknown thing to set \"" + kind + "\"");
    }
  }

  void expectation(Args& a, Command& c) {
    if (a.tokens.empty() || a.tokens[0].quoted)
      a.fail(0,
             "expected what to expect (scene, log, newlog, nolog, tag, active, inactive, "
             "shown, hidden, text, setting, state, position, alpha, timescale, event, "
             "newevent, focus)");
    const std::string kind = a.tokens[0].text;
    const int kindColumn = a.tokens[0].column;
    a.tokens.erase(a.tokens.begin());
    // Checks only the number of arguments and keeps each one with its column. The quotes shown in
    // some usage texts are not enforced: `expect log ready` is as good as `expect log "ready"`,
    // and quotes are needed only where the text holds blanks, is empty or starts with `#`.
    auto words = [&](Op op, size_t n, const std::string& usage) {
      a.expectCount(n, usage);
      c.op = op;
      for (size_t i = 0; i < n; ++i) c.words.push_back(a.word(i));
    };
    if (kind == "scene") {
      words(Op::ExpectScene, 1, "expect scene NAME");
    } else if (kind == "log") {
      words(Op::ExpectLog, 1, "expect log \"TEXT\"");
    } else if (kind == "newlog") {
      words(Op::ExpectNewlog, 1, "expect newlog \"TEXT\"");
    } else if (kind == "nolog") {
      words(Op::ExpectNolog, 1, "expect nolog \"TEXT\"");
    } else if (kind == "tag") {
      words(Op::ExpectTag, 2, "expect tag OBJECT TAG");
    } else if (kind == "active") {
      words(Op::ExpectActive, 1, "expect active OBJECT");
    } else if (kind == "inactive") {
      words(Op::ExpectInactive, 1, "expect inactive NAME");
    } else if (kind == "shown") {
      words(Op::ExpectShown, 1, "expect shown OBJECT");
    } else if (kind == "hidden") {
      words(Op::ExpectHidden, 1, "expect hidden OBJECT");
    } else if (kind == "text") {
      words(Op::ExpectText, 2, "expect text OBJECT \"TEXT\"");
    } else if (kind == "setting") {
      settingValue(a, c, Op::ExpectSetting, "expect setting KEY VALUE");
    } else if (kind == "state") {
      // The value's kind (int, float, bool) is the field's, known only to the running game.
      words(Op::ExpectState, 2, "expect state FIELD VALUE");
    } else if (kind == "position") {
      const std::string usage = "expect position OBJECT X Y";
      a.expectCount(3, usage);
      // These forms mix a name with numbers, so they cannot go through words(); a faulty
      // coordinate is reported here, at its own column, and not when the script runs.
      c.op = Op::ExpectPosition;
      c.words = {a.word(0)};
      c.numbers = {a.number(1, usage), a.number(2, usage)};
    } else if (kind == "alpha") {
      const std::string usage = "expect alpha OBJECT A";
      a.expectCount(2, usage);
      c.op = Op::ExpectAlpha;
      c.words = {a.word(0)};
      c.numbers = {a.number(1, usage)};
    } else if (kind == "timescale") {
      a.expectCount(1, "expect timescale V");
      c.op = Op::ExpectTimescale;
      c.numbers = {a.number(0, "expect timescale V")};
    } else if (kind == "event") {
      words(Op::ExpectEvent, 3, "expect event \"NAME\" \"PARAM\" \"VALUE\"");
    } else if (kind == "focus") {
      words(Op::ExpectFocus, 1, "expect focus OBJECT");
    } else if (kind == "newevent") {
      words(Op::ExpectNewevent, 3, "expect newevent \"NAME\" \"PARAM\" \"VALUE\"");
    } else {
      throw ScriptError(a.line.number, kindColumn, "unknown expectation \"" + kind + "\"");
    }
  }

  std::vector<Line> lines_;
  // Index of the next unread line; it only moves forward.
  size_t next_ = 0;
};

}  // namespace

// Splits and tokenizes the whole text before any command is parsed, so an unterminated string on a
// late line is reported ahead of an unknown command on an earlier one.
std::vector<Command> ScriptParser::parse(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  size_t start = 0;
  // Equality is allowed so that empty text, or text ending in a newline, yields one last empty
  // line, which is then dropped.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    // In a file with CRLF line ends the carriage return would otherwise stick to the last word,
    // turning `end` into an unknown command.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Blank and comment lines are not kept: millions of them cost no memory.
    if (Line line = tokenize(raw, ++number); !line.tokens.empty()) lines.push_back(std::move(line));
    if (end == text.size()) break;
    start = end + 1;
  }
  return Parser(std::move(lines)).run();
}

std::vector<Command> ScriptParser::parseFile(const std::filesystem::path& file) {
  std::error_code ec;
  // A folder gets its own message. If the path cannot be examined, the test is false and the read
  // below reports the failure.
  if (std::filesystem::is_directory(file, ec))
    throw ScriptError(0, 0, "cannot read script " + file.string() + ": it is a folder");
  std::string text, why;
  // Without blocking: a FIFO or a device named as the script is refused, not waited on.
  if (engine::readRegularFile(file, text, why) != engine::OpenedFile::Outcome::kOpened)
    throw ScriptError(0, 0,
                      "cannot read script " + file.string() + (why.empty() ? "" : ": " + why));
  return parse(text);
}

}  // namespace surgery
