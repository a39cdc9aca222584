/*
 * Shows the player's ads answer and the latest analytics events, and offers to change the first
 * and erase the second. Both texts are rebuilt from the settings and the analytics service in one
 * method, which runs on opening, after erasing and on each update while the panel is visible. No
 * copy of either is kept, so a change made elsewhere shows up by itself.
 */
#include "game/screens/PrivacyPanel.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenParts.h"
#include "game/services/AnalyticsService.h"
#include "game/state/SettingsKeys.h"

namespace {

// As many as are readable on a handheld's screen at the panel's size (9 px letters at 1280x720).
constexpr std::size_t kEventsShown = 3;

// Takes the string by value so that it can be moved into the Text. An empty handle or an object
// without a Text is skipped.
void setText(const engine::ObjectHandle& o, std::string text) {
  engine::Object* object = o.get();
  if (auto* t = object ? object->get<engine::Text>() : nullptr) t->setText(std::move(text));
}

}  // namespace

void PrivacyPanel::start() {
  sound = screens::soundPlayer(*this);
}

void PrivacyPanel::update() {
  // The consent dialog answers over the panel: what it shows follows the answer.
  engine::Object* p = panel.get();
  // Tests activeInHierarchy, so the texts are not rebuilt while the panel or one of its parents is
  // inactive.
  if (p && p->activeInHierarchy()) show();
}

void PrivacyPanel::show() {
  const engine::SettingsStore& settings = world().settings();
  // The "asked" key is tested first, so the answer key counts only once the question has been put.
  // Asked 0 gives "not asked yet" whatever the answer key holds; asked 1 with answer 1 gives
  // "agreed"; asked 1 with answer 0 gives "non-personalised".
  setText(consentText, settings.getInt(kShowConsentKey, 0) == 0
                           ? "Ads: not asked yet (non-personalised ads)"
                       : settings.getInt(kSetConsentKey, 0) == 1
                           ? "Ads: you agreed to ads that match your interests"
                           : "Ads: you chose non-personalised ads");
  std::string events;
  if (auto* analytics = world().system<AnalyticsService>())
    for (const auto& line : analytics->lastEvents(kEventsShown)) events += line + "\n";
  // Each event adds at least its newline, so an empty string means there were no events or no
  // analytics service.
  setText(eventsText, events.empty() ? "No events are kept." : events);
}

void PrivacyPanel::Open() {
  screens::click(sound);
  if (engine::Object* p = panel.get()) p->setActive(true);
  // Fills the texts right away, so the panel does not appear with old ones until the next update.
  show();
}

void PrivacyPanel::Close() {
  if (engine::Object* p = panel.get()) p->setActive(false);
}

// Only brings up the dialog and stores nothing; the new wording appears through update once the
// settings have changed.
void PrivacyPanel::ChangeConsent() {
  screens::click(sound);
  if (engine::Object* d = consentDialog.get()) d->setActive(true);
}

void PrivacyPanel::EraseAnalytics() {
  screens::click(sound);
  if (auto* analytics = world().system<AnalyticsService>()) analytics->erase();
  log("analytics erased");
  // Runs after the erase, so the list is read from the emptied store.
  show();
}

void PrivacyPanel::ReadPrivacyPage() {
  world().openUrl(privacyPage);
}

void PrivacyPanel::bind(engine::TypeBuilder<PrivacyPanel>& type) {
  type.doc(
          "The main menu's privacy panel: `panel`, the ads answer in `consentText` (changed "
          "with `consentDialog`), the analytics store's last events in `eventsText`, erasing "
          "them, and `privacyPage`.")
      .field("panel", &PrivacyPanel::panel)
      .field("consentDialog", &PrivacyPanel::consentDialog)
      .field("consentText", &PrivacyPanel::consentText)
      .field("eventsText", &PrivacyPanel::eventsText)
      .field("privacyPage", &PrivacyPanel::privacyPage)
      .method("Open", &PrivacyPanel::Open)
      .method("Close", &PrivacyPanel::Close)
      .method("ChangeConsent", &PrivacyPanel::ChangeConsent)
      .method("EraseAnalytics", &PrivacyPanel::EraseAnalytics)
      .method("ReadPrivacyPage", &PrivacyPanel::ReadPrivacyPage);
}
