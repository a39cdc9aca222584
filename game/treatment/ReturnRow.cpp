/*
 * Plays the end of a step as a coroutine: after a pause it docks the tray, restores its look, runs
 * the row's actions and unlocks the next tray. The StepOps is held by value, so its failure flag
 * lives as long as the sequence does.
 */
#include "game/treatment/ReturnRow.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/treatment/StepOps.h"
#include "game/treatment/TreatmentScene.h"

namespace {
void restoreLook(StepOps& s, engine::Object& tray, TrayLook look) {
  switch (look) {
    case TrayLook::Unchanged:
      break;
    case TrayLook::Child0:
      s.restoreTrayLook(tray, 0);
      break;
    case TrayLook::Child0ThenChild1:
      s.hide(s.child(tray, 0));
      s.restoreTrayLook(tray, 1);
      break;
    case TrayLook::OwnImage:
      s.show(tray);
      break;
    case TrayLook::FirstOfChild0:
      s.hide(s.child(s.child(tray, 0), 0));
      s.show(tray);
      break;
  }
}
}  // namespace

engine::Sequence playReturn(StepOps s, engine::ObjectHandle trayHandle,
                            const ReturnRow* (TreatmentScene::*table)(std::string_view) const,
                            bool logged) {
  co_await s.after(0.55);
  engine::Object* tray = trayHandle.get();
  if (!tray) co_return;
  if (logged) s.owner().log("Move Back" + tray->name());
  const TreatmentScene* scene = treatmentSceneOf(s.owner().world());
  const ReturnRow* row = scene ? (scene->*table)(tray->name()) : nullptr;
  if (!row) co_return;
  if (row->docks) {
    const TrayRow* trayRow = scene->tray(row->tray);
    s.dock(tray, trayRow ? trayRow->restPosition() : tray->localPosition().xy());
  }
  restoreLook(s, *tray, row->look);
  row->before(s, *tray);
  // Resuming from a wait sets the flag back to ok, so a step that has failed must leave here or it
  // would go on.
  if (!s) co_return;
  // With a wait of 0, `after` is never called.
  if (row->wait > 0) {
    co_await s.after(row->wait);
    // The tray may have been destroyed during the wait, so it is looked up again.
    tray = s.get(trayHandle);
    if (!tray) co_return;
    row->after(s, *tray);
  }
  if (!row->unlocks.empty()) s.unlock(row->unlocks);
}
