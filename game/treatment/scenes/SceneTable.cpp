#include "game/treatment/TreatmentScene.h"

// Each scene's entry, filled in its own file in this folder.
const TreatmentScene& checkupScene();
const TreatmentScene& noseScene();
const TreatmentScene& lipsScene();
const TreatmentScene& eyesScene();
const TreatmentScene& cheekScene();

std::span<const TreatmentScene* const> treatmentScenes() {
  // One line a scene. The order matters only to the injection walk (nose, lips, eyes, cheek).
  static const TreatmentScene* const kScenes[] = {
      &checkupScene(), &noseScene(), &lipsScene(), &eyesScene(), &cheekScene(),
  };
  return kScenes;
}
