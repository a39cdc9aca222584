/*
 * Moves, turns, scales, shakes and punches objects over time. A table call goes through fromTable
 * to become a TweenDef, and table and definition calls meet in the second launch, which checks the
 * values and appends an Anim to anims_. tweens() walks that list, counts down the delay, calls
 * startAnim once and then stepAnim on each pass. A tween ends by having its dead flag set, and
 * tweens() erases it only after its loop, so callbacks may launch or stop tweens during a pass. A
 * property is taken over from an older tween when the newer one starts, not when it is launched.
 */
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <typeindex>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Frames add 1/60 s steps; an end that falls on a frame boundary must not slip a frame.
constexpr double kEpsilon = 1e-6;

using Property = TweenProperty;
using Kind = TweenMotion;

// The key that carries the whole value of an operation.
const char* mainKeyOf(TweenOperation op) {
  const Kind kind = tweenMotionOf(op);
  // The motion is tested before the property: a shake of the position carries "amount", not
  // "position".
  if (kind == Kind::Shake || kind == Kind::Punch) return "amount";
  switch (tweenPropertyOf(op)) {
    case Property::Position:
      return "position";
    case Property::Rotation:
      return "rotation";
    case Property::Scale:
      return "scale";
  }
  return "";
}

// Decides only the wording of a warning: "rotation" given to MoveTo is "not used", a misspelt
// "postion" is "unknown". A new key belongs here, in accepts and in the branches of fromTable; one
// that accepts lets through without a branch there is dropped silently.
constexpr std::array<const char*, 18> kAllKeys{
    "position", "x",        "y",         "z",     "rotation",
    "scale",    "amount",   "time",      "speed", "delay",
    "easetype", "looptype", "islocal",   "space", "ignoretimescale",
    "onstart",  "onupdate", "oncomplete"};

// Takes the operation's main key, the common keys, and two that hang on the motion: "speed" needs
// a path with a length, so To and From only, and "space" goes with shakes and punches.
bool accepts(TweenOperation op, std::string_view key) {
  static constexpr std::array<std::string_view, 12> kCommon{
      "x",        "y",        "z",
      "time",     "delay",    "easetype",
      "looptype", "islocal",  "ignoretimescale",
      "onstart",  "onupdate", "oncomplete"};
  if (key == mainKeyOf(op)) return true;
  if (std::find(kCommon.begin(), kCommon.end(), key) != kCommon.end()) return true;
  const Kind kind = tweenMotionOf(op);
  if (key == "speed") return kind == Kind::To || kind == Kind::From;
  if (key == "space") return kind == Kind::Shake || kind == Kind::Punch;
  return false;
}

const char* typeName(const TweenValue& v) {
  // The numbers are the positions of the alternatives in TweenValue, so reordering that variant
  // means reordering these cases.
  switch (v.index()) {
    case 0:
      return "a bool";
    case 1:
      return "an int";
    case 2:
      return "a float";
    case 3:
      return "a string";
    case 4:
      return "a vector";
    case 5:
      return "an easing curve";
    case 6:
      return "a loop type";
  }
  return "?";
}

// Returns a reference, so callers can assign through it; an index other than 0 or 1 gives z.
float& axis(Vec3& v, int i) {
  return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

float distance(Vec3 a, Vec3 b) {
  const Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
}

// Must choose the space the same way as write below, because tweens read a value here and later
// write values built from it.
Vec3 read(const Object& o, Property p, bool local) {
  switch (p) {
    case Property::Position:
      return local ? o.localPosition() : o.position();
    case Property::Rotation:
      return local ? o.transform().localEulerAngles : o.eulerAngles();
    case Property::Scale:
      return o.localScale();  // Scale is always the local scale.
  }
  return {};
}

// Writes all three axes at once. A tween of x alone therefore also writes the y and z it captured
// earlier, and overrides changes made to them while it runs.
void write(Object& o, Property p, bool local, Vec3 v) {
  switch (p) {
    case Property::Position:
      if (local) {
        o.setLocalPosition(v);
      } else {
        o.setPosition(v);
      }
      break;
    case Property::Rotation:
      if (local) {
        o.setLocalEulerAngles(v);
      } else {
        o.setEulerAngles(v);
      }
      break;
    case Property::Scale:
      o.setLocalScale(v);
      break;
  }
}

}  // namespace

