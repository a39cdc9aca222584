/*
 * Runs a driver script against the game and turns the outcome into an exit status. Commands become
 * queued pointer and key events or direct calls on the world, and step() lets the game run a frame
 * to take them in. Failures inside a command travel up to run() as exceptions. The commands share
 * the pointer's position, the command to blame when a limit is hit, the mark set before the last
 * action, and a flag that the game has ended, after which no frame runs.
 */
#include "app/Driver.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>

#include "app/AdClearance.h"
#include "app/Expectations.h"
#include "app/Host.h"
#include "app/ScreenshotCheck.h"
#include "app/ScriptError.h"
#include "app/ScriptParser.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace surgery {

namespace {

using Op = Command::Op;
using Kind = engine::PointerEvent::Kind;

// Copies, not pointers: the commands are gone once the exception has left the run.
struct Failure {
  // Zero, with an empty source, when there is no command to blame.
  int line;
  std::string source;
  std::string message;
  // A check that does not hold. Limits, signals and output errors pass their own status.
  int status = kFailed;
};

// The steady clock does not jump when the system time is set, so a timeout measured with it holds.
// Only differences between two calls mean anything.
double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// "Root/Child/Object", as a script names it.
std::string pathOf(const engine::Object& o) {
  return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

// An object counts as within itself, and a null inner is within nothing.
bool within(const engine::Object* inner, const engine::Object& outer) {
  for (; inner; inner = inner->parent())
    if (inner == &outer) return true;
  return false;
}

std::string signalName(int sig) {
  switch (sig) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "signal " + std::to_string(sig);
  }
}

}  // namespace

Driver::Driver(Host& host, std::filesystem::path script, std::filesystem::path screenshotDir,
               DriverLimits limits)
    : host_(host),
      script_(std::move(script)),
      screenshotDir_(std::move(screenshotDir)),
      limits_(std::move(limits)) {}

// Failed checks, script errors and exceeded limits are reported on err and returned as a status;
// only the closing lines of a pass go to out. Exceptions other than the two caught below leave
// this method.
int Driver::run(std::ostream& out, std::ostream& err) {
  const std::string name = script_.string();
  // Taken before parsing, so the time spent reading the script counts towards the timeout.
  startedAt_ = now();
  try {
    // The whole script is parsed before the first command runs, so an error the parser throws
    // stops the run before the game is touched.
    const auto commands = ScriptParser::parseFile(script_);
    // Leading `set` lines prepare the game before anything opens (a player's earlier
    // progress); then the first command that is not `launch` or `scene` implies a launch.
    size_t first = 0;
    while (first < commands.size() &&
           (commands[first].op == Op::SetSetting || commands[first].op == Op::SetState))
      execute(commands[first++]);
    // A script that is empty or holds only leading set lines does not load first either, so the
    // game is still launched once.
    const bool loadsFirst = first < commands.size() &&
                            (commands[first].op == Op::Launch || commands[first].op == Op::Scene);
    if (!loadsFirst) {
      // The same as a `launch` line: the scene opens and its first frame runs.
      host_.launch();
      step();
    }
    // The remaining commands are copied into a temporary that is gone after this statement.
    // current_ points into it, so no step() or checkLimits() may run later in this method.
    execute({commands.begin() + static_cast<std::ptrdiff_t>(first), commands.end()});
    // A screenshot that could not be written fails the line that took it.
    for (const auto& [file, why] : host_.screenshotsWritten()) {
      const auto at = shotLines_.find(file);
      throw Failure{at == shotLines_.end() ? 0 : at->second.first,
                    at == shotLines_.end() ? std::string() : at->second.second,
                    "cannot write screenshot: " + why, kOutputError};
    }
    // Comes after the check for write errors, and lists every difference found rather than
    // stopping at the first.
    if (const auto differences = screenshotDifferences(); !differences.empty()) {
      for (const auto& d : differences) err << name << ":" << d << '\n';
      return kFailed;
    }
  } catch (const ScriptError& e) {
    err << name << (e.line() > 0 ? ":" : ": ") << e.what() << '\n';
    return kScriptError;
  } catch (const Failure& f) {
    err << name << ":" << f.line << (f.source.empty() ? "" : ": " + f.source) << ": " << f.message
        << '\n';
    return f.status;
  }
  out << name << ": passed (" << expectations_ << " expectation" << (expectations_ == 1 ? "" : "s")
      << " held)\n";
  // A height of 0 means no text was measured.
  if (limits_.minTextHeight > 0 && smallestText_.height > 0)
    out << name << ": smallest letter " << smallestText_.height << " px, " << smallestText_.where
        << '\n';
  out << std::flush;
  // Nobody learns of the pass when it cannot be written (a closed pipe, a full disk).
  if (!out) {
    err << name << ": passed, but the closing line could not be written (" << std::strerror(errno)
        << ")\n";
    return kOutputError;
  }
  return kPassed;
}

