#pragma once

#include <string>
#include <vector>

namespace surgery {

// One line of a driver script, parsed. Names and texts keep their columns so that a run-time
// error (an object that is not there) can point at them.
struct Command {
  enum class Op {
    Launch,
    Scene,
    Wait,
    Frames,
    WaitShown,   // wait for OBJECT shown [within S]
    WaitHidden,  // wait for OBJECT hidden [within S]
    WaitScene,   // wait for scene NAME [within S]
    PressObject,
    PressPoint,
    MoveObject,
    MovePoint,
    MoveBy,
    Release,
    ClickObject,
    ClickPoint,
    DragToObject,
    DragToPoint,
    Repeat,
    Background,  // also `minimise`
    Foreground,  // also `restore`
    Unfocus,
    Focus,
    Reset,
    Key,
    Pad,
    PadStick,
    Screenshot,
    SetSetting,
    SetState,
    ExpectScene,
    ExpectLog,
    ExpectNolog,
    ExpectNewlog,
    ExpectTag,
    ExpectActive,
    ExpectInactive,
    ExpectShown,
    ExpectHidden,
    ExpectText,
    ExpectSetting,
    ExpectState,
    ExpectPosition,
    ExpectAlpha,
    ExpectTimescale,
    ExpectEvent,
    ExpectNewevent,
    ExpectFocus,
  };

  struct Word {
    std::string text;
    int column = 0;
    friend bool operator==(const Word&, const Word&) = default;
  };

  Op op = Op::Launch;
  int line = 0;
  int column = 0;
  std::string source;           // the line as written, without comment or outer blanks
  std::vector<Word> words;      // object names, texts, keys, file names, in order
  std::vector<double> numbers;  // coordinates, seconds, values, in order
  int count = 1;                // `in N` steps, `frames N`, `repeat N`
  bool onTop = false;  // `press at`, `click at`, `drag at`: whatever is on top takes the press
  std::vector<Command> body;  // the commands of a repeat

  // The game's key name of a pad button as scripts name it (`a`, `dpad_up`, ...), or null.
  static const char* padButton(const std::string& name);
  // The key name of `key Tab with shift`.
  static constexpr const char* kShiftTab = "Shift+Tab";

  // Whether the command checks the game rather than acting on it (every Op is listed, so a
  // new one must say which it is).
  bool isExpectation() const;
  // A canonical one-line form, e.g. `move 10 -20 in 5`, for tests and messages.
  std::string describe() const;
};

}  // namespace surgery
