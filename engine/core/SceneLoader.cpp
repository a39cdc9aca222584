/*
 * Turns scene JSON into a tree of objects in two passes. The first builds the objects, expanding
 * prefabs node by node, and queues each reference to another object, since its target may come
 * later in the file. The second looks the queued names up in the finished tree and fills in the
 * handles. file_ and context_ follow the work so that fail() can say where it stopped. Objects are
 * filled in directly, without the lifecycle calls that Object's own setters would make.
 */
#include "engine/core/SceneLoader.h"

#include "engine/settings/RegularFile.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldValue.h"
#include "engine/core/JsonText.h"
#include "engine/core/Object.h"
#include "engine/core/SceneError.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Bounds the recursion of build(), also for a prefab that lists itself among its children.
constexpr int kMaxDepth = 64;
constexpr int kMaxPrefabDepth = 8;
// A prefab used many times by prefabs that are used many times multiplies: the whole scene,
// its prefabs expanded, may build this many objects.
constexpr size_t kMaxObjects = 20000;

// Reads a position or scale, with `fill` as the z that a 2D value leaves out. A plain 2 becomes
// (2, 2, 1) with fill 1 and (2, 2, 0) with fill 0; [3, 4] takes its z from `fill`.
Vec3 readVec3(const nlohmann::json& j, FieldReader& r, float fill) {
  if (j.is_number()) {
    const float v = j.get<float>();
    return {v, v, fill == 1 ? 1.0f : 0.0f};
  }
  Vec3 v;
  readValue(j, v, r);
  if (j.is_array() && j.size() == 2) v.z = fill;
  return v;
}
}  // namespace

std::vector<std::shared_ptr<Object>> SceneLoader::loadFile(const std::filesystem::path& file) {
  std::string text, why;
  if (readRegularFile(file, text, why) != OpenedFile::Outcome::kOpened)
    throw SceneError(file.string() + ": cannot be read" + (why.empty() ? "" : " (" + why + ")"));
  return loadText(text, file.string());
}

nlohmann::json SceneLoader::parse(const std::string& text, const std::string& file) {
  return parseJsonText(text, file);
}

std::vector<std::shared_ptr<Object>> SceneLoader::loadText(const std::string& text,
                                                           const std::string& file) {
  file_ = file;
  return loadDocument(parse(text, file), file);
}

// The file name is left empty because no error text leaves this function.
std::shared_ptr<const nlohmann::json> SceneLoader::parseAhead(const std::string& text) {
  try {
    return std::make_shared<const nlohmann::json>(parseJsonText(text, ""));
  } catch (...) {
    return nullptr;  // parsed again at the load, which reports the fault as it always does
  }
}

// roots_, built_ and the two pending lists are not cleared at the start, so each document needs a
// loader of its own.
std::vector<std::shared_ptr<Object>> SceneLoader::loadDocument(const nlohmann::json& doc,
                                                               const std::string& file) {
  file_ = file;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw SceneError(file + ": a scene is an object with an \"objects\" array");
  try {
    // A root joins roots_ only after its whole subtree is built, so lookup() cannot find it, or
    // anything in it, before then.
    for (const auto& node : doc["objects"]) roots_.push_back(build(node, nullptr, 0));
  } catch (const nlohmann::json::exception& e) {
    // A value of the wrong JSON type somewhere a reader did not check for it.
    fail(std::string("a value has the wrong type (") + e.what() + ")");
  }
  for (auto& p : pending_) {
    // Brings back the place where the reference was read, so that an error names that field and
    // not the last object built.
    context_ = p.context;
    Object* o = lookup(p.ref);
    // Null is a valid reference and assigns an empty handle; a name that matches nothing, or an
    // empty one, is an error.
    if (!o && !p.ref.is_null())
      fail("no object \"" + p.ref.get<std::string>() + "\" in this scene");
    p.assign(o ? o->handle() : ObjectHandle{});
  }
  for (auto& e : pendingEvents_) {
    context_ = e.context;
    EventBinding& b = e.list->bindings[e.index];
    Object* o = lookup(e.target);
    if (!o) fail("event target \"" + e.target.get<std::string>() + "\" is not in this scene");
    // Checked at load, so that a binding to an object without the component is reported here and
    // not when the event fires.
    if (!o->getByType(*b.type))
      fail("event target \"" + o->name() + "\" has no " + b.type->name() + " component");
    b.target = o->handle();
  }
  // roots_ is a member, so without the move the vector would be copied.
  return std::move(roots_);
}

void SceneLoader::fail(const std::string& message) {
  throw SceneError(file_ + ": " + context_ + ": " + message);
}

void SceneLoader::resolveObject(const nlohmann::json& ref,
                                std::function<void(ObjectHandle)> assign) {
  if (!ref.is_null() && !ref.is_string()) fail("an object reference is a name, a path or null");
  // The reference is copied: it may belong to an expanded node that is local to build() and gone
  // by the second pass.
  pending_.push_back({ref, std::move(assign), context_});
}