struct TweenEngine::Anim {
  // Weak, so a tween does not keep its object alive; tweens() drops the tween once the object is
  // gone.
  std::weak_ptr<Object> object;
  // The object's address, used only for comparing in startAnim and stop, never dereferenced.
  const Object* key = nullptr;
  TweenOperation op = TweenOperation::MoveTo;
  Property property = Property::Position;
  Kind kind = Kind::To;

  // From the table.
  Vec3 value;  // Target (To), start (From) or amount (Shake, Punch).
  // Which axes were given. For a To or From the others hold their value, for a shake or punch they
  // get no offset.
  std::array<bool, 3> axes{false, false, false};
  float time = 1;
  // Units per second; 0 means none was given and `time` sets the duration.
  float speed = 0;
  float delay = 0;
  EaseType ease = EaseType::easeOutExpo;
  LoopType loop = LoopType::none;
  bool local = false;
  bool ignoreTimeScale = false;
  std::string onStart, onUpdate, onComplete;

  // Resolved when it starts (From: when it is made).
  Vec3 start, end;
  Vec3 pathEnd;  // The end the interpolation runs to: rotations turn the short way.
  Vec3 base;     // The value that shakes and punches play around.
  // Seconds for one run, worked out in startAnim from `time` or from distance and speed.
  double duration = 0;

  // Launch order, which lets startAnim tell older tweens from newer ones.
  std::uint64_t serial = 0;
  // The frame of the launch, in which no time passes for the tween.
  std::uint64_t startFrame = 0;
  // Seconds counted towards the delay; no longer advanced once the tween has started.
  double waited = 0;
  // Position within the current run in seconds, wrapped or mirrored by the loop type rather than
  // growing without end.
  double played = 0;
  // 1 while playing forwards, -1 on the way back of a ping-pong.
  int direction = 1;
  bool started = false;
  // Finished, stopped or taken over; the entry stays in anims_ until the end of a pass.
  bool dead = false;
  // One flag for all three callbacks, so a tween gives at most one line about a missing operation.
  bool warnedReceiver = false;
};

// Defined here because destroying the unique_ptrs in anims_ needs the complete Anim, which the
// header only declares.
TweenEngine::TweenEngine() = default;
TweenEngine::~TweenEngine() = default;