// Used for the script itself and for the body of a repeat. A failure leaves by exception, so the
// commands after it do not run.
void Driver::execute(const std::vector<Command>& commands) {
  for (const auto& c : commands) execute(c);
}

// Runs before each frame, at the start of each command and at each turn of a repeat, and each call
// adds one to framesRun_. So frames 10 counts 11: one for the command and ten for its steps.
void Driver::checkLimits() {
  const int line = current_ ? current_->line : 0;
  const std::string source = current_ ? current_->source : std::string();
  if (const int sig = limits_.stopSignal ? limits_.stopSignal() : 0)
    throw Failure{line, source, "cut short by " + signalName(sig) + "; the script did not finish",
                  kSignalBase + sig};
  if (++framesRun_ > limits_.maxFrames)
    throw Failure{line, source,
                  "the script runs more than " + std::to_string(limits_.maxFrames) +
                      " frames (the frame limit; --max-frames N raises it)",
                  kScriptError};
  // A timeout of 0 or less means none.
  if (limits_.timeout > 0 && now() - startedAt_ > limits_.timeout) {
    // A stream prints 2.5 as 2.5, where std::to_string would give 2.500000.
    std::ostringstream seconds;
    seconds << limits_.timeout;
    throw Failure{line, source, "the script took longer than " + seconds.str() + " s (--timeout)",
                  kTimedOut};
  }
}

// Does nothing once the game has ended, so callers may step without asking first. The limits come
// before the frame, so a frame beyond them is not run, and the ad check comes after it, on what
// that frame left on show.
void Driver::step() {
  if (ended_) return;
  checkLimits();
  if (!host_.frame()) ended_ = true;
  if (limits_.checkAdClearance && !ended_)
    if (auto covered = AdClearance::check(host_.world()))
      throw Failure{current_ ? current_->line : 0, current_ ? current_->source : std::string(),
                    "an ad covers what the player needs: " + *covered};
}

void Driver::frames(int n) {
  for (int i = 0; i < n && !ended_; ++i) step();
}

// Reads pointer_, which must be set beforehand, and converts it from canvas to screen coordinates.
// The event only waits in the queue until the next step().
void Driver::send(Kind kind) {
  host_.world().pointerEvents().push_back({kind, host_.canvasToScreen(pointer_)});
}

// Sends one move and runs one frame per step: from (0, 0) to (100, 0) in 4 steps the pointer
// visits 25, 50, 75 and 100. The last step takes the target itself, so rounding cannot leave it
// slightly off. With 0 steps nothing moves.
void Driver::moveTo(engine::Vec2 target, int steps) {
  const engine::Vec2 from = pointer_;
  for (int i = 1; i <= steps && !ended_; ++i) {
    pointer_ = i == steps
                   ? target
                   : from + (target - from) * (static_cast<float>(i) / static_cast<float>(steps));
    send(Kind::Move);
    step();
  }
}

