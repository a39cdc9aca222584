/*
 * Drives the game frame by frame and owns the object trees, one list of roots for the current
 * scene and one for those that outlive it. frame moves the clocks, then runs systems, component
 * updates and the scheduler in a fixed order, and endOfFrame does the destroying and scene
 * changing asked for meanwhile. Handlers may create, move or destroy objects at almost any point,
 * so the loops work on copies or gathered lists and check the state again before each call. Queues
 * hold weak pointers, so an entry whose target has died is passed over.
 */
#include "engine/core/World.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneLoader.h"
#include "engine/platform/Platform.h"
#include "engine/settings/RegularFile.h"

namespace engine {

World::World(ComponentRegistry& registry, SettingsStore& settings, WorldPaths paths)
    : registry_(registry), settings_(settings), paths_(std::move(paths)), scheduler_(*this) {
  // The trace keeps this pointer. Both are members of the same World, which cannot be copied, so
  // it stays valid as long as the trace does.
  trace_.setClock(&time_.unscaledTime);
}

World::~World() {
  // Sequences first: their frames may hold handles into the objects.
  scheduler_.clear();
  // Members are destroyed in reverse order of declaration, which would end the systems before the
  // objects. Clearing the roots here lets the objects go while the systems still exist.
  sceneRoots_.clear();
  persistentRoots_.clear();
}

std::filesystem::path World::scenePath(std::string_view name) const {
  // Only a bare name is accepted, so "menu" can become "menu.json" in a scene directory but no
  // name can lead out of it.
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos || name == "." || name == ".." ||
      name == kBuildListName)
    return {};
  for (const auto& dir : paths_.sceneDirs) {
    auto p = dir / (std::string(name) + ".json");
    std::error_code ec;
    // The first directory that has the file wins. With the error code, a directory that cannot be
    // read counts as not having it instead of throwing.
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

bool World::loadScene(std::string_view name) {
  if (scenePath(name).empty()) {
    log_.warn("no scene named \"" + std::string(name) + "\"; staying in \"" + sceneName_ + "\"");
    return false;
  }
  // Only noted here; endOfFrame does the load. A second request in the same frame replaces the
  // first.
  pendingScene_ = std::string(name);
  return true;
}

void World::loadSceneNow(std::string_view name) {
  const auto path = scenePath(name);
  if (path.empty()) throw SceneError("no scene named \"" + std::string(name) + "\"");
  SceneLoader loader(*this);
  std::vector<std::shared_ptr<Object>> roots;  // Throws before the old scene is touched.
  std::shared_ptr<const nlohmann::json> doc;
  // Moved out of prepared_, so a prepared scene serves one load at most and is dropped even when
  // it is for another path.
  if (auto prepared = std::move(prepared_); prepared && prepared->path == path) {
    std::string text, why;
    // The prepared document counts only if the file still has the same text. get() waits if the
    // parsing has not finished; a null result falls back to loadFile below.
    if (readRegularFile(path, text, why) == OpenedFile::Outcome::kOpened && text == prepared->text)
      doc = prepared->doc.get();
  }
  roots = doc ? loader.loadDocument(*doc, path.string()) : loader.loadFile(path);
  unloadScene();
  finishLoad(std::move(roots), std::string(name));
}

void World::prepareScene(std::string_view name) {
  // Parsing ahead needs a thread of its own; without threads the load parses the file itself.
  if constexpr (!platform::kThreads) return;
  const auto path = scenePath(name);
  if (path.empty()) return;  // the load itself says so
  auto p = std::make_unique<Prepared>();
  std::string why;
  if (readRegularFile(path, p->text, why) != OpenedFile::Outcome::kOpened) return;
  p->path = path;
  // The thread gets its own copy of the text, so it never touches the Prepared object, which may
  // be replaced meanwhile.
  p->doc = std::async(std::launch::async, [text = p->text] {
             return SceneLoader::parseAhead(text);
           }).share();
  // Replacing an earlier preparation waits for its thread if that is still parsing, since the last
  // future from std::async blocks when it is destroyed.
  prepared_ = std::move(p);
}

void World::finishLoad(std::vector<std::shared_ptr<Object>> roots, std::string name) {
  sceneName_ = std::move(name);
  sceneRoots_ = std::move(roots);
  trace_.write({{"kind", "scene"}, {"name", sceneName_}});
  // Every scene starts at normal speed: leaving a paused scene must not freeze the next one.
  // A scene that wants to start frozen sets the scale in its own start-up.
  if (time_.timeScale != 1) setTimeScale(1);
  // Creation and enable steps, depth first in file order.
  auto roots2 = sceneRoots_;
  for (auto& root : roots2) {
    root->visit([](Object& o) { o.inScene_ = true; });
    root->updateActiveInHierarchy(true);
  }
  for (auto& s : systems_) s->sceneLoaded(*this);
}

void World::unloadScene() {
  // Systems hear of it first, while the scene's objects are still whole.
  for (auto& s : systems_) s->sceneUnloading(*this);
  // With the list emptied before the teardown, lookups made by onDisable or onDestroy no longer
  // find objects of the old scene.
  auto roots = std::move(sceneRoots_);
  sceneRoots_.clear();
  for (auto& root : roots) destroyNow(*root);
}

namespace {
Object* findIn(const std::vector<std::shared_ptr<Object>>& roots, std::string_view nameOrPath,
               bool activeOnly) {
  const size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& r : roots) {
      if (r->name() != first) continue;
      // "Menu/Play/Icon" looks for the root "Menu" and asks it for "Play/Icon". If that fails, the
      // next root of the same name is tried.
      if (Object* o = r->findChild(nameOrPath.substr(slash + 1));
          o && (!activeOnly || o->activeInHierarchy()))
        return o;
    }
    return nullptr;
  }
  Object* found = nullptr;
  for (const auto& r : roots) {
    r->visit([&](Object& o) {
      // visit goes on through the whole tree after a match, so the test of found keeps the first
      // one.
      if (!found && o.name() == nameOrPath && (!activeOnly || o.activeInHierarchy())) found = &o;
    });
    if (found) break;
  }
  return found;
}
}  // namespace