namespace {

// The field of a definition that carries the whole value of an operation.
std::optional<Vec3>& mainValueOf(TweenDef& def, TweenOperation op) {
  // Returns a reference into the definition, so fromTable fills the same field that launch reads.
  // The choice must match mainKeyOf.
  const Kind kind = tweenMotionOf(op);
  if (kind == Kind::Shake || kind == Kind::Punch) return def.amount;
  switch (tweenPropertyOf(op)) {
    case Property::Position:
      return def.position;
    case Property::Rotation:
      return def.rotation;
    case Property::Scale:
      break;
  }
  return def.scale;
}

// An argument table as a definition: the one place where tables become definitions. Each
// unknown key, key the operation does not use or value of the wrong type is one warning.
TweenDef fromTable(TweenOperation op, const TweenArgs& args,
                   const std::function<void(const std::string&)>& warn) {
  const char* opName = tweenOperationName(op);
  const std::string mainKey = mainKeyOf(op);
  TweenDef def;
  // Pairs are applied in order, so of two valid values for one key the later wins. A refused value
  // leaves the default or the earlier value in place.
  for (const TweenArg& arg : args) {
    const std::string& key = arg.key;
    const TweenValue& v = arg.value;
    if (!accepts(op, key)) {
      const bool known = std::find(kAllKeys.begin(), kAllKeys.end(), key) != kAllKeys.end();
      warn(known ? "\"" + key + "\" is not used by " + opName : "unknown key \"" + key + "\"");
      continue;
    }
    auto wrongType = [&](const char* wanted) {
      warn("\"" + key + "\" takes " + wanted + ", given " + typeName(v));
    };
    // Takes a float or an int, so 2 is read as 2.0; a bool is refused. The result tells the caller
    // whether `out` was set.
    auto number = [&](float& out) {
      if (auto* f = std::get_if<float>(&v)) {
        out = *f;
      } else if (auto* i = std::get_if<int>(&v)) {
        out = static_cast<float>(*i);
      } else {
        wrongType("a number");
        return false;
      }
      return true;
    };
    auto flag = [&](bool& out) {
      if (auto* b = std::get_if<bool>(&v)) {
        out = *b;
      } else {
        wrongType("a bool");
      }
    };
    auto text = [&](std::string& out) {
      if (auto* s = std::get_if<std::string>(&v)) {
        out = *s;
      } else {
        wrongType("an operation name");
      }
    };

    // An enumeration given as itself, by its index or by its name.
    auto enumeration = [&]<class E>(E& out, bool (*fromName)(std::string_view, E&), int count,
                                    const std::string& what) {
      // All three forms are reduced to an index first, so one range check covers them, including
      // an enumeration value cast from a number outside the range.
      int index = -1;
      if (auto* e = std::get_if<E>(&v)) {
        index = static_cast<int>(*e);
      } else if (auto* i = std::get_if<int>(&v)) {
        index = *i;
      } else if (auto* name = std::get_if<std::string>(&v)) {
        E named{};
        if (!fromName(*name, named)) {
          warn("no " + what + " named \"" + *name + "\"");
          return;
        }
        index = static_cast<int>(named);
      } else {
        wrongType(("a " + what).c_str());
        return;
      }
      if (index >= 0 && index < count) {
        out = static_cast<E>(index);
      } else {
        warn(what + " " + std::to_string(index) + " does not exist");
      }
    };

    if (key == mainKey) {
      // Order matters between the whole value and single axes: "x" 5 and then "position" (1, 2, 3)
      // gives (1, 2, 3), the other way round gives (5, 2, 3).
      if (auto* vec = std::get_if<Vec3>(&v)) {
        mainValueOf(def, op) = *vec;
        // The whole value given after single axes replaces them.
        def.x = def.y = def.z = std::nullopt;
      } else {
        wrongType("a vector");
      }
    } else if (key == "x" || key == "y" || key == "z") {
      // Goes through a local so that a value of the wrong type leaves the axis unset, rather than
      // set to 0.
      float value = 0;
      if (number(value)) (key == "x" ? def.x : key == "y" ? def.y : def.z) = value;
    } else if (key == "time") {
      // Clamped here already, so that launch does not warn about the same value again.
      if (number(def.time) && def.time < 0) {
        warn("\"time\" below 0 counts as 0");
        def.time = 0;
      }
    } else if (key == "speed") {
      float speed = 0;
      if (number(speed)) {
        if (speed > 0) {
          def.speed = speed;
        } else {
          warn("\"speed\" must be above 0");
        }
      }
    } else if (key == "delay") {
      number(def.delay);
    } else if (key == "easetype") {
      enumeration(def.easeType, easeFromName, kEaseTypeCount, "easing curve");
    } else if (key == "looptype") {
      enumeration(def.loopType, loopFromName, 3, "loop type");
    } else if (key == "islocal") {
      flag(def.isLocal);
    } else if (key == "space") {
      // Sets the same field as "islocal"; if a table has both, the later one counts.
      if (auto* s = std::get_if<std::string>(&v)) {
        if (*s == TweenEngine::kSpaceSelf || *s == "local") {
          def.isLocal = true;
        } else if (*s == TweenEngine::kSpaceWorld) {
          def.isLocal = false;
        } else {
          warn("no space named \"" + *s + "\" (\"self\" or \"world\")");
        }
      } else {
        wrongType("\"self\" or \"world\"");
      }
    } else if (key == "ignoretimescale") {
      flag(def.ignoreTimeScale);
    } else if (key == "onstart") {
      text(def.onStart);
    } else if (key == "onupdate") {
      text(def.onUpdate);
    } else if (key == "oncomplete") {
      text(def.onComplete);
    }
  }

  return def;
}

}  // namespace