// A missing object is a script error that points at the word's column, not a failed check, so the
// run ends with a different status.
engine::Vec2 Driver::centre(const Command& c, size_t word) {
  const auto& w = c.words[word];
  engine::World& world = host_.world();
  engine::Object* o = world.tryFind(w.text);
  if (!o)
    throw ScriptError(c.line, w.column,
                      "no active object named \"" + w.text + "\"" +
                          (world.findAny(w.text) ? " (it is inactive)" : ""));
  return Expectations::centreOf(*o);
}

engine::Vec2 Driver::pressPoint(const Command& c) {
  // Throws when the object is not found, which is why the second lookup below can be dereferenced
  // without a test.
  const engine::Vec2 at = centre(c, 0);
  engine::World& world = host_.world();
  auto* input = world.system<engine::UiInput>();
  if (c.onTop || !input) return at;
  // The press goes to the topmost object that takes presses there: the object itself, a part
  // of it, or the object it is a part of. Anything else would take the press instead.
  const engine::Object& object = *world.tryFind(c.words[0].text);
  // For a button Ok with a child Label, pressing Ok may hit Label, and pressing Label may hit Ok;
  // both pass.
  const engine::Object* hit = input->raycast(world, at);
  if (!hit || within(hit, object) || within(&object, *hit)) return at;
  throw Failure{c.line, c.source, "covered by \"" + pathOf(*hit) + "\""};
}

// Rewrites the wait as the matching expectation and checks it once a frame until it holds or the
// time is up. The first check comes before any frame, so a condition that already holds costs
// none, and a limit of 0 checks exactly once. However many checks it takes, it counts as one
// expectation.
void Driver::waitFor(const Command& c) {
  Command expectation = c;
  expectation.op = c.op == Op::WaitShown    ? Op::ExpectShown
                   : c.op == Op::WaitHidden ? Op::ExpectHidden
                                            : Op::ExpectScene;
  engine::World& world = host_.world();
  const double start = world.time().wallTime;  // runs on while the game is held
  const double limit = c.numbers[0];
  ++expectations_;
  for (bool waited = false;; waited = true) {
    const auto failure = Expectations::check(expectation, world, lastAction_);
    if (!failure) {
      // A scene loads at the end of a frame; its start-ups run in the next, as after `scene`.
      if (waited && c.op == Op::WaitScene) step();
      return;
    }
    // Looked at only after the check, so a condition that came true in the game's last frame still
    // passes.
    if (ended_) throw Failure{c.line, c.source, "the game had already ended"};
    // As `wait`: headless, round(limit * 60) frames at most.
    if (world.time().wallTime - start >= limit - 0.5 / 60.0) {
      std::ostringstream seconds;
      seconds << limit;
      throw Failure{c.line, c.source, *failure + " (waited " + seconds.str() + " s)"};
    }
    step();
  }
}

std::vector<std::string> Driver::screenshotDifferences() const {
  std::vector<std::string> found;
  if (references_.empty()) return found;
  const ScreenshotCheck check(references_, tolerance_);
  // In the order of the script's lines.
  std::map<int, std::string> byLine;
  // The map sorts by line number, whatever order the files come in. Each message starts with its
  // line number because run() puts only the script's name and a colon before it.
  for (const auto& [file, where] : shotLines_)
    if (const auto difference = check.check(file))
      byLine[where.first] += std::to_string(where.first) + ": " + where.second + ": " + *difference;
  for (auto& [line, message] : byLine) found.push_back(std::move(message));
  return found;
}

void Driver::loadScene(const Command& c) {
  engine::World& world = host_.world();
  const std::string& name = c.words[0].text;
  // An unknown name: the world's one warning line, and the current scene stays.
  if (world.scenePath(name).empty()) {
    world.loadScene(name);
    return;
  }
  // Loaded at once and followed by a frame, so the next command finds the scene already started.
  world.loadSceneNow(name);
  step();
}

// Looks at every item the focus could move to, not only the one it rests on. Items whose object is
// gone are skipped.
void Driver::checkFocus(const Command& c) {
  engine::World& world = host_.world();
  const auto* focus = world.system<engine::FocusNavigator>();
  if (!focus || ended_) return;
  for (const engine::FocusItem& item : focus->items(world))
    if (const engine::Object* o = item.object.get())
      if (auto why = Expectations::unusable(world, *o, item.pressed))
        throw Failure{c.line, c.source, "the focus could rest on \"" + o->name() + "\", " + *why};
}