Object* World::tryFind(std::string_view nameOrPath) const {
  if (Object* o = findIn(sceneRoots_, nameOrPath, true)) return o;
  return findIn(persistentRoots_, nameOrPath, true);
}

Object* World::find(std::string_view nameOrPath) {
  Object* o = tryFind(nameOrPath);
  if (!o) log_.warn("no active object named \"" + std::string(nameOrPath) + "\"");
  return o;
}

Object* World::findAny(std::string_view nameOrPath) const {
  if (Object* o = findIn(sceneRoots_, nameOrPath, false)) return o;
  return findIn(persistentRoots_, nameOrPath, false);
}

// The parent's child list or sceneRoots_ owns the new object; the caller gets only a reference. It
// is put in its list before it is activated, so code that runs on waking can already find it
// there.
Object& World::createObject(std::string name, Object* parent) {
  auto o = std::make_shared<Object>(*this, std::move(name));
  o->inScene_ = true;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    o->markWants();
    o->updateActiveInHierarchy(parent->activeInHierarchy());
  } else {
    sceneRoots_.push_back(o);
    o->updateActiveInHierarchy(true);
  }
  return *o;
}

void World::destroy(Object& object, float delay) {
  // Due on the scaled clock: a delay of 2 asked for at time 10 ends in the first endOfFrame at
  // about 12 or later, and does not advance while the scale is 0. Without a delay it is due at
  // once, even then.
  destroyQueue_.push_back({object.weak_from_this(), {}, time_.time + std::max(0.0f, delay)});
  if (delay <= 0) object.destroyPending_ = true;
}

void World::destroy(Component& component, float delay) {
  destroyQueue_.push_back({{}, component.weak_from_this(), time_.time + std::max(0.0f, delay)});
  if (delay <= 0) component.destroyPending_ = true;
}

void World::dontDestroyOnLoad(Object& object) {
  Object* root = &object;
  while (root->parent()) root = root->parent();
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                         [&](const auto& r) { return r.get() == root; });
  if (it == sceneRoots_.end()) return;  // Already persistent.
  root->visit([](Object& o) { o.persistent_ = true; });
  // Added to the persistent list before it leaves the other, so the root always has an owner.
  persistentRoots_.push_back(*it);
  sceneRoots_.erase(it);
}

bool World::call(Component& component, std::string_view method, const Arg& arg) {
  const MethodInfo* info = component.type_ ? component.type_->method(method) : nullptr;
  if (!info) {
    log_.warn("no operation \"" + std::string(method) + "\" on " +
              (component.type_ ? component.type_->name() : std::string("component")) + " of \"" +
              component.object().name() + "\"");
    return false;
  }
  if (info->kind != ArgKind::None && argKindOf(arg) != info->kind) {
    // An operation that takes an object may be called with no argument and then gets an empty
    // handle. Any other mismatch logs a warning and makes no call.
    if (info->kind == ArgKind::Object && argKindOf(arg) == ArgKind::None) {
      info->call(component, ObjectHandle{});
      return true;
    }
    log_.warn("operation \"" + std::string(method) + "\" takes " + argKindName(info->kind) +
              ", given " + argKindName(argKindOf(arg)));
    return false;
  }
  info->call(component, arg);
  return true;
}