void TweenEngine::launch(Object& object, const TweenArgs& args, TweenOperation op) {
  // Counted so that the second launch knows whether the table has already explained why nothing is
  // left to tween.
  int warnings = 0;
  const TweenDef def = fromTable(op, args, [&](const std::string& what) {
    ++warnings;
    warnAbout(object, op, what);
  });
  launch(object, def, op, warnings);
}

void TweenEngine::warnAbout(Object& object, TweenOperation op, const std::string& what) {
  object.world().log().warn(std::string(tweenOperationName(op)) + " of \"" + object.name() +
                            "\": " + what);
}

void TweenEngine::launch(Object& object, const TweenDef& definition, TweenOperation op,
                         int warnings) {
  World& world = object.world();
  auto warn = [&](const std::string& what) {
    ++warnings;
    warnAbout(object, op, what);
  };
  TweenDef def = definition;
  // What a table already refused never gets here, so these say nothing twice.
  const char* opName = tweenOperationName(op);
  const std::optional<Vec3> value = mainValueOf(def, op);
  // Finds whole values meant for another operation, such as a scale in a MoveTo. They are reported
  // and otherwise ignored.
  const std::pair<const char*, bool> others[] = {{"position", def.position.has_value()},
                                                 {"rotation", def.rotation.has_value()},
                                                 {"scale", def.scale.has_value()},
                                                 {"amount", def.amount.has_value()}};
  for (const auto& [key, isSet] : others)
    if (isSet && std::string_view(key) != mainKeyOf(op))
      warn(std::string("\"") + key + "\" is not used by " + opName);
  const Kind kind = tweenMotionOf(op);
  // An unusable speed is cleared, so the tween falls back to `time`.
  if (def.speed) {
    if (kind != Kind::To && kind != Kind::From) {
      warn(std::string("\"speed\" is not used by ") + opName);
      def.speed.reset();
    } else if (*def.speed <= 0) {
      warn("\"speed\" must be above 0");
      def.speed.reset();
    }
  }
  if (def.time < 0) {
    warn("\"time\" below 0 counts as 0");
    def.time = 0;
  }

  auto a = std::make_unique<Anim>();
  a->op = op;
  a->property = tweenPropertyOf(op);
  a->kind = kind;
  if (value) {
    a->value = *value;
    a->axes = {true, true, true};
  }
  // Single axes go over the whole value: position (80, -471, 0) with x 10 gives (10, -471, 0).
  // With x alone, only the first axis is marked as given.
  const std::optional<float> axes[] = {def.x, def.y, def.z};
  for (size_t i = 0; i < 3; ++i) {
    if (!axes[i]) continue;
    axis(a->value, static_cast<int>(i)) = *axes[i];
    a->axes[i] = true;
  }
  a->time = def.time;
  a->speed = def.speed.value_or(0);
  // A negative delay counts as none, without a warning.
  a->delay = std::max(0.0f, def.delay);
  a->ease = def.easeType;
  a->loop = def.loopType;
  a->local = def.isLocal;
  a->ignoreTimeScale = def.ignoreTimeScale;
  a->onStart = def.onStart;
  a->onUpdate = def.onUpdate;
  a->onComplete = def.onComplete;

  // Without a given axis there is no tween, and the object is left untouched.
  if (!a->axes[0] && !a->axes[1] && !a->axes[2]) {
    // A table that went wrong already said why.
    if (warnings == 0)
      warn(std::string("no \"") + mainKeyOf(op) + "\" nor \"x\", \"y\", \"z\": nothing to tween");
    return;
  }
  if (a->kind == Kind::From) {
    // The property jumps to the given value now and tweens back to where it was.
    const Vec3 now = read(object, a->property, a->local);
    // Both ends begin as the current value, so axes not given stay still. An object at (10, 20, 0)
    // with x 50 gets start (50, 20, 0) and end (10, 20, 0).
    a->end = now;
    a->start = now;
    for (size_t i = 0; i < 3; ++i)
      if (a->axes[i]) axis(a->start, static_cast<int>(i)) = axis(a->value, static_cast<int>(i));
    // Written at launch, so the object shows the start value during the delay too.
    write(object, a->property, a->local, a->start);
  }
  a->object = object.weak_from_this();
  a->key = &object;
  a->serial = nextSerial_++;
  a->startFrame = world.time().frameCount;
  // Appending keeps anims_ in serial order, so a newer tween is stepped after an older one.
  anims_.push_back(std::move(a));
}