void Driver::checkTextHeight(const Command& c) {
  engine::World& world = host_.world();
  auto* renderer = world.system<engine::Renderer>();
  if (!renderer || ended_) return;
  world.forEachObject([&](engine::Object& o) {
    const auto* text = o.get<engine::Text>();
    if (!text || !text->isActiveAndEnabled() || text->text.empty() || text->color.a <= 0) return;
    const engine::Vec2 at = Expectations::centreOf(o);
    // A text is judged by its centre alone: one centred at x = 350 is measured even if part of it
    // reaches past the edge.
    if (std::fabs(at.x) >= 360 || std::fabs(at.y) >= 640) return;  // off the canvas
    const int h = renderer->smallestLetter(*text);
    // Skipping these also keeps 0 free to mean "none measured yet" in smallestText_.
    if (h <= 0) return;
    const std::string where =
        "\"" + o.name() + "\" in " + world.sceneName() + " (\"" + text->text.substr(0, 40) + "\")";
    if (smallestText_.height == 0 || h < smallestText_.height) smallestText_ = {h, where};
    if (h < limits_.minTextHeight)
      throw Failure{c.line, c.source,
                    "a text's letters are " + std::to_string(h) + " px tall, under " +
                        std::to_string(limits_.minTextHeight) + " px: " + where};
  });
}

// Notes how much the log and the trace hold, so that a later check can tell what was written
// since. It has to run before the action itself.
void Driver::markAction(const Command& c) {
  engine::World& world = host_.world();
  lastAction_ = {world.log().written(), world.trace().written(), c.line, c.source};
}

// The extra checks follow commands that act. A repeat is not one of them, but its body comes
// through here command by command, so each action inside it is checked.
void Driver::execute(const Command& c) {
  bool acts = false;
  execute(c, acts);
  if (acts && limits_.checkFocus) checkFocus(c);
  if (acts && limits_.minTextHeight > 0) checkTextHeight(c);
}

