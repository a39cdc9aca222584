/*
 * Registers the type's description; the keeping itself comes from the base class
 * engine::DontDestroyOnLoad.
 */
#include "game/screens/DontDestroySound.h"

#include "engine/core/TypeBuilder.h"

void DontDestroySound::bind(engine::TypeBuilder<DontDestroySound>& type) {
  type.doc(
      "Keeps its object (\"BackgroundMusic\") across scene loads; a later copy removes itself "
      "while one lives.");
}
