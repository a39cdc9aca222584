/*
 * Freezes scaled time and then waits in scaled time, so the menu cannot open until something
 * raises the time scale again.
 */
#include "game/screens/SplashScreen.h"

#include "engine/core/TypeBuilder.h"

#include "engine/core/World.h"

void SplashScreen::start() {
  world().setTimeScale(0);
  startCoroutine(LoadMainmenu(), "LoadMainmenu");
}

engine::Sequence SplashScreen::LoadMainmenu() {
  // Asked for ahead of the wait, so that preparation can use those three seconds.
  world().prepareScene("MainMenu");
  co_await engine::waitSeconds(3);
  world().loadScene("MainMenu");
}

void SplashScreen::bind(engine::TypeBuilder<SplashScreen>& type) {
  type.doc(
          "The splash: freezes time at its start-up and opens \"MainMenu\" 3 s of scaled time "
          "later (so only once the consent question is answered). Must start before "
          "`ConsentScript`.")
      .sequence("LoadMainmenu", &SplashScreen::LoadMainmenu);
}