// Ends older tweens of the same object and property, then fixes the start, the end and the
// duration. Axes are not compared: a MoveTo of y ends a running MoveTo of x. An older tween whose
// delay runs out late leaves a newer one running.
void TweenEngine::startAnim(Anim& a, Object& object) {
  // A newer tween of a property takes it over from the running ones.
  for (auto& other : anims_) {
    if (other.get() == &a || other->dead || !other->started || other->key != a.key ||
        other->property != a.property || other->serial > a.serial)
      continue;
    other->dead = true;
    // Puts the resting value back before it is read below. Otherwise a move that interrupts a
    // shake around x 10, just then at 10.7, would start from 10.7.
    if (other->kind == Kind::Shake || other->kind == Kind::Punch)
      write(object, other->property, other->local, other->base);
  }

  const Vec3 now = read(object, a.property, a.local);
  switch (a.kind) {
    case Kind::To:
      // Read now and not at launch, so the path begins where the object is after the delay.
      a.start = now;
      a.end = now;
      for (size_t i = 0; i < 3; ++i)
        if (a.axes[i]) axis(a.end, static_cast<int>(i)) = axis(a.value, static_cast<int>(i));
      break;
    case Kind::From:
      break;  // Resolved when it was made.
    case Kind::Shake:
    case Kind::Punch:
      // Offsets are added to this captured value on each step, so they do not pile up.
      a.base = now;
      for (size_t i = 0; i < 3; ++i)
        if (!a.axes[i]) axis(a.value, static_cast<int>(i)) = 0;
      break;
  }
  a.pathEnd = a.end;
  if (a.property == Property::Rotation && (a.kind == Kind::To || a.kind == Kind::From)) {
    // From 350 to 10 degrees the path runs to 370, a turn of 20 rather than one of 340 backwards.
    a.pathEnd = {a.start.x + shortestTurn(a.start.x, a.end.x),
                 a.start.y + shortestTurn(a.start.y, a.end.y),
                 a.start.z + shortestTurn(a.start.z, a.end.z)};
  }
  // A usable speed replaces the time: a path of 50 units at speed 100 lasts 0.5 s. A path of no
  // length gives 0, which stepAnim completes at once.
  a.duration = a.time;
  if (a.speed > 0 && (a.kind == Kind::To || a.kind == Kind::From))
    a.duration = distance(a.start, a.pathEnd) / a.speed;
  a.started = true;
  // Comes last because the callback may stop this tween or launch others; tweens() checks `dead`
  // right after.
  callBack(object, a, a.onStart);
}