// Fills in one binding except for its target, which waits for the second pass. The list is kept by
// address and the binding by index, so bindings may still be added to the list, but the list
// itself must stay where it is until loading ends.
void SceneLoader::resolveEvent(const nlohmann::json& binding, EventList& list, size_t index) {
  if (!binding.is_object()) fail("an event binding is an object");
  for (const char* key : {"target", "component", "method"})
    if (!binding.contains(key) || !binding[key].is_string())
      fail(std::string("an event binding needs \"") + key + "\"");
  EventBinding& b = list.bindings[index];
  const std::string typeName = binding["component"];
  b.type = world_.registry().find(typeName);
  if (!b.type) fail("unknown component type \"" + typeName + "\" in an event binding");
  b.methodName = binding["method"];
  b.method = b.type->method(b.methodName);
  if (!b.method) fail("unknown operation \"" + b.methodName + "\" of " + typeName);
  if (binding.contains("arg")) {
    const auto& a = binding["arg"];
    switch (b.method->kind) {
      case ArgKind::None:
        fail("operation \"" + b.methodName + "\" takes no argument");
        break;
      case ArgKind::Int:
        // Strict on purpose of the type: 3 is accepted, 3.0 is not. The Float case below takes
        // both.
        if (!a.is_number_integer()) fail("operation \"" + b.methodName + "\" takes an int");
        b.arg = a.get<int>();
        break;
      case ArgKind::Float:
        if (!a.is_number()) fail("operation \"" + b.methodName + "\" takes a float");
        b.arg = a.get<float>();
        break;
      case ArgKind::String:
        if (!a.is_string()) fail("operation \"" + b.methodName + "\" takes a string");
        b.arg = a.get<std::string>();
        break;
      case ArgKind::Object:
        // An object argument is itself a reference, so it goes through the same queue as object
        // fields.
        resolveObject(a, [&list, index](ObjectHandle h) { list.bindings[index].arg = h; });
        break;
    }
  } else {
    // Without "arg", an operation on an object is marked to receive the sender; the other kinds
    // get a zero or empty value of the type they expect.
    b.passSender = b.method->kind == ArgKind::Object;
    if (b.method->kind == ArgKind::Int) b.arg = 0;
    if (b.method->kind == ArgKind::Float) b.arg = 0.0f;
    if (b.method->kind == ArgKind::String) b.arg = std::string();
  }
  pendingEvents_.push_back({binding["target"], &list, index, context_});
}

// Finds an object by bare name or by a path that starts at a root. A bare name gives the first
// match depth-first, in root order, so an earlier namesake hides a later one.
Object* SceneLoader::lookup(const nlohmann::json& ref) const {
  if (!ref.is_string()) return nullptr;
  const std::string name = ref.get<std::string>();
  if (name.empty()) return nullptr;
  const size_t slash = name.find('/');
  if (slash != std::string::npos) {
    const std::string first = name.substr(0, slash);
    // Roots may share a name: if the first "A" has no "B", "A/B" goes on to the next "A".
    for (const auto& r : roots_)
      if (r->name() == first)
        if (Object* o = r->findChild(std::string_view(name).substr(slash + 1))) return o;
    return nullptr;
  }
  Object* found = nullptr;
  for (const auto& r : roots_) {
    r->visit([&](Object& o) {
      // visit() cannot be stopped midway, so `!found` keeps the first match.
      if (!found && o.name() == name) found = &o;
    });
    if (found) break;
  }
  return found;
}

// Returns the node with its prefab as the base and the node's own keys laid over it. The prefab's
// own prefab is expanded first, so the outermost node wins. Children are not expanded here;
// build() does that for each in turn.
nlohmann::json SceneLoader::expandPrefab(const nlohmann::json& node, int depth) {
  if (!node.contains("prefab")) return node;
  // Also ends a chain of prefabs that leads back to itself.
  if (depth > kMaxPrefabDepth)
    fail("prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) +
         " levels (the limit of prefab nesting)");
  if (!node["prefab"].is_string()) fail("\"prefab\" names a file of assets/prefabs");
  const std::string name = node["prefab"];
  // A leading slash would make the joined path drop the prefabs folder. Names with subfolders,
  // such as "Menu/Button", are allowed.
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
    fail("bad prefab name \"" + name + "\"");
  const auto path = world_.paths().assets / "prefabs" / (name + ".json");
  std::string text, why;
  if (readRegularFile(path, text, why) != OpenedFile::Outcome::kOpened)
    fail("no prefab \"" + name + "\" (" + path.string() + ")");
  nlohmann::json base = expandPrefab(parse(text, path.string()), depth + 1);
  if (!base.is_object()) fail("prefab \"" + name + "\" is not an object");
  for (const auto& [key, value] : node.items()) {
    if (key == "prefab") continue;
    if (key == "components") {
      if (!value.is_array()) fail("\"components\" is an array");
      auto& list = base["components"];
      if (!list.is_array()) list = nlohmann::json::array();
      for (const auto& c : value) {
        bool merged = false;
        for (auto& existing : list) {
          // The differing defaults keep two entries without a "type" from matching each other.
          if (existing.value("type", "") == c.value("type", "?")) {
            // Fields the node does not mention keep the prefab's value: delay 1 and interval 5
            // patched with interval 2 give delay 1 and interval 2. A null removes the field, and
            // arrays are replaced whole.
            existing.merge_patch(c);
            merged = true;
            break;
          }
        }
        if (!merged) list.push_back(c);
      }
    } else if (key == "children") {
      if (!value.is_array()) fail("\"children\" is an array");
      auto& list = base["children"];
      if (!list.is_array()) list = nlohmann::json::array();
      // Added after the prefab's own children, and so drawn after them; a child of the same name
      // is not merged.
      for (const auto& c : value) list.push_back(c);
    } else {
      // Any other key replaces the prefab's value whole, so a "position" is not mixed axis by
      // axis.
      base[key] = value;
    }
  }
  return base;
}

