#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldReader.h"

namespace engine {

class Object;
class World;

// Reads a scene file (JSON with comments, see docs/scenes.md) into objects of a world.
// Nothing of the file takes effect until it has been read whole and every reference is known;
// an error throws SceneError naming the file and the line and column, or the object and name.
class SceneLoader : public FieldReader {
 public:
  explicit SceneLoader(World& world) : world_(world) {}

  std::vector<std::shared_ptr<Object>> loadFile(const std::filesystem::path& file);
  // The same from text (tests, fuzzing); `file` only names it in errors.
  std::vector<std::shared_ptr<Object>> loadText(const std::string& text, const std::string& file);
  // The same from a document already parsed (a scene prepared ahead, see World::prepareScene).
  std::vector<std::shared_ptr<Object>> loadDocument(const nlohmann::json& doc,
                                                    const std::string& file);
  // The document of a scene file's text, or null when it is not JSON with comments; touches no
  // world, so it may run on another thread.
  static std::shared_ptr<const nlohmann::json> parseAhead(const std::string& text);

  [[noreturn]] void fail(const std::string& message) override;
  void resolveObject(const nlohmann::json& ref, std::function<void(ObjectHandle)> assign) override;
  void resolveEvent(const nlohmann::json& binding, EventList& list, size_t index) override;

 private:
  struct Pending {
    nlohmann::json ref;
    std::function<void(ObjectHandle)> assign;
    std::string context;
  };
  struct PendingEvent {
    nlohmann::json target;
    EventList* list;
    size_t index;
    std::string context;
  };

  nlohmann::json parse(const std::string& text, const std::string& file);
  nlohmann::json expandPrefab(const nlohmann::json& node, int depth);
  std::shared_ptr<Object> build(const nlohmann::json& node, Object* parent, int depth);
  void readComponents(Object& object, const nlohmann::json& list);
  Object* lookup(const nlohmann::json& ref) const;

  World& world_;
  std::string file_;
  std::string context_;  // "object \"X\"" or "object \"X\", Image.sprite"
  std::vector<std::shared_ptr<Object>> roots_;
  size_t built_ = 0;  // objects built so far, prefabs expanded
  std::vector<Pending> pending_;
  std::vector<PendingEvent> pendingEvents_;
};

}  // namespace engine
