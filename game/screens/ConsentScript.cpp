/*
 * Asks the player for consent and keeps the result in two settings: one says whether the question
 * is settled, the other holds the answer. While the start-up question is open the time scale is 0,
 * and each of the three answers hides the dialog, stores its result and sets time running again.
 * Opening the privacy page settles the question but leaves the dialog and the time scale as they
 * are.
 */
#include "game/screens/ConsentScript.h"

#include "engine/core/TypeBuilder.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "game/services/KorvexAdsManager.h"
#include "game/state/SettingsKeys.h"

// A key that was never written reads as 0, so a first launch counts as open.
bool ConsentScript::showConsent(const engine::SettingsStore& settings) {
  return settings.getInt(kShowConsentKey, 0) == 0;
}

void ConsentScript::showDialog(bool shown) {
  if (engine::Object* d = dialog.get()) d->setActive(shown);
}

void ConsentScript::start() {
  if (!askAtStart) return;
  engine::SettingsStore& settings = world().settings();
  // Without ads the answer would change nothing: nothing is asked, and what is kept stays.
  const bool ask = KorvexAdsManager::servesAds() && showConsent(settings);
  // Both cases write the scale, so a 0 left from before does not outlast a start without a
  // question.
  world().setTimeScale(ask ? 0 : 1);
  showDialog(ask);
  if (!ask)
    log(settings.getInt(kSetConsentKey, 0) == 1 ? "Consent Given as True"
                                                : "Consent Given as False");
  log("Initailizing start called...");
}

// Reads the answer back from the settings, so callers must store it first: Yes logs 1, No logs 0.
void ConsentScript::answered(const char* button) {
  log(std::string("Consent: ") + button + " pressed Consent Given " +
      std::to_string(world().settings().getInt(kSetConsentKey, 0)));
}

void ConsentScript::Yes() {
  showDialog(false);
  world().settings().setInt(kShowConsentKey, 1);
  world().settings().setInt(kSetConsentKey, 1);
  world().setTimeScale(1);
  answered("Yes");
}

void ConsentScript::No() {
  showDialog(false);
  world().setTimeScale(1);
  world().settings().setInt(kShowConsentKey, 1);
  world().settings().setInt(kSetConsentKey, 0);
  answered("No");
}

void ConsentScript::Decline() {
  // The question stays open: it is asked again at the next launch.
  showDialog(false);
  world().settings().setInt(kSetConsentKey, 0);
  world().setTimeScale(1);
  answered("Decline");
}

void ConsentScript::openPrivacyPolicy() {
  // The answer itself is not written here, so a setConsent never stored goes on reading as 0.
  world().settings().setInt(kShowConsentKey, 1);
  world().openUrl(PrivacyPolicy);
}

void ConsentScript::ShowConsentDialog() {
  showDialog(true);
}

void ConsentScript::bind(engine::TypeBuilder<ConsentScript>& type) {
  type.doc(
          "The consent question of the splash. `PrivacyPolicy`: the privacy page; `dialog`: the "
          "consent panel; `askAtStart` false: asked only when shown again (the privacy panel).")
      .field("PrivacyPolicy", &ConsentScript::PrivacyPolicy)
      .field("dialog", &ConsentScript::dialog)
      .field("askAtStart", &ConsentScript::askAtStart)
      .method("Yes", &ConsentScript::Yes)
      .method("No", &ConsentScript::No)
      .method("Decline", &ConsentScript::Decline)
      .method("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy)
      .method("ShowConsentDialog", &ConsentScript::ShowConsentDialog);
}
