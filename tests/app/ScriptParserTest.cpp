/*
 * Pins down the script language by feeding text to ScriptParser and looking at the commands or the
 * error that come back. Two tables do most of the work: one pairs a line with the normal form that
 * Command::describe() gives it, the other pairs a faulty script with the exact text of its
 * ScriptError. The single tests after them cover what a one-line table cannot show: source
 * positions, nested repeats, scripts without commands and a file that cannot be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptError.h"
#include "app/ScriptParser.h"

namespace {

using surgery::Command;
using surgery::ScriptError;
using surgery::ScriptParser;

struct LineCase {
  const char* line;
  const char* parsed;  // Command::describe() of the one command
};

class ParsesLine : public ::testing::TestWithParam<LineCase> {};

// Comparing describe() checks the command's kind, words and numbers in one string, with defaults
// filled in and spacing made regular. A change to describe() therefore breaks these cases even
// when parsing is unchanged.
TEST_P(ParsesLine, ToItsCommand) {
  const auto commands = ScriptParser::parse(GetParam().line);
  // ASSERT stops the test here, so that `commands[0]` is not read from an empty list.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].describe(), GetParam().parsed);
}

// Left-out values appear in the normal form: `move` takes 1 step, `drag` 10, and `wait for` gives
// up after 30 seconds. Quotes make a word a name even if it looks like a number, so `press "12"`
// is accepted while a bare `press 1` lacks its Y. `at` is an object's name when it stands alone,
// as in `press at`, and a prefix when a name follows. A `#` starts a comment only at the beginning
// of a word, so `Door#1` stays whole.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, ParsesLine,
    ::testing::Values(
        LineCase{"launch", "launch"}, LineCase{"  scene   GamePlay1   # go", "scene GamePlay1"},
        LineCase{"wait 1.5", "wait 1.5"}, LineCase{"wait 0", "wait 0"},
        LineCase{"frames 3", "frames 3"}, LineCase{"press CottonTray", "press CottonTray"},
        LineCase{"press 10 -20.5", "press 10 -20.5"},
        LineCase{"press \"Play Button\"", "press \"Play Button\""},
        LineCase{"press \"12\"", "press 12"}, LineCase{"move Door", "move Door in 1"},
        LineCase{"move Door in 5", "move Door in 5"}, LineCase{"move 1 2 in 3", "move 1 2 in 3"},
        LineCase{"move by -5 +5", "move by -5 5 in 1"}, LineCase{"release", "release"},
        LineCase{"click Door", "click Door"}, LineCase{"click 3 4", "click 3 4"},
        LineCase{"drag CottonTray CottonColl", "drag CottonTray CottonColl in 10"},
        LineCase{"drag A B in 4", "drag A B in 4"}, LineCase{"drag A 10 20", "drag A 10 20 in 10"},
        LineCase{"key Escape", "key Escape"}, LineCase{"key Return", "key Return"},
        LineCase{"key Space", "key Space"}, LineCase{"key Left", "key Left"},
        LineCase{"key Tab", "key Tab"}, LineCase{"key Tab with shift", "key Tab with shift"},
        LineCase{"pad a", "pad a"}, LineCase{"pad dpad_left", "pad dpad_left"},
        LineCase{"pad stick -1 0.5", "pad stick -1 0.5"},
        LineCase{"expect focus ConsentYes", "expect focus ConsentYes"},
        LineCase{"background", "background"}, LineCase{"foreground", "foreground"},
        LineCase{"reset", "reset"},
        LineCase{"screenshot shots/nose.png", "screenshot shots/nose.png"},
        LineCase{"set setting showConsent 1", "set setting showConsent 1"},
        LineCase{"set setting Level2Unlocked -3", "set setting Level2Unlocked -3"},
        LineCase{"set state CharacterSelect 4", "set state CharacterSelect 4"},
        LineCase{"expect scene FinalScreen", "expect scene FinalScreen"},
        LineCase{"expect log \"Move Back\"", "expect log \"Move Back\""},
        LineCase{"expect log \"say \\\"hi\\\" \\\\o/\"", "expect log \"say \\\"hi\\\" \\\\o/\""},
        LineCase{"expect nolog \"Count Chip\"", "expect nolog \"Count Chip\""},
        LineCase{"expect newlog \"3 ____ 1\"", "expect newlog \"3 ____ 1\""},
        LineCase{"expect newevent a b 3", "expect newevent a b 3"},
        LineCase{"expect tag CottonTray NotMove", "expect tag CottonTray NotMove"},
        LineCase{"expect active ArrowHint", "expect active ArrowHint"},
        LineCase{"expect inactive ArrowHint", "expect inactive ArrowHint"},
        LineCase{"expect shown ArrowHint", "expect shown ArrowHint"},
        LineCase{"expect hidden ArrowHint", "expect hidden ArrowHint"},
        LineCase{"expect text Title \"Level 1\"", "expect text Title \"Level 1\""},
        LineCase{"expect text Title \"\"", "expect text Title \"\""},
        LineCase{"expect setting Music 1", "expect setting Music 1"},
        LineCase{"expect setting Level2Unlocked -3", "expect setting Level2Unlocked -3"},
        LineCase{"expect state level 2", "expect state level 2"},
        LineCase{"expect state isPaused true", "expect state isPaused true"},
        LineCase{"expect position CottonTray 1.5 -2", "expect position CottonTray 1.5 -2"},
        LineCase{"expect alpha AppliedHint 0.5", "expect alpha AppliedHint 0.5"},
        LineCase{"expect timescale 0", "expect timescale 0"},
        LineCase{"expect event \"Level\" \"level\" \"3\"", "expect event Level level 3"},
        LineCase{"press Door#1 # a hash inside a word is part of it", "press \"Door#1\""},
        LineCase{"press at BpTray", "press at BpTray"}, LineCase{"press at", "press at"},
        LineCase{"click at \"Play Button\"", "click at \"Play Button\""},
        LineCase{"drag at ChipStickTray 0 0 in 4", "drag at ChipStickTray 0 0 in 4"},
        LineCase{"drag at Door", "drag at Door in 10"},
        LineCase{"wait for Popup shown", "wait for Popup shown within 30"},
        LineCase{"wait for \"Primary Ads\" hidden within 2.5",
                 "wait for \"Primary Ads\" hidden within 2.5"},
        LineCase{"wait for scene MainMenu within 5", "wait for scene MainMenu within 5"},
        LineCase{"wait for scene shown", "wait for scene shown within 30"}));

struct ErrorCase {
  const char* script;
  const char* error;  // ScriptError::what()
};

class RejectsScript : public ::testing::TestWithParam<ErrorCase> {};

// The whole message is compared, in the form LINE:COLUMN: TEXT, so rewording a usage line in the
// parser means changing its cases here too.
TEST_P(RejectsScript, NamingLineAndColumn) {
  try {
    ScriptParser::parse(GetParam().script);
    // FAIL() records the failure and returns; it throws no ScriptError, so the handler below does
    // not take it for the expected one.
    FAIL() << "parsed: " << GetParam().script;
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), GetParam().error);
  }
}

// Lines and columns count from 1. A word that is missing at the end is mostly reported just past
// the text: `press` has 5 letters, so the error is at 1:6. A word that is wrong or too many is
// reported where it begins: `now` in `launch now` is at 1:8. An unterminated string points to its
// opening quote, and a `repeat` without `end` to the `repeat` itself. Blank and comment lines
// count as lines, which puts the `click` error at 4:8.
INSTANTIATE_TEST_SUITE_P(
    Faults, RejectsScript,
    ::testing::Values(
        ErrorCase{"jump 3", "1:1: unknown command \"jump\""},
        ErrorCase{"\"press\" Door", "1:1: expected a command"},
        ErrorCase{"launch now", "1:8: expected: launch"},
        ErrorCase{"press", "1:6: expected: press [at] OBJECT | press X Y"},
        ErrorCase{"press 1", "1:8: expected: press [at] OBJECT | press X Y"},
        ErrorCase{"press a b c", "1:11: expected: press [at] OBJECT | press X Y"},
        ErrorCase{"press 1 b", "1:9: expected a number, found \"b\""},
        ErrorCase{"scene", "1:6: expected: scene NAME"},
        ErrorCase{"wait -1", "1:6: expected seconds >= 0"},
        ErrorCase{"wait soon", "1:6: expected a number, found \"soon\""},
        ErrorCase{"wait \"1\"", "1:6: expected a number, found \"1\""},
        ErrorCase{"frames 1.5", "1:8: expected a whole number from 0 to 1000000, found \"1.5\""},
        ErrorCase{"move A in 0", "1:11: expected a whole number from 1 to 1000000, found \"0\""},
        ErrorCase{"move A in", "1:10: expected the number of steps after in"},
        ErrorCase{"move by 1",
                  "1:10: expected: move OBJECT [in N] | move X Y [in N] | move by DX "
                  "DY [in N]"},
        ErrorCase{"drag A",
                  "1:6: expected: drag [at] OBJECT TARGET [in N] | drag [at] OBJECT X Y [in N]"},
        ErrorCase{"drag 1 2 3",
                  "1:10: expected: drag [at] OBJECT TARGET [in N] | drag [at] OBJECT X Y [in N]"},
        ErrorCase{"expect",
                  "1:7: expected what to expect (scene, log, newlog, nolog, tag, active, "
                  "inactive, shown, hidden, text, setting, state, position, alpha, "
                  "timescale, event, newevent, focus)"},
        ErrorCase{"expect colour A red", "1:8: unknown expectation \"colour\""},
        ErrorCase{"expect log \"open", "1:12: unterminated string"},
        ErrorCase{"expect log \"a\"b", "1:15: expected a blank after the string"},
        ErrorCase{"expect log a b", "1:14: expected: expect log \"TEXT\""},
        ErrorCase{"expect setting Music 1.5", "1:22: expected a whole number, found \"1.5\""},
        ErrorCase{"expect position A 1", "1:20: expected: expect position OBJECT X Y"},
        ErrorCase{"expect event \"a\" \"b\"",
                  "1:21: expected: expect event \"NAME\" \"PARAM\" "
                  "\"VALUE\""},
        ErrorCase{"key F1",
                  "1:5: expected Escape, Return, Space, Tab, Up, Down, Left or Right, found "
                  "\"F1\""},
        ErrorCase{"key Up with shift", "1:5: only Tab is pressed with shift"},
        ErrorCase{"pad x",
                  "1:5: expected a, b, start, dpad_up, dpad_down, dpad_left, "
                  "dpad_right or stick, found \"x\""},
        ErrorCase{"pad stick 2 0", "1:11: expected a stick axis from -1 to 1"},
        ErrorCase{"pad stick 1", "1:12: expected: pad BUTTON | pad stick X Y"},
        ErrorCase{"set", "1:4: expected what to set (setting, state)"},
        ErrorCase{"set colour Door red", "1:5: unknown thing to set \"colour\""},
        ErrorCase{"set setting Music", "1:18: expected: set setting KEY VALUE"},
        ErrorCase{"set setting Music on", "1:19: expected a number, found \"on\""},
        ErrorCase{"set setting Music 0.5", "1:19: expected a whole number, found \"0.5\""},
        ErrorCase{"set state knifeBool", "1:20: expected: set state FIELD VALUE"},
        ErrorCase{"end", "1:1: end without repeat"},
        ErrorCase{"repeat 2\n  frames 1", "1:1: repeat without end"},
        ErrorCase{"repeat 2\nend now", "2:5: end takes nothing after it"},
        ErrorCase{"repeat x\nend", "1:8: expected a number, found \"x\""},
        ErrorCase{"launch\n\n# fine\n  click", "4:8: expected: click [at] OBJECT | click X Y"},
        ErrorCase{"wait for Popup",
                  "1:15: expected: wait for OBJECT shown [within S] | wait for "
                  "OBJECT hidden [within S] | wait for scene NAME [within S]"},
        ErrorCase{"press at 3", "1:7: expected a number, found \"at\""},
        ErrorCase{"wait for Popup shiny", "1:16: expected shown or hidden, found \"shiny\""},
        ErrorCase{"wait for Popup shown within",
                  "1:22: expected: wait for OBJECT shown [within "
                  "S] | wait for OBJECT hidden [within S] | wait "
                  "for scene NAME [within S]"},
        ErrorCase{"wait for Popup shown within -1", "1:29: expected seconds >= 0"},
        ErrorCase{"wait for Popup shown within soon", "1:29: expected a number, found \"soon\""}));

TEST(ScriptParser, KeepsLinesColumnsAndSource) {
  const auto commands = ScriptParser::parse("# intro\r\n\r\n  drag  Tray \"Spot A\" in 3  # go\n");
  ASSERT_EQ(commands.size(), 1u);
  const Command& c = commands[0];
  EXPECT_EQ(c.line, 3);
  EXPECT_EQ(c.column, 3);
  // The source keeps the double blank between its words but loses the indentation, the comment and
  // the blanks before it.
  EXPECT_EQ(c.source, "drag  Tray \"Spot A\" in 3");
  // The command's own name and the `in 3` part are not among the words; the 3 ends up in `count`.
  ASSERT_EQ(c.words.size(), 2u);
  EXPECT_EQ(c.words[0], (Command::Word{"Tray", 9}));
  // A quoted word is stored without its quotes, but its column is that of the opening quote:
  // `Tray` fills 9 to 12, a blank follows, and the quote is at 14.
  EXPECT_EQ(c.words[1], (Command::Word{"Spot A", 14}));
  EXPECT_EQ(c.count, 3);
}

TEST(ScriptParser, NestsRepeats) {
  const auto commands = ScriptParser::parse(
      "repeat 2\n"
      "  frames 1\n"
      "  repeat 3\n"
      "    click A\n"
      "  end\n"
      "end\n"
      "release\n");
  // Only the outer `repeat` and `release` are at the top level. What stands between a `repeat` and
  // its `end` goes into the `body` of that command.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].describe(), "repeat 2 { frames 1; repeat 3 { click A } }");
  EXPECT_EQ(commands[0].body[1].body[0].line, 4);
  EXPECT_EQ(commands[1].describe(), "release");
}

// A script with nothing to do is not an error; it gives an empty list. The second text also has a
// line of blanks only and a comment behind a tab.
TEST(ScriptParser, EmptyAndCommentOnlyScriptsHaveNoCommands) {
  EXPECT_TRUE(ScriptParser::parse("").empty());
  EXPECT_TRUE(ScriptParser::parse("# nothing\n   \n\t# still nothing\n").empty());
}

// The folder does not exist, so the file cannot be opened, whatever rights the test runs with.
TEST(ScriptParser, UnreadableFileIsAnError) {
  try {
    ScriptParser::parseFile("/no/such/folder/script.drive");
    FAIL();
  } catch (const ScriptError& e) {
    // The fault has no place in a text, so the line is 0 and the message names the path without
    // the LINE:COLUMN prefix that errors in a script's text carry.
    EXPECT_EQ(e.line(), 0);
    EXPECT_STREQ(e.what(), "cannot read script /no/such/folder/script.drive");
  }
}

}  // namespace
