#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Keeps the one daily reminder scheduled: whenever the app goes to or comes back from the
// background it draws one of three title and text pairs and replaces the pending reminder by
// one that fires a day later and every 24 hours after, through the world's
// NotificationService.
class LOcalNotification : public engine::Component {
 public:
  static constexpr const char* kTypeName = "LOcalNotification";
  static void bind(engine::TypeBuilder<LOcalNotification>& type);

  static inline engine::Handle<engine::Component> instanceNotification;

  // The reminder last scheduled.
  std::string title;
  std::string content;

  LOcalNotification();

  const std::array<std::string, 3>& allTitles() const { return titles; }
  const std::array<std::string, 3>& allContents() const { return contents; }

  void awake() override;
  void onApplicationPause(bool paused) override;

 private:
  std::array<std::string, 3> titles;
  std::array<std::string, 3> contents;  // index for index with titles
};