void World::sendMessage(Object& object, std::string_view method, const Arg& arg) {
  auto components = object.components();
  for (auto& c : components) {
    // The method is looked up first because call would warn for each component that lacks it. The
    // destroyed_ test passes over components that an earlier receiver has destroyed.
    if (!c->destroyed_ && c->type_ && c->type_->method(method)) call(*c, method, arg);
  }
}

void World::setTimeScale(float scale) {
  time_.timeScale = std::max(0.0f, scale);
  trace_.write({{"kind", "timescale"}, {"value", time_.timeScale}});
}

void World::setApplicationPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Held before the components hear of it, so that what they start waits for the return.
  if (paused) holdClocks("background", true);
  tellEveryComponent([paused](Component& c) { c.onApplicationPause(paused); });
  // The clocks are let go only after every component has heard of the return.
  if (!paused) holdClocks("background", false);
}

void World::setApplicationFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  tellEveryComponent([focused](Component& c) { c.onApplicationFocus(focused); });
}

void World::tellEveryComponent(const std::function<void(Component&)>& tell) {
  // Gathered first: what a component does when told may add or remove others.
  std::vector<std::shared_ptr<Component>> all;
  forEachObject([&](Object& o) {
    for (auto& c : o.components()) all.push_back(c);
  });
  for (auto& c : all)
    if (!c->destroyed_) tell(*c);
}

void World::holdClocks(std::string_view reason, bool held) {
  const auto at = std::find(holds_.begin(), holds_.end(), reason);
  // A reason is held or not, without counting: holding "background" twice still needs one release.
  // Time moves again when the last reason is gone.
  if (held == (at != holds_.end())) return;
  if (held)
    holds_.emplace_back(reason);
  else
    holds_.erase(at);
  trace_.write({{"kind", "hold"}, {"reason", std::string(reason)}, {"held", held}});
}

void World::openUrl(const std::string& url) {
  // Traced before the opener is looked at, so a run without one leaves the same record.
  trace_.write({{"kind", "url"}, {"url", url}});
  if (urlOpener_) urlOpener_(url);
}

void World::quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  trace_.write({{"kind", "quit"}});
}

void World::queueStart(Component& component) {
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  startQueue_.push_back(component.weak_from_this());
}

void World::runStarts() {
  // Starts may enable more components; those start in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    auto c = startQueue_[i].lock();
    if (!c) continue;
    // Cleared before the checks below, so that a component found inactive can be queued again
    // later.
    c->startQueued_ = false;
    if (c->started_ || c->destroyed_) continue;
    if (!c->isActiveAndEnabled()) continue;  // Queued again when it is enabled.
    // Set before start() runs, so a start that disables and enables its own component does not
    // queue it a second time.
    c->started_ = true;
    c->start();
  }
  startQueue_.clear();
}

unsigned World::collectDue(Object& o, unsigned bit, std::vector<Component*>& due) {
  // A subtree whose components want none of this step is skipped (piles of mask stamps).
  // The mark may be stale on the safe side; each visit makes it exact again.
  if (!o.activeInHierarchy() || !(o.subtreeWants_ & bit)) return o.subtreeWants_;
  unsigned wants = 0;
  for (auto& c : o.components_) {
    // Wants are gathered from disabled and unstarted components too; otherwise the mark would hide
    // them from later passes once they are enabled.
    wants |= c->wants_;
    if ((c->wants_ & bit) && c->enabled_ && c->started_ && !c->destroyed_) due.push_back(c.get());
  }
  for (auto& child : o.children_) wants |= collectDue(*child, bit, due);
  o.subtreeWants_ = wants;
  return wants;
}

void World::runUpdates(UpdatePhase phase) {
  const unsigned bit = phase == UpdatePhase::kUpdate       ? Component::kWantsUpdate
                       : phase == UpdatePhase::kLateUpdate ? Component::kWantsLateUpdate
                                                           : Component::kWantsFixedUpdate;
  std::vector<Component*> due;
  for (auto& root : sceneRoots_) collectDue(*root, bit, due);
  for (auto& root : persistentRoots_) collectDue(*root, bit, due);
  // Destruction is deferred to the end of the frame, so these pointers stay valid.
  for (Component* c : due) {
    // Checked again, because an update earlier in this list may have disabled the component or its
    // object.
    if (!c->isActiveAndEnabled()) continue;
    switch (phase) {
      case UpdatePhase::kUpdate:
        c->update();
        break;
      case UpdatePhase::kLateUpdate:
        c->lateUpdate();
        break;
      case UpdatePhase::kFixedUpdate:
        c->fixedUpdate();
        break;
    }
  }
}