void Driver::execute(const Command& c, bool& acts) {
  if (ended_) throw Failure{c.line, c.source, "the game had already ended"};
  // Set before the limits are checked, so that a limit hit here is blamed on this command.
  current_ = &c;
  // A command that runs no frame counts as one, so that repeats of expectations end too.
  checkLimits();
  engine::World& world = host_.world();
  // Takes two neighbouring numbers, x at i and y at i + 1.
  auto point = [&](size_t i) {
    return engine::Vec2{static_cast<float>(c.numbers[i]), static_cast<float>(c.numbers[i + 1])};
  };
  // Leaves the pointer down. A press or a drag stays held until a release command, while a click
  // releases it straight away.
  auto press = [&](engine::Vec2 at) {
    pointer_ = at;
    send(Kind::Down);
    step();
  };
  auto release = [&] {
    send(Kind::Up);
    step();
  };

  // Marks the action before the second switch carries it out. Waits, frames and expectations leave
  // the mark alone, so after a click and a wait, what counts as new is still measured from the
  // click.
  switch (c.op) {
    case Op::Launch:
    case Op::Scene:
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
    case Op::Key:
    case Op::Pad:
    case Op::PadStick:
    case Op::Background:
    case Op::Foreground:
    case Op::Unfocus:
    case Op::Focus:
      markAction(c);
      acts = true;
      break;
    default:
      break;
  }

  switch (c.op) {
    case Op::Launch:
      host_.launch();
      step();
      break;
    case Op::Scene:
      loadScene(c);
      break;
    case Op::Wait: {
      // Frames until that much real time has passed; headless, round(seconds * 60) frames.
      // The wall clock: it runs on while the game is held (away, under a full-screen ad).
      const double start = world.time().wallTime;
      // Half a frame is taken off so that rounding in the summed clock cannot add a frame. For 1 s
      // the bound is about 0.992: 59 frames of 1/60 s reach 0.983 and go on, 60 reach 1.0 and
      // stop.
      const double until = c.numbers[0] - 0.5 / 60.0;
      while (!ended_ && world.time().wallTime - start < until) step();
      break;
    }
    case Op::Frames:
      frames(c.count);
      break;
    case Op::WaitShown:
    case Op::WaitHidden:
    case Op::WaitScene:
      waitFor(c);
      break;
    case Op::PressObject:
      press(pressPoint(c));
      break;
    case Op::PressPoint:
      press(point(0));
      break;
    case Op::MoveObject:
      moveTo(centre(c, 0), c.count);
      break;
    case Op::MovePoint:
      moveTo(point(0), c.count);
      break;
    case Op::MoveBy:
      // The numbers are an offset here: from (10, 20), move by 5 -5 ends at (15, 15).
      moveTo(pointer_ + point(0), c.count);
      break;
    case Op::Release:
      release();
      break;
    case Op::ClickObject:
      press(pressPoint(c));
      release();
      break;
    case Op::ClickPoint:
      press(point(0));
      release();
      break;
    case Op::DragToObject: {
      // Both are looked up before the press, so a missing target presses nothing.
      const engine::Vec2 from = pressPoint(c);
      const engine::Vec2 to = centre(c, 1);
      press(from);
      moveTo(to, c.count);
      break;
    }
    case Op::DragToPoint:
      press(pressPoint(c));
      moveTo(point(0), c.count);
      break;
    case Op::Repeat:
      for (int i = 0; i < c.count; ++i) {
        checkLimits();  // an empty body still ends
        execute(c.body);
        // The body left current_ at its own last command; the next limit check should blame the
        // repeat.
        current_ = &c;
      }
      break;
    case Op::Key:
      world.keyEvents().push_back(c.words[0].text);
      step();
      break;
    case Op::Pad:
      world.keyEvents().emplace_back(Command::padButton(c.words[0].text));
      step();
      break;
    case Op::PadStick:
      // The stick stays where it is put, as a thumb holds it, until the next `pad stick`.
      if (auto* focus = world.system<engine::FocusNavigator>()) focus->setStick(point(0));
      step();
      break;
    case Op::Background:
      // No frame is run here, nor on the way back; the commands that follow let time pass.
      world.setApplicationPaused(true);
      break;
    case Op::Foreground:
      world.setApplicationPaused(false);
      break;
    case Op::Unfocus:
      world.setApplicationFocused(false);
      step();
      break;
    case Op::Focus:
      world.setApplicationFocused(true);
      step();
      break;
    case Op::Reset:
      // What a first start on a new machine finds; `launch` follows.
      world.settings().clear();
      Expectations::resetState();
      break;
    case Op::Screenshot: {
      std::filesystem::path file = c.words[0].text;
      // With no screenshot folder given, shot.png in tests/a.txt is written to tests/shot.png.
      if (file.is_relative())
        file = (screenshotDir_.empty() ? script_.parent_path() : screenshotDir_) / file;
      std::error_code ec;
      if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
      std::string error;
      if (!host_.screenshotSoon(file, error))
        throw Failure{c.line, c.source, "cannot write screenshot: " + error, kOutputError};
      // The key must be the same path the host was given, since run() looks failed files up by it.
      // A later shot to the same file replaces the line noted here.
      shotLines_[file] = {c.line, c.source};
      break;
    }
    case Op::SetSetting:
      // The cast drops a fraction: 2.7 is stored as 2.
      world.settings().setInt(c.words[0].text, static_cast<int>(c.numbers[0]));
      break;
    case Op::SetState:
      Expectations::setState(c);
      break;
    // Every operation without a case above is checked as an expectation, so a new one that acts
    // needs its own case, and an entry in the first switch if it should be marked.
    default: {
      ++expectations_;
      if (auto failure = Expectations::check(c, world, lastAction_))
        throw Failure{c.line, c.source, *failure};
      break;
    }
  }
}

}  // namespace surgery
