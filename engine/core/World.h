#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace engine {

class Component;
class Object;
class SettingsStore;

// Where a world finds its data.
struct WorldPaths {
  std::filesystem::path assets;                  // sprites/, sounds/, prefabs/ live here
  std::vector<std::filesystem::path> sceneDirs;  // searched in order for <name>.json
};

// The running game: the loaded scene and the persistent objects, the clocks, the scheduler,
// the plugged-in systems and the services every component reaches through its object.
class World {
 public:
  World(ComponentRegistry& registry, SettingsStore& settings, WorldPaths paths);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  ComponentRegistry& registry() { return registry_; }
  SettingsStore& settings() { return settings_; }
  Log& log() { return log_; }
  Trace& trace() { return trace_; }
  Scheduler& scheduler() { return scheduler_; }
  Random& random() { return random_; }
  const Time& time() const { return time_; }
  const WorldPaths& paths() const { return paths_; }

  // Scenes. The build list's first scene opens at launch.
  // The build list is kept beside the scenes as "<kBuildListName>.json": not a scene.
  static constexpr std::string_view kBuildListName = "build";
  void setBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  std::filesystem::path scenePath(std::string_view name) const;  // empty if there is none
  // Loads at the end of the frame; an unknown name logs one warning and keeps the scene.
  // Every load sets the time scale back to 1 before the new scene's objects wake.
  bool loadScene(std::string_view name);
  // Loads at once (launch, tests). Throws SceneError on a malformed file.
  void loadSceneNow(std::string_view name);
  // A load to come (a sequence that waits before it loads): the scene's file is read now and
  // parsed on another thread meanwhile, so that the load's frame only builds its objects. Its
  // pictures are drawn ahead as the load begins (see Renderer). Nothing else changes: a load of
  // another scene, or of a file changed since, reads the file again.
  void prepareScene(std::string_view name);
  const std::string& sceneName() const { return sceneName_; }
  const std::vector<std::shared_ptr<Object>>& sceneRoots() const { return sceneRoots_; }
  const std::vector<std::shared_ptr<Object>>& persistentRoots() const { return persistentRoots_; }

  // Lookup among active objects: the scene first, then persistent objects, in file order.
  // "A/B" is a path from a root. Logs one warning line when nothing is found.
  Object* find(std::string_view nameOrPath);
  Object* tryFind(std::string_view nameOrPath) const;
  // Any active state; used by tools and tests.
  Object* findAny(std::string_view nameOrPath) const;
  template <class F>
  void forEachObject(F&& f) const;

  // Objects made by code: a root of the current scene when parent is null.
  Object& createObject(std::string name, Object* parent = nullptr);
  // Takes effect at the end of the frame, or at the end of the frame after `delay` scaled s.
  void destroy(Object& object, float delay = 0);
  void destroy(Component& component, float delay = 0);
  // The object (made a root) survives scene loads.
  void dontDestroyOnLoad(Object& object);

  // Calls by name.
  bool call(Component& component, std::string_view method, const Arg& arg = {});
  // Every component of the object that has the operation gets the call.
  void sendMessage(Object& object, std::string_view method, const Arg& arg = {});

  void setTimeScale(float scale);
  // The game going to the background and back: components hear onApplicationPause, and the
  // clocks are held while it is away (holdClocks "background").
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  // The window losing or gaining the player's attention (focus); components hear
  // onApplicationFocus. The game goes on.
  void setApplicationFocused(bool focused);
  // While any reason holds them, no game time passes: neither scaled nor unscaled time moves,
  // so no fixed step, tween, timed wait or delayed call comes due; frames go on (input,
  // drawing) and only the wall clock runs (Time). Each reason is held or let go on its own.
  void holdClocks(std::string_view reason, bool held);
  bool clocksHeld() const { return !holds_.empty(); }
  // Traced as {"kind":"url"}; the opener (the app's system browser, none headless) opens it.
  void openUrl(const std::string& url);
  void setUrlOpener(std::function<void(const std::string&)> opener) {
    urlOpener_ = std::move(opener);
  }
  // Traced as {"kind":"quit"}; the frame loop ends after this frame.
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // One frame in the documented order:
  //  1. input events (pointer routing and handlers)
  //  2. fixed steps of 0.02 s scaled time with their trigger callbacks (none while scale is 0)
  //  3. start of new components, then updates
  //  4. due delayed calls and sequences
  //  5. tweens
  //  6. late updates
  //  7. drawing (when `draw`)
  //  8. end-of-frame destruction, then a pending scene change
  void frame(double realDelta, bool draw);

  std::vector<PointerEvent>& pointerEvents() { return pointerEvents_; }
  // Keys pressed this frame, by name ("Escape", "Return"); handled in the input phase.
  std::vector<std::string>& keyEvents() { return keyEvents_; }
  bool fixedStepRunning() const { return inFixedStep_; }

  // Systems, at most one of each type.
  template <class T>
  T* system() const;
  template <class T>
  T& addSystem(std::unique_ptr<T> system);

  // Called by objects and components; not for game code.
  void queueStart(Component& component);

 private:
  friend class SceneLoader;
  friend class Object;

  struct PendingDestroy {
    std::weak_ptr<Object> object;
    std::weak_ptr<Component> component;
    double due;
  };

  // The three kinds of per-frame call a component may want, each in its place of `frame`.
  enum class UpdatePhase { kUpdate, kLateUpdate, kFixedUpdate };
  // A long stall must not spiral: at most about a quarter second of fixed steps a frame.
  static constexpr int kMostFixedStepsAFrame = 13;

  void tellEveryComponent(const std::function<void(Component&)>& tell);
  void runStarts();
  void runUpdates(UpdatePhase phase);
  unsigned collectDue(Object& object, unsigned bit, std::vector<Component*>& due);
  void endOfFrame();
  void destroyNow(Object& object);
  void destroyComponentNow(Component& component);
  void unloadScene();
  void finishLoad(std::vector<std::shared_ptr<Object>> roots, std::string name);
  void detach(Object& object);

  ComponentRegistry& registry_;
  SettingsStore& settings_;
  WorldPaths paths_;
  Log log_;
  Trace trace_;
  Time time_;
  Random random_;
  Scheduler scheduler_;
  std::vector<std::string> buildList_;
  std::string sceneName_;
  std::string pendingScene_;
  struct Prepared {
    std::filesystem::path path;
    std::string text;
    std::shared_future<std::shared_ptr<const nlohmann::json>> doc;
  };
  std::unique_ptr<Prepared> prepared_;
  std::vector<std::shared_ptr<Object>> sceneRoots_;
  std::vector<std::shared_ptr<Object>> persistentRoots_;
  std::vector<std::weak_ptr<Component>> startQueue_;
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<PointerEvent> pointerEvents_;
  std::vector<std::string> keyEvents_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;
  std::function<void(const std::string&)> urlOpener_;
  bool quitRequested_ = false;
  bool inFixedStep_ = false;
  bool paused_ = false;
  bool focused_ = true;
  std::vector<std::string> holds_;
};

template <class F>
void World::forEachObject(F&& f) const {
  for (size_t i = 0; i < sceneRoots_.size(); ++i) sceneRoots_[i]->visit(f);
  for (size_t i = 0; i < persistentRoots_.size(); ++i) persistentRoots_[i]->visit(f);
}

template <class T>
T* World::system() const {
  auto it = systemsByType_.find(std::type_index(typeid(T)));
  return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T& World::addSystem(std::unique_ptr<T> system) {
  T& ref = *system;
  systemsByType_[std::type_index(typeid(T))] = system.get();
  systems_.push_back(std::move(system));
  return ref;
}

}  // namespace engine