void World::frame(double realDelta, bool draw) {
  time_.frameCount++;
  time_.wallDeltaTime = realDelta;
  time_.wallTime += realDelta;
  // The wall clock has already moved. From here on a held frame counts as 0 s, which stops both
  // the unscaled and the scaled time.
  if (clocksHeld()) realDelta = 0;
  time_.unscaledDeltaTime = realDelta;
  time_.unscaledTime += realDelta;
  time_.deltaTime = realDelta * time_.timeScale;
  time_.time += time_.deltaTime;

  for (auto& s : systems_) s->input(*this);
  // Events are dropped once the input phase has seen them; those added later in the frame stay for
  // the next one.
  pointerEvents_.clear();
  keyEvents_.clear();

  if (time_.timeScale > 0) {
    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    // Frames of 1/60 s add about 0.0167 each: the first gives no step, the next five give one
    // each, which makes 5 steps in 0.1 s. The 1e-9 keeps rounding from delaying a step that is
    // exactly due.
    while (time_.fixedAccumulator + 1e-9 >= Time::kFixedDeltaTime &&
           steps < kMostFixedStepsAFrame) {
      time_.fixedAccumulator -= Time::kFixedDeltaTime;
      time_.fixedStepCount++;
      ++steps;
      inFixedStep_ = true;
      runUpdates(UpdatePhase::kFixedUpdate);
      for (auto& s : systems_) s->fixedStep(*this);
      inFixedStep_ = false;
    }
    // Time beyond the limit is dropped, not caught up: a stall of 1 s gives 13 steps, 0.26 s, and
    // the rest is forgotten.
    if (steps == kMostFixedStepsAFrame) time_.fixedAccumulator = 0;
  }

  runStarts();
  runUpdates(UpdatePhase::kUpdate);
  scheduler_.tick();
  for (auto& s : systems_) s->tweens(*this);
  // A second pass, so that components made during the updates, calls or tweens are started before
  // their first late update.
  runStarts();
  runUpdates(UpdatePhase::kLateUpdate);
  if (draw)
    for (auto& s : systems_) s->draw(*this);
  endOfFrame();
}

void World::endOfFrame() {
  if (!destroyQueue_.empty()) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    // Split before anything is destroyed: handlers may queue more destruction, which would disturb
    // this loop. What they add waits for the end of the next frame.
    for (auto& d : destroyQueue_) (d.due <= time_.time + 1e-6 ? due : later).push_back(d);
    destroyQueue_ = std::move(later);
    for (auto& d : due) {
      if (auto c = d.component.lock()) destroyComponentNow(*c);
      if (auto o = d.object.lock()) {
        // Taken out of its tree first, so lookups by its handlers no longer find it. The locked
        // pointer keeps it alive meanwhile.
        detach(*o);
        destroyNow(*o);
      }
    }
  }
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    // Emptied before finishLoad, because a waking component may ask for yet another scene, and
    // that request must last until the next frame's end.
    pendingScene_.clear();
    const auto path = scenePath(name);
    SceneLoader loader(*this);
    // The new objects are built before the old scene is unloaded, so a file that fails to load
    // leaves the old scene standing.
    auto roots = loader.loadFile(path);
    unloadScene();
    destroyQueue_.clear();
    finishLoad(std::move(roots), std::move(name));
  }
}

// The caller must hold a shared pointer to the component, since the erase at the end may drop the
// last other owner.
void World::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.onDisable();
  }
  c.destroyed_ = true;
  if (c.awoken_) c.onDestroy();
  // After onDestroy, so that sequences and calls started by that handler end as well.
  scheduler_.dropOwner(c);
  auto& list = c.object_->components_;
  std::erase_if(list, [&](const auto& p) { return p.get() == &c; });
}

void World::destroyNow(Object& o) {
  // Keep the object alive while its components hear of their end.
  auto keep = o.shared_from_this();
  o.destroyPending_ = true;
  auto components = o.components_;
  // Every component is disabled before the first one is destroyed, so an onDisable handler still
  // finds its siblings undestroyed. Children follow after the components of their parent.
  for (auto& c : components) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->onDisable();
    }
  }
  for (auto& c : components) {
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    if (c->awoken_) c->onDestroy();
    scheduler_.dropOwner(*c);
  }
  auto children = o.children_;
  for (auto& child : children) destroyNow(*child);
  o.children_.clear();
  o.components_.clear();
  o.activeInHierarchy_ = false;
  o.inScene_ = false;
}

// The caller must own a share of the object: a list erased from here may hold the only other one,
// and parent_ is written after that.
void World::detach(Object& o) {
  if (o.parent_) {
    std::erase_if(o.parent_->children_, [&](const auto& p) { return p.get() == &o; });
    o.parent_ = nullptr;
    return;
  }
  std::erase_if(sceneRoots_, [&](const auto& p) { return p.get() == &o; });
  std::erase_if(persistentRoots_, [&](const auto& p) { return p.get() == &o; });
}

}  // namespace engine
