/*
 * Runs the settings panel of the main menu. Opening it refreshes the reminder label, and toggling
 * the reminder changes the stored switch and then redraws the label from it, so the text follows
 * the store and not a copy kept here. Resetting progress takes two steps, a question panel and a
 * confirmation, and only the confirmation deletes anything.
 */
#include "game/screens/MenuSettings.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenParts.h"
#include "game/services/ReminderSwitch.h"
#include "game/state/Constants.h"
#include "game/state/SettingsKeys.h"
#include "game/state/StaticVariables.h"

namespace {

void setActive(const engine::ObjectHandle& o, bool active) {
  if (engine::Object* object = o.get()) object->setActive(active);
}

}  // namespace

void MenuSettings::start() {
  sound = screens::soundPlayer(*this);
  showReminder();
}

// Does nothing when the label's object or its Text is absent, so the callers can use it without a
// check.
void MenuSettings::showReminder() {
  engine::Object* o = reminderText.get();
  auto* text = o ? o->get<engine::Text>() : nullptr;
  if (text)
    text->setText(ReminderSwitch::on(world().settings()) ? "Daily reminder: on"
                                                         : "Daily reminder: off");
}

void MenuSettings::Open() {
  screens::click(sound);
  showReminder();
  setActive(panel, true);
}

void MenuSettings::Close() {
  // The question goes away with the panel; otherwise it would still be active when the settings
  // are opened again.
  setActive(resetPanel, false);
  setActive(panel, false);
}

void MenuSettings::ToggleReminder() {
  screens::click(sound);
  ReminderSwitch::toggle(world());
  showReminder();
}

void MenuSettings::AskReset() {
  screens::click(sound);
  setActive(resetPanel, true);
}

// Clears both places that hold progress: the stored unlock keys and the static state of the
// running game. With its key deleted, a level reads as 0 and so as locked wherever the lookup
// defaults to 0, as in playTreatment.
void MenuSettings::ResetConfirmed() {
  screens::click(sound);
  engine::SettingsStore& settings = world().settings();
  // `auto` over a braced list needs one common type, so a key added here must be declared with the
  // same type as the others.
  for (const auto key :
       {kUnlockCharactersKey, Constants::level2Pref, Constants::level3Pref, Constants::level4Pref})
    settings.deleteKey(key);
  StaticVariables::resetAllVariables();
  log("progress reset");
  setActive(resetPanel, false);
}

void MenuSettings::ResetCancelled() {
  setActive(resetPanel, false);
}

void MenuSettings::bind(engine::TypeBuilder<MenuSettings>& type) {
  type.doc(
          "The main menu's settings: `panel` (opened and closed), the \"Daily reminder\" switch "
          "shown in `reminderText`, and \"Reset progress\" asked in `resetPanel` first.")
      .field("panel", &MenuSettings::panel)
      .field("resetPanel", &MenuSettings::resetPanel)
      .field("reminderText", &MenuSettings::reminderText)
      .method("Open", &MenuSettings::Open)
      .method("Close", &MenuSettings::Close)
      .method("ToggleReminder", &MenuSettings::ToggleReminder)
      .method("AskReset", &MenuSettings::AskReset)
      .method("ResetConfirmed", &MenuSettings::ResetConfirmed)
      .method("ResetCancelled", &MenuSettings::ResetCancelled);
}
