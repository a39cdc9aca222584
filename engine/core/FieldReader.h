#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/EventList.h"
#include "engine/core/Handle.h"

namespace engine {

// What a field setter may ask of the scene loader while it reads a value.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  // Stops the load with an error naming file, object and field.
  [[noreturn]] virtual void fail(const std::string& message) = 0;
  // Object references are resolved once the whole file has been created.
  virtual void resolveObject(const nlohmann::json& ref,
                             std::function<void(ObjectHandle)> assign) = 0;
  // Checks the component type and operation now, and resolves the target later.
  virtual void resolveEvent(const nlohmann::json& binding, EventList& list, size_t index) = 0;
};

}  // namespace engine
