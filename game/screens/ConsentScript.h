#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SettingsStore;
}

// The consent question of the splash: asked until it is answered with yes or no (or the
// privacy page was opened); the answer is "setConsent", which the ad facade reads at start.
class ConsentScript : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ConsentScript";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<ConsentScript>& type);

  std::string PrivacyPolicy;  // the privacy page, https
  engine::ObjectHandle dialog;
  // False where the player asks for the question again (the main menu's privacy panel): the
  // dialog's start-up then leaves the time scale, the dialog and the log alone.
  bool askAtStart = true;

  void start() override;
  void Yes();
  void No();
  void Decline();
  void openPrivacyPolicy();
  void ShowConsentDialog();

  // True while "showConsent" is 0: the question is still open.
  static bool showConsent(const engine::SettingsStore& settings);

 private:
  void answered(const char* button);
  void showDialog(bool shown);
};
