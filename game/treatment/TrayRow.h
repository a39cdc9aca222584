#pragma once

#include <optional>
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

  // The words the scene tables are written in.
  static constexpr TrayAction lift() { return {Kind::Lift}; }
  static constexpr TrayAction liftWhole() { return {Kind::LiftWhole}; }
  static constexpr TrayAction drop() { return {Kind::Drop}; }
  static constexpr TrayAction dropWhole() { return {Kind::DropWhole}; }
  static constexpr TrayAction toFront() { return {Kind::ToFront}; }
  static constexpr TrayAction playCloud() { return {Kind::PlayFirstChildParticles}; }
  static constexpr TrayAction stopCloud() { return {Kind::StopFirstChildParticles}; }
  static constexpr TrayAction ringIfHidden() { return {Kind::RingIfHidden}; }
  static constexpr TrayAction hideTray() { return {Kind::Hide}; }
  static constexpr TrayAction show(std::string_view n) { return {Kind::Show, n}; }
  static constexpr TrayAction hide(std::string_view n) { return {Kind::Hide, n}; }
  static constexpr TrayAction showChild(int a, int b = -1) { return {Kind::ShowChild, {}, a, b}; }
  static constexpr TrayAction hideChild(int a, int b = -1) { return {Kind::HideChild, {}, a, b}; }
  static constexpr TrayAction loopSound(std::string_view n) { return {Kind::LoopSound, n}; }
  static constexpr TrayAction stopSound(std::string_view n) { return {Kind::StopSound, n}; }
  static constexpr TrayAction stopSoundIfPlaying(std::string_view n) {
    return {Kind::StopSoundIfPlaying, n};
  }
};

// A tray of a scene: what its press does, the slot it jumps back to on release, what its
// release does, and where it rests when a step gives it back (its slot unless said otherwise).
struct TrayRow {
  std::string_view tray;
  std::vector<TrayAction> press;
  engine::Vec2 slot;
  std::vector<TrayAction> release;
  std::optional<engine::Vec2> rest{};

  engine::Vec2 restPosition() const { return rest.value_or(slot); }
};

// A tray that is a scene sprite dragged by `ToolMove`: the arrow hides while it is held, and
// on release it jumps to `releasedAt` (world position) and the arrow shows.
struct SpriteTrayRow {
  std::string_view tray;
  engine::Vec2 releasedAt;
};
