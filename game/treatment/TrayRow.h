#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"

// One thing a press or release does to a tray or to the hints.
struct TrayAction {
  enum class Kind {
    Lift,       // hide the tray's image, show its first child's
    LiftWhole,  // hide the tray's image, activate its first child
    Drop,       // show the tray's image, hide its first child's
    DropWhole,  // show the tray's image, deactivate its first child
    ToFront,    // drawn above its siblings
    Show,       // the image of `name` (of the tray when empty)
    Hide,       // the image of `name` (of the tray when empty)
    ShowChild,  // the image of the child at `path`
    HideChild,  // the image of the child at `path`
    PlayFirstChildParticles,
    StopFirstChildParticles,
    LoopSound,  // play the audio source `name` unless it is playing
    StopSound,  // stop the audio source `name`
    StopSoundIfPlaying,
    RingIfHidden,  // show "CircleHint" and start its rotation, unless it is already shown
  };
  Kind kind;
  std::string_view name{};
  int childA = -1;  // child path: childA, then its child childB (if >= 0)
  int childB = -1;
};

// A tray of the table: what its press does, its slot, and what its release does (after it
// jumps back to the slot).
struct TrayRow {
  std::string_view tray;
  std::vector<TrayAction> press;
  engine::Vec2 slot;
  std::vector<TrayAction> release;
};

const TrayRow* findTrayRow(std::string_view tray);
const std::vector<TrayRow>& trayRows();
