#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SoundEffectPlay;

// The main menu's privacy panel: what the player answered to the ads question (changed with
// the consent dialog shown again), the analytics store's last events, a button that erases
// the store, and the privacy page.
class PrivacyPanel : public engine::Component {
 public:
  static constexpr const char* kTypeName = "PrivacyPanel";
  static void bind(engine::TypeBuilder<PrivacyPanel>& type);

  engine::ObjectHandle panel;          // inactive until opened
  engine::ObjectHandle consentDialog;  // the consent question's panel
  engine::ObjectHandle consentText;    // its Text says the answer given
  engine::ObjectHandle eventsText;     // its Text lists the last events
  std::string privacyPage;             // the game's own privacy page

  void start() override;
  void update() override;
  void Open();
  void Close();
  void ChangeConsent();
  void EraseAnalytics();
  void ReadPrivacyPage();

 private:
  void show();
  engine::Handle<SoundEffectPlay> sound;  // the buttons' click
};
