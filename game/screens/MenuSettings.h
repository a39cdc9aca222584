#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SoundEffectPlay;

// The main menu's settings panel: the "Daily reminder" switch, the way to the privacy panel,
// and "Reset progress" behind its confirmation. Reset starts the unlocks and the treatment
// state over; the sound, music, window, consent and reminder choices stay.
class MenuSettings : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MenuSettings";
  static void bind(engine::TypeBuilder<MenuSettings>& type);

  engine::ObjectHandle panel;         // the settings panel, inactive until opened
  engine::ObjectHandle resetPanel;    // the confirmation, inactive until asked
  engine::ObjectHandle reminderText;  // its Text says whether reminders are on

  void start() override;
  void Open();
  void Close();
  void ToggleReminder();
  void AskReset();
  void ResetConfirmed();
  void ResetCancelled();

 private:
  void showReminder();
  engine::Handle<SoundEffectPlay> sound;  // the buttons' click
};
