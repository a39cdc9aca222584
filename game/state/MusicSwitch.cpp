#include "game/state/MusicSwitch.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/state/SettingsKeys.h"

namespace {
// A scene's own copy of the music removes itself in favour of the one kept from an earlier
// scene, but it is still found until the end of the frame: the one kept is the one to play.
engine::AudioSource* music(engine::World& world) {
  engine::Object* o = world.find("BackgroundMusic");
  if (o && o->destroyPending()) {
    for (const auto& root : world.persistentRoots()) {
      if (root->name() == "BackgroundMusic" && !root->destroyPending() &&
          root->activeInHierarchy()) {
        o = root.get();
        break;
      }
    }
  }
  return o ? o->get<engine::AudioSource>() : nullptr;
}
}  // namespace

void MusicSwitch::applyAtStart(engine::World& world, std::string_view buttonName,
                               std::string_view on, std::string_view off) {
  const int value = world.settings().getInt(kMusicKey, 0);
  if (value != 0 && value != 1) return;
  engine::AudioSource* source = music(world);
  if (!source) return;
  if (value == 0)
    source->play();
  else
    source->pause();
  if (buttonName.empty()) return;
  engine::Object* button = world.find(buttonName);
  engine::Image* image = button ? button->get<engine::Image>() : nullptr;
  if (image) image->setSprite({std::string(value == 0 ? on : off)});
}

void MusicSwitch::toggle(engine::World& world, engine::Image* button, std::string_view on,
                         std::string_view off) {
  const bool turnOn = world.settings().getInt(kMusicKey, 0) != 0;
  engine::AudioSource* source = music(world);
  if (!source) return;
  if (turnOn)
    source->play();
  else
    source->pause();
  if (!button) return;
  button->setSprite({std::string(turnOn ? on : off)});
  world.settings().setInt(kMusicKey, turnOn ? 0 : 1);
}