// Advances the tween by `run` seconds, writes the new value and then calls back. Only a tween
// without a loop, or one of no length, completes.
void TweenEngine::stepAnim(Anim& a, Object& object, double run) {
  bool complete = false;
  double t = 1;
  if (a.duration <= 0) {
    complete = true;  // Loops of no length would never end.
  } else {
    a.played += a.direction * run;
    switch (a.loop) {
      case LoopType::none:
        // The tolerance lets sums of frame steps that land just short of the duration count as the
        // end.
        if (a.played + kEpsilon >= a.duration) {
          a.played = a.duration;
          complete = true;
        }
        break;
      case LoopType::loop:
        // Keeps the overshoot, so the rhythm does not drift: with a duration of 1, 1.2 becomes
        // 0.2.
        if (a.played >= a.duration) a.played = std::fmod(a.played, a.duration);
        break;
      case LoopType::pingPong:
        // Mirrors at both ends. With a duration of 1, 1.2 becomes 0.8 going back, and -0.1 becomes
        // 0.1 going forwards. A frame longer than a run may need several turns: 2.5 becomes -0.5,
        // then 0.5.
        while (a.played > a.duration || a.played < 0) {
          if (a.played > a.duration) {
            a.played = 2 * a.duration - a.played;
            a.direction = -1;
          } else {
            a.played = -a.played;
            a.direction = 1;
          }
        }
        break;
    }
    t = complete ? 1 : a.played / a.duration;
  }

  const float ft = static_cast<float>(t);
  Vec3 value;
  switch (a.kind) {
    case Kind::To:
    case Kind::From:
      // The last step writes `end` itself, so the object lands on the exact value, and a rotation
      // on 10 rather than 370. Before that, a curve value above 1 carries the object past the end.
      value = complete ? a.end : lerp(a.start, a.pathEnd, ease(a.ease, 0, 1, ft));
      write(object, a.property, a.local, value);
      break;
    case Kind::Shake: {
      value = a.base;
      if (!complete) {
        // Random offsets within the amount, shrinking to nothing by the end.
        Random& random = object.world().random();
        const float left = 1 - ft;
        for (int i = 0; i < 3; ++i) {
          const float amount = axis(a.value, i);
          // With amount 4 at half time the offset lies between -2 and 2. An axis with amount 0
          // draws no random number.
          if (amount != 0) axis(value, i) += amount * left * random.range(-1.0f, 1.0f);
        }
      }
      write(object, a.property, a.local, value);
      break;
    }
    case Kind::Punch:
      // The curve gives the share of the amount to add; the last step returns to the base exactly.
      value = complete ? a.base : a.base + a.value * ease(EaseType::punch, 0, 1, ft);
      write(object, a.property, a.local, value);
      break;
  }

  callBack(object, a, a.onUpdate);
  // onUpdate may have stopped the tween, in which case onComplete is not called. Setting `dead`
  // first means that running() no longer counts this tween inside onComplete.
  if (complete && !a.dead) {
    a.dead = true;
    callBack(object, a, a.onComplete);
  }
}

// Looks for a component whose registered type has the operation before sending, so that a misspelt
// name shows up as a warning.
void TweenEngine::callBack(Object& object, Anim& a, const std::string& method) {
  if (method.empty()) return;
  World& world = object.world();
  bool received = false;
  for (const auto& c : object.components()) {
    const Component& component = *c;
    const ComponentType* type = world.registry().find(std::type_index(typeid(component)));
    if (type && type->method(method)) received = true;
  }
  if (!received) {
    // Without this flag a missing onUpdate operation would log a line on each step.
    if (!a.warnedReceiver) {
      a.warnedReceiver = true;
      world.log().warn(std::string(tweenOperationName(a.op)) + " of \"" + object.name() +
                       "\": no component has the operation \"" + method + "\"");
    }
    return;
  }
  world.sendMessage(object, method);
}

void TweenEngine::tweens(World& world) {
  const std::uint64_t frame = world.time().frameCount;
  // Index loop: callbacks may start tweens, which join this same pass.
  for (size_t i = 0; i < anims_.size(); ++i) {
    // The Anim itself stays put when a callback makes the vector grow; a reference to the vector's
    // element would not.
    Anim* a = anims_[i].get();
    if (a->dead) continue;
    // The lock holds the object until this turn ends, even if a callback lets go of it.
    auto object = a->object.lock();
    if (!object) {
      a->dead = true;
      continue;
    }
    // Neither the delay nor the tween advances while the object is inactive.
    if (!object->activeInHierarchy()) continue;  // Paused with its object.
    // A tween launched this frame gets no time yet, so its first step shows the start value,
    // unless it has no length and completes.
    const double dt = frame == a->startFrame ? 0
                      : a->ignoreTimeScale   ? world.time().unscaledDeltaTime
                                             : world.time().deltaTime;
    double run = dt;
    if (!a->started) {
      a->waited += dt;
      if (a->waited + kEpsilon < a->delay) continue;
      // The time beyond the delay goes into the first step: with a delay of 0.04 s and steps of
      // 1/60 s, the third step reaches 0.05 and plays 0.01 s. The max covers a delay met only
      // within the tolerance.
      run = std::max(0.0, a->waited - a->delay);
      startAnim(*a, *object);
      if (a->dead) continue;
    }
    stepAnim(*a, *object, run);
  }
  // The only place where entries leave the list, once no index or pointer into it is in use.
  std::erase_if(anims_, [](const auto& a) { return a->dead; });
}

// Only marks the tweens, those still waiting for their delay included, so a callback may call it.
// A stopped shake or punch does not return to its base.
void TweenEngine::stop(Object& object) {
  for (auto& a : anims_)
    if (a->key == &object) a->dead = true;
}

