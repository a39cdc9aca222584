#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A scene file that cannot be loaded: the message names the file and the line and column,
// or the object and the name that is wrong.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
