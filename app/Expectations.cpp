/*
 * Answers a script's `expect` commands by reading the running game, and words each mismatch as
 * "expected ..., found ...". check() picks a case by the command's operation, and longer cases go
 * to helpers that return the same optional message, empty when the expectation holds. stateValue()
 * gives checkState() and setState() one shared reading of a field and its value, so what a script
 * sets it can also expect. Expectations on new log lines and events start at an ActionMark, whose
 * counters firstSince() turns into an index. centreOf() and unusable() tell where an object is and
 * whether a press would reach it.
 */
#include "app/Expectations.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <variant>

#include "app/ScriptError.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Numbers.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiInput.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/state/StateFields.h"

namespace surgery {

namespace {

using Op = Command::Op;

std::string inQuotes(const std::string& s) {
  return "\"" + s + "\"";
}

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Gives nothing unless the whole text is one finite number: "12px" stops before the end and is
// refused. The caller decides what that means, a ScriptError for a state field or a plain mismatch
// for a trace value.
std::optional<double> parseNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  const char* first = s.data() + (s[0] == '+' ? 1 : 0);
  const char* last = s.data() + s.size();
  double v = 0;
  auto [ptr, ec] = engine::numberFromChars(first, last, v);
  // "nan" and "inf" are no value of a field (an expectation refuses them too).
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string fail(const std::string& expected, const std::string& found) {
  return "expected " + expected + ", found " + found;
}

// To be called once tryFind() has failed for the name. findAny() also sees inactive objects, so a
// hit here means the object exists but is switched off.
std::string missing(const engine::World& world, const std::string& name) {
  return world.findAny(name) ? "it inactive" : "no object named " + inQuotes(name);
}

// A trace value against the text of a script: strings as written, numbers by value.
bool matches(const nlohmann::ordered_json& value, const std::string& text) {
  if (value.is_string()) return value.get<std::string>() == text;
  if (value.is_boolean()) return text == (value.get<bool>() ? "true" : "false");
  if (value.is_number()) {
    // Text that is no number, such as "abc", is a mismatch here and not an error. Comparing by
    // value lets "2" match 2.0.
    auto expected = parseNumber(text);
    return expected && std::fabs(value.get<double>() - *expected) <= 1e-6;
  }
  return value.dump() == text;
}

std::string text(const nlohmann::ordered_json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// Shown: the object is active and its image or sprite renderer is enabled.
std::optional<std::string> checkShown(const Command& c, engine::World& world, bool wantShown) {
  const std::string& name = c.words[0].text;
  engine::Object* o = world.tryFind(name);
  const std::string what = wantShown ? "shown" : "hidden";
  if (!o) {
    if (!wantShown && world.findAny(name)) return std::nullopt;  // An inactive object is unseen.
    // A name that no object has fails both forms, so a misspelt name cannot pass as hidden.
    return fail(inQuotes(name) + " " + what,
                wantShown ? missing(world, name) : "no object named " + inQuotes(name));
  }
  // `drawn` tells an object with nothing to draw, which fails both forms, from one whose renderers
  // are off. With an Image and a SpriteRenderer on one object, either being enabled makes it
  // shown, and hidden needs both off.
  bool shown = false;
  bool drawn = false;
  if (auto* image = o->get<engine::Image>()) {
    drawn = true;
    shown = shown || image->enabled();
  }
  if (auto* sprite = o->get<engine::SpriteRenderer>()) {
    drawn = true;
    shown = shown || sprite->enabled();
  }
  if (!drawn) return fail(inQuotes(name) + " " + what, "no Image or SpriteRenderer on it");
  if (shown == wantShown) return std::nullopt;
  return fail(inQuotes(name) + " " + what, wantShown ? "it hidden" : "it shown");
}

// The field named by the command's first word, and its second word as a value of the field's
// kind; ScriptError for an unknown field or a value of another kind.
struct StateValue {
  const StateField* field;
  std::variant<float, int, bool> value;
};

// The value takes the alternative that matches the field's pointer: a bool for bool*, an int for
// int*, a float for float*. checkState() and setState() rely on this when they call std::get
// without asking first.
StateValue stateValue(const Command& c) {
  const std::string& name = c.words[0].text;
  const std::string& want = c.words[1].text;
  for (const auto& f : game::stateFields()) {
    if (f.name != name) continue;
    if (std::holds_alternative<bool*>(f.value)) {
      if (want != "true" && want != "false")
        throw ScriptError(c.line, c.words[1].column, name + " is a bool: expected true or false");
      return {&f, want == "true"};
    }
    auto v = parseNumber(want);
    if (std::holds_alternative<int*>(f.value)) {
      // The range is tested before the cast, which is undefined for a double that does not fit an
      // int. "3" and "3.0" both give 3, while "3.5" is refused.
      if (!v || *v != std::floor(*v) || std::fabs(*v) > 2147483647.0)
        throw ScriptError(c.line, c.words[1].column, name + " is an int: expected a whole number");
      return {&f, static_cast<int>(*v)};
    }
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max())
      throw ScriptError(c.line, c.words[1].column, name + " is a float: expected a number");
    return {&f, static_cast<float>(*v)};
  }
  throw ScriptError(c.line, c.words[0].column, "no state field named " + inQuotes(name));
}

std::optional<std::string> checkState(const Command& c) {
  const StateValue s = stateValue(c);
  const std::string label = c.words[0].text + " = " + c.words[1].text;
  if (auto* b = std::get_if<bool*>(&s.field->value)) {
    if (**b == std::get<bool>(s.value)) return std::nullopt;
    return fail(label, **b ? "true" : "false");
  }
  if (auto* i = std::get_if<int*>(&s.field->value)) {
    if (**i == std::get<int>(s.value)) return std::nullopt;
    return fail(label, std::to_string(**i));
  }
  const float have = *std::get<float*>(s.field->value);
  // Floats get a margin because a value such as 0.1 has no exact float: 0.1005 passes for 0.1,
  // 0.102 does not.
  if (std::fabs(have - std::get<float>(s.value)) <= 0.001) return std::nullopt;
  return fail(label, num(have));
}

// The index of the first kept entry written after `before` of `written` in all.
size_t firstSince(size_t kept, std::uint64_t written, std::uint64_t before) {
  // A mark above the total cannot belong to the current count, so all kept entries count as new.
  // Without this test the unsigned difference below would wrap.
  if (before > written) return 0;
  // With 100 entries kept of 250 written and a mark at 240, 10 are new and the index is 90. With a
  // mark at 50, 200 are new but 100 are left, so the cap gives index 0.
  return kept - static_cast<size_t>(std::min<std::uint64_t>(written - before, kept));
}

std::string sinceText(const ActionMark& mark) {
  return mark.line == 0 ? "since the start"
                        : "since line " + std::to_string(mark.line) + " (" + mark.source + ")";
}

std::optional<std::string> checkLogSince(const std::string& line, engine::World& world,
                                         const ActionMark& since) {
  const auto& lines = world.log().lines();
  const auto from = lines.begin() + static_cast<std::ptrdiff_t>(firstSince(
                                        lines.size(), world.log().written(), since.logLines));
  if (std::find(from, lines.end(), line) != lines.end()) return std::nullopt;
  // The look at the whole log serves the message: a line that came too early is told apart from
  // one that is not there.
  return fail("log line " + inQuotes(line) + " " + sinceText(since),
              world.log().contains(line) ? "it only before that" : "no such line");
}

// An event among the trace records from index `from`; `where` says which, in the message.
std::optional<std::string> checkEvent(const Command& c, engine::World& world, size_t from,
                                      const std::string& where) {
  const std::string& name = c.words[0].text;
  const std::string& param = c.words[1].text;
  const std::string& value = c.words[2].text;
  const auto& records = world.trace().records();
  std::string seen;
  int count = 0;
  for (size_t i = from; i < records.size(); ++i) {
    const auto& r = records[i];
    if (!r.contains("kind") || r["kind"] != "event") continue;
    // A missing key reads as an empty string, so a script's "" matches an event that has no
    // parameter or value.
    const auto get = [&](const char* key) {
      return r.contains(key) ? r[key] : nlohmann::ordered_json("");
    };
    if (matches(get("name"), name) && matches(get("param"), param) && matches(get("value"), value))
      return std::nullopt;
    // Quotes the first five events that did not match; counting goes on, so a sixth adds "..." to
    // the message.
    if (++count <= 5)
      seen += std::string(count > 1 ? ", " : "") + inQuotes(text(get("name"))) + " " +
              inQuotes(text(get("param"))) + " " + inQuotes(text(get("value")));
  }
  const std::string expected = "event " + inQuotes(name) + " " + inQuotes(param) + " " +
                               inQuotes(value) + (where.empty() ? "" : " " + where);
  return fail(expected, count == 0 ? "no events" : seen + (count > 5 ? ", ..." : ""));
}

}  // namespace

void Expectations::setState(const Command& c) {
  const StateValue s = stateValue(c);
  // stateValue() has thrown by now if the value is unfit, so a refused command leaves the field as
  // it was. Stripping the pointer from the visited type names the alternative to read: an int*
  // field takes the int.
  std::visit(
      [&](auto* field) { *field = std::get<std::remove_pointer_t<decltype(field)>>(s.value); },
      s.field->value);
}

// Each start value must hold the type its field's pointer points to, or std::get throws
// std::bad_variant_access.
void Expectations::resetState() {
  for (const auto& f : game::stateFields())
    std::visit(
        [&](auto* field) { *field = std::get<std::remove_pointer_t<decltype(field)>>(f.start); },
        f.value);
}

engine::Vec2 Expectations::centreOf(const engine::Object& object) {
  if (auto* rect = object.get<engine::RectTransform>()) return rect->canvasCentre();
  const engine::Vec3 p = object.position();
  return {p.x, p.y};
}

std::optional<std::string> Expectations::unusable(engine::World& world, const engine::Object& o,
                                                  bool pressed) {
  // The tests go from the object's own state outwards, and the first that fails gives the reason.
  // An object without an Image skips the two picture tests.
  if (!o.activeInHierarchy()) return "which is inactive";
  const auto* image = o.get<engine::Image>();
  if (image && !image->enabled()) return "which is hidden";
  if (image && image->alpha() <= 0) return "which is faded out";
  const engine::Vec2 at = centreOf(o);
  // The canvas origin is at its centre, so half a side is the limit. A centre exactly on the edge
  // counts as off.
  if (std::fabs(at.x) >= engine::UiInput::kCanvasWidth / 2 ||
      std::fabs(at.y) >= engine::UiInput::kCanvasHeight / 2)
    return "which lies off the canvas";
  auto* input = world.system<engine::UiInput>();
  // Without a UiInput system there is nothing to send a click through, so the object passes on the
  // tests above alone.
  if (!input || !pressed) return std::nullopt;
  const engine::Object* hit = input->raycast(world, at);
  // The click may land on a child, such as a label on a button. Climbing from the hit through its
  // parents lets that count as reaching the object.
  for (const engine::Object* up = hit; up; up = up->parent())
    if (up == &o) return std::nullopt;
  return "which a click at its centre does not reach (it reaches " +
         (hit ? inQuotes(hit->name()) : std::string("nothing")) + ")";
}

std::optional<std::string> Expectations::check(const Command& c, engine::World& world,
                                               const ActionMark& since) {
  // Guards against a command without words. Cases that need a second word or a number index it
  // unchecked, so the command must carry it.
  const std::string first = c.words.empty() ? std::string() : c.words[0].text;
  switch (c.op) {
    case Op::ExpectScene:
      if (world.sceneName() == first) return std::nullopt;
      return fail("scene " + inQuotes(first),
                  world.sceneName().empty() ? "no scene" : inQuotes(world.sceneName()));
    case Op::ExpectLog: {
      if (world.log().contains(first)) return std::nullopt;
      const auto& lines = world.log().lines();
      if (lines.empty()) return fail("log line " + inQuotes(first), "an empty log");
      return fail("log line " + inQuotes(first),
                  "no such line (last: " + inQuotes(lines.back()) + ")");
    }
    case Op::ExpectNewlog:
      return checkLogSince(first, world, since);
    case Op::ExpectNolog:
      if (!world.log().contains(first)) return std::nullopt;
      return fail("no log line " + inQuotes(first), "it in the log");
    case Op::ExpectActive:
      if (world.tryFind(first)) return std::nullopt;
      return fail("an active object " + inQuotes(first), missing(world, first));
    case Op::ExpectInactive:
      // A name that no object has passes here, unlike in `expect hidden`, which refuses it.
      if (!world.tryFind(first)) return std::nullopt;
      return fail("no active object " + inQuotes(first), "one");
    case Op::ExpectTag: {
      engine::Object* o = world.tryFind(first);
      const std::string& tag = c.words[1].text;
      if (!o) return fail(inQuotes(first) + " tagged " + inQuotes(tag), missing(world, first));
      if (o->tag() == tag) return std::nullopt;
      return fail(inQuotes(first) + " tagged " + inQuotes(tag), "tag " + inQuotes(o->tag()));
    }
    case Op::ExpectShown:
      return checkShown(c, world, true);
    case Op::ExpectHidden:
      return checkShown(c, world, false);
    case Op::ExpectText: {
      const std::string& want = c.words[1].text;
      const std::string expected = "text " + inQuotes(want) + " on " + inQuotes(first);
      engine::Object* o = world.tryFind(first);
      if (!o) return fail(expected, missing(world, first));
      auto* t = o->get<engine::Text>();
      if (!t) return fail(expected, "no Text on it");
      if (t->text == want) return std::nullopt;
      return fail(expected, inQuotes(t->text));
    }
    case Op::ExpectSetting: {
      const int want = static_cast<int>(c.numbers[0]);
      // A key that was never written reads as 0, so expecting 0 holds for it. When another value
      // is expected, the message marks such a key to tell it from a stored 0.
      const int have = world.settings().getInt(first, 0);
      if (have == want) return std::nullopt;
      return fail(
          "setting " + inQuotes(first) + " = " + std::to_string(want),
          std::to_string(have) + (world.settings().hasKey(first) ? "" : " (never written)"));
    }
    case Op::ExpectState:
      return checkState(c);
    case Op::ExpectPosition: {
      const engine::Vec2 want{static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])};
      const std::string expected =
          inQuotes(first) + " at (" + num(want.x) + ", " + num(want.y) + ")";
      engine::Object* o = world.tryFind(first);
      if (!o) return fail(expected, missing(world, first));
      engine::Vec2 have{o->localPosition().x, o->localPosition().y};
      // An object with a RectTransform is compared by its anchored position, others by their local
      // one. The margin is half a unit on each axis: 100.5 passes for 100, 100.6 does not.
      if (auto* rect = o->get<engine::RectTransform>()) have = rect->anchoredPosition();
      if (std::fabs(have.x - want.x) <= 0.5f && std::fabs(have.y - want.y) <= 0.5f)
        return std::nullopt;
      return fail(expected, "(" + num(have.x) + ", " + num(have.y) + ")");
    }
    case Op::ExpectAlpha: {
      const double want = c.numbers[0];
      const std::string expected = inQuotes(first) + " alpha " + num(want);
      engine::Object* o = world.tryFind(first);
      if (!o) return fail(expected, missing(world, first));
      // The first component found decides, in the order Image, SpriteRenderer, Text. An object
      // with both a picture and a Text is judged by the picture.
      std::optional<float> have;
      if (auto* image = o->get<engine::Image>())
        have = image->alpha();
      else if (auto* sprite = o->get<engine::SpriteRenderer>())
        have = sprite->color.a;
      else if (auto* t = o->get<engine::Text>())
        have = t->color.a;
      if (!have) return fail(expected, "no Image, SpriteRenderer or Text on it");
      if (std::fabs(*have - want) <= 0.01) return std::nullopt;
      return fail(expected, num(*have));
    }
    case Op::ExpectTimescale: {
      const float have = world.time().timeScale;
      if (std::fabs(have - c.numbers[0]) <= 0.001) return std::nullopt;
      return fail("time scale " + num(c.numbers[0]), num(have));
    }
    case Op::ExpectFocus: {
      const auto* focus = world.system<engine::FocusNavigator>();
      const engine::Object* have = focus ? focus->focused() : nullptr;
      engine::Object* o = world.tryFind(first);
      // `o` is tested first because a missing object and an absent focus are both null and would
      // otherwise compare equal.
      if (o && have == o) return std::nullopt;
      const std::string on = have ? "it on " + inQuotes(have->name()) : "no focus shown";
      return fail("the focus on " + inQuotes(first), o ? on : missing(world, first) + ", " + on);
    }
    case Op::ExpectEvent:
      return checkEvent(c, world, 0, "");
    case Op::ExpectNewevent: {
      const auto& trace = world.trace();
      return checkEvent(c, world,
                        firstSince(trace.records().size(), trace.written(), since.traceRecords),
                        sinceText(since));
    }
    default:
      // Operations without a case above count as holding. A new expectation therefore needs its
      // own case, or it would pass whatever the game does.
      return std::nullopt;
  }
}

}  // namespace surgery