// Skips tweens that are dead or have lost their object but have not been erased yet.
size_t TweenEngine::running() const {
  return static_cast<size_t>(std::count_if(anims_.begin(), anims_.end(), [](const auto& a) {
    return !a->dead && !a->object.expired();
  }));
}

void TweenEngine::play(TweenOperation op, Object& object, const TweenArgs& args) {
  // Calls the virtual operations rather than launch, so overrides take part. A number outside the
  // enumeration matches no case.
  switch (op) {
    case TweenOperation::MoveTo:
      return MoveTo(object, args);
    case TweenOperation::MoveFrom:
      return MoveFrom(object, args);
    case TweenOperation::RotateTo:
      return RotateTo(object, args);
    case TweenOperation::RotateFrom:
      return RotateFrom(object, args);
    case TweenOperation::ScaleTo:
      return ScaleTo(object, args);
    case TweenOperation::ScaleFrom:
      return ScaleFrom(object, args);
    case TweenOperation::ShakePosition:
      return ShakePosition(object, args);
    case TweenOperation::ShakeRotation:
      return ShakeRotation(object, args);
    case TweenOperation::ShakeScale:
      return ShakeScale(object, args);
    case TweenOperation::PunchPosition:
      return PunchPosition(object, args);
    case TweenOperation::PunchRotation:
      return PunchRotation(object, args);
    case TweenOperation::PunchScale:
      return PunchScale(object, args);
  }
}

void TweenEngine::play(TweenOperation op, Object& object, const TweenDef& def) {
  // The check is needed because tweenPropertyOf and tweenMotionOf would treat an unknown number as
  // a punch of the scale.
  if (isTweenOperation(op)) launch(object, def, op, 0);
}

void TweenEngine::MoveTo(Object& object, const TweenArgs& args) {
  launch(object, args, TweenOperation::MoveTo);
}
void TweenEngine::MoveFrom(Object& object, const TweenArgs& args) {
  launch(object, args, TweenOperation::MoveFrom);
}
void TweenEngine::RotateTo(Object& object, const TweenArgs& args) {
  launch(object, args, TweenOperation::RotateTo);
}
void TweenEngine::RotateFrom(Object& object, const TweenArgs& args) {
  launch(object, args, TweenOperation::RotateFrom);
}
void TweenEngine::ScaleTo(Object& object, const TweenArgs& args) {
  launch(object, args, TweenOperation::ScaleTo);
}
void TweenEngine::ScaleFrom(Object& object, const TweenArgs& args) {
  launch(object, args, TweenOperation::ScaleFrom);
}
void TweenEngine::ShakePosition(Object& object, const TweenArgs& args) {
  launch(object, args, TweenOperation::ShakePosition);
}
void TweenEngine::ShakeRotation(Object& object, const TweenArgs& args) {
  launch(object, args, TweenOperation::ShakeRotation);
}
void TweenEngine::ShakeScale(Object& object, const TweenArgs& args) {
  launch(object, args, TweenOperation::ShakeScale);
}
void TweenEngine::ShakePosition(Object& object, Vec3 amount, float time) {
  // Builds a two-entry table and launches it directly, so an override of the table form does not
  // see this call.
  launch(object, {{"amount", amount}, {"time", time}}, TweenOperation::ShakePosition);
}
void TweenEngine::ShakeRotation(Object& object, Vec3 amount, float time) {
  launch(object, {{"amount", amount}, {"time", time}}, TweenOperation::ShakeRotation);
}
void TweenEngine::ShakeScale(Object& object, Vec3 amount, float time) {
  launch(object, {{"amount", amount}, {"time", time}}, TweenOperation::ShakeScale);
}
void TweenEngine::PunchPosition(Object& object, const TweenArgs& args) {
  launch(object, args, TweenOperation::PunchPosition);
}
void TweenEngine::PunchRotation(Object& object, const TweenArgs& args) {
  launch(object, args, TweenOperation::PunchRotation);
}
void TweenEngine::PunchScale(Object& object, const TweenArgs& args) {
  launch(object, args, TweenOperation::PunchScale);
}

}  // namespace engine