std::shared_ptr<Object> SceneLoader::build(const nlohmann::json& rawNode, Object* parent,
                                           int depth) {
  if (depth > kMaxDepth)
    fail("objects nest deeper than " + std::to_string(kMaxDepth) +
         " levels (the limit of object nesting)");
  if (!rawNode.is_object()) fail("an object entry is a JSON object");
  // Counted before the prefab is read, so the limit stops the work before another file is opened.
  if (++built_ > kMaxObjects)
    fail("the scene builds more than " + std::to_string(kMaxObjects) +
         " objects (the limit of objects a scene and its prefabs may build)");
  const nlohmann::json node = expandPrefab(rawNode, 0);
  if (node.contains("name") && !node["name"].is_string()) fail("\"name\" is a string");
  const std::string name = node.value("name", "");
  if (name.empty()) fail("an object without a \"name\"");
  // Until this point errors carry the context of the parent, as the object has no known name yet.
  context_ = "object \"" + name + "\"";
  auto o = std::make_shared<Object>(world_, name);
  o->parent_ = parent;
  static const std::set<std::string> kKeys = {"name",       "tag",      "active",
                                              "position",   "rotation", "scale",
                                              "components", "children", "comment"};
  // Catches misspelt keys. "prefab" is not in the set because the expansion has already dropped
  // it.
  for (const auto& [key, value] : node.items())
    if (!kKeys.count(key)) fail("unknown key \"" + key + "\"");
  try {
    if (node.contains("tag")) o->tag_ = node["tag"].get<std::string>();
    if (node.contains("active")) o->activeSelf_ = node["active"].get<bool>();
  } catch (const nlohmann::json::exception&) {
    fail("\"tag\" is a string and \"active\" a bool");
  }
  if (node.contains("position")) o->transform_.localPosition = readVec3(node["position"], *this, 0);
  if (node.contains("rotation")) {
    const auto& r = node["rotation"];
    // A plain number is a turn about z.
    if (r.is_number())
      o->transform_.localEulerAngles = {0, 0, r.get<float>()};
    else
      readValue(r, o->transform_.localEulerAngles, *this);
  }
  if (node.contains("scale")) o->transform_.localScale = readVec3(node["scale"], *this, 1);
  // Only children are linked here; a root is stored by loadDocument().
  if (parent) parent->children_.push_back(o);
  if (node.contains("components")) readComponents(*o, node["components"]);
  if (node.contains("children")) {
    if (!node["children"].is_array()) fail("\"children\" is an array");
    for (const auto& child : node["children"]) {
      build(child, o.get(), depth + 1);
      // Building the child left its own name in context_.
      context_ = "object \"" + name + "\"";
    }
  }
  return o;
}

// Creates the components in file order and sets their fields. They are added without
// attachComponent(), so nothing wakes while the file is still being read.
void SceneLoader::readComponents(Object& object, const nlohmann::json& list) {
  if (!list.is_array()) fail("\"components\" is an array");
  const std::string objectContext = context_;
  for (const auto& entry : list) {
    context_ = objectContext;
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      fail("a component entry needs a \"type\"");
    const std::string typeName = entry["type"];
    const ComponentType* type = world_.registry().find(typeName);
    if (!type) fail("unknown component type \"" + typeName + "\"");
    auto component = type->create();
    component->object_ = &object;
    component->setType(type);
    object.components_.push_back(component);
    for (const auto& [key, value] : entry.items()) {
      if (key == "type" || key == "comment") continue;
      // Gives errors such as: object "X", RepeatingCall.delay.
      context_ = objectContext + ", " + typeName + "." + key;
      if (key == "enabled") {
        if (!value.is_boolean()) fail("\"enabled\" is a bool");
        component->enabled_ = value.get<bool>();
        continue;
      }
      const FieldInfo* field = type->field(key);
      if (!field) fail("unknown field \"" + key + "\" of " + typeName);
      // The field reads its value through this loader, and may come back to fail(),
      // resolveObject() or resolveEvent() with the context set above.
      field->set(*component, value, *this);
    }
  }
  context_ = objectContext;
}

}  // namespace engine
