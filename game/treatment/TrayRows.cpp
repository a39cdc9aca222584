/*
 * Keeps one table with a row for each tray of the nose, lips, eyes, cheek and check-up scenes. A
 * row gives the tray's name, the actions of its press, the slot it returns to and the actions of
 * its release. The constants and small functions below build those actions and do nothing to a
 * scene themselves; the effect comes when other code carries out a row's lists. Other code reads
 * the table whole through trayRows() or one row at a time through findTrayRow().
 */
#include "game/treatment/TrayRow.h"

namespace {

using K = TrayAction::Kind;

// Sets only the kind, as the other constants here do: `name` stays empty and both child indices
// stay -1, so the action carries no target of its own.
constexpr TrayAction kLift{K::Lift};
// Belongs with kDropWhole. A row that activates the child on press must deactivate it on release,
// because kDrop would hide the child's image but leave the child itself active. The four injection
// trays use this pair.
constexpr TrayAction kLiftWhole{K::LiftWhole};
constexpr TrayAction kDrop{K::Drop};
constexpr TrayAction kDropWhole{K::DropWhole};
constexpr TrayAction kToFront{K::ToFront};
constexpr TrayAction kPlayCloud{K::PlayFirstChildParticles};
constexpr TrayAction kStopCloud{K::StopFirstChildParticles};
// The release of TissueBoxTrayEyes does not hide "CircleHint", so a second press can find the ring
// already shown; this kind then leaves it and its rotation alone.
constexpr TrayAction kRingIfHidden{K::RingIfHidden};
// An empty name means the tray itself. In TissueBoxTrayEyes this and showChild(0) together do what
// kLift does, which is why kDrop can undo them on release.
constexpr TrayAction kHideTray{K::Hide};

// The name is kept as a view, not copied. Pass a string literal or other text that lives as long
// as the table; a temporary std::string would leave the row pointing at freed characters.
constexpr TrayAction show(std::string_view name) {
  return {K::Show, name};
}
constexpr TrayAction hide(std::string_view name) {
  return {K::Hide, name};
}
// With b left at -1 the target is child a itself, so showChild(1) is the tray's second child. With
// both given it goes one level deeper: showChild(0, 0), used by LazerTrayEyes, is the first child
// of the first child.
constexpr TrayAction showChild(int a, int b = -1) {
  // The empty braces fill the place of `name`, so that a and b land in childA and childB.
  return {K::ShowChild, {}, a, b};
}
constexpr TrayAction hideChild(int a, int b = -1) {
  return {K::HideChild, {}, a, b};
}
constexpr TrayAction loopSound(std::string_view name) {
  return {K::LoopSound, name};
}
// Undoes loopSound on release and needs the same name: both spray trays start "SpraySound" on
// press and stop it here.
constexpr TrayAction stopSound(std::string_view name) {
  return {K::StopSound, name};
}
// For a sound that the tray's own press does not start. LazerTray has no loopSound in its press,
// so its release cannot assume that "LazerSound" is running.
constexpr TrayAction stopSoundIfPlaying(std::string_view name) {
  return {K::StopSoundIfPlaying, name};
}

// The rows are built on the first call, so the table is ready even when another file's static
// initializer asks for it. They are const and never resized, so references and pointers to rows
// stay valid until the program's statics are destroyed.
const std::vector<TrayRow>& table() {
  // Release is written out by hand, not derived from press, so a change to one list usually needs
  // its counterpart in the other. CottonTray, for instance, lifts, comes to front, swaps
  // "ArrowHint" for "PointHandHint", and on release jumps to (-80, -421), drops and swaps the
  // hints back. ClothTray and TopLight have an empty release and only move to their slot. No row
  // sets `rest`, so restPosition() gives the slot for all of them.
  static const std::vector<TrayRow> rows{
      // Nose.
      {"InjectionTray",
       {kLiftWhole, kToFront, hide("ArrowHint"), show("CircleHint")},
       {-250, -421},
       {kDropWhole, show("ArrowHint"), hide("CircleHint")}},
      {"CottonTray",
       {kLift, kToFront, hide("ArrowHint"), show("PointHandHint")},
       {-80, -421},
       {kDrop, show("ArrowHint"), hide("PointHandHint")}},
      {"KnifeTray",
       {kLift, kToFront, hide("ArrowHint"), show("CircleHint")},
       {80, -421},
       {kDrop, show("ArrowHint"), hide("CircleHint")}},
      {"LensTray", {kLift, kToFront, hide("ArrowHint")}, {250, -421}, {kDrop, show("ArrowHint")}},
      {"LazerTray",
       {kLift, showChild(1), kToFront, hide("ArrowHint"), show("AppliedHint")},
       {-209, -397},
       {kDrop, hideChild(1), show("ArrowHint"), hide("AppliedHint"),
        stopSoundIfPlaying("LazerSound")}},
      {"DropperTray",
       {kLift, kToFront, hide("ArrowHint"), show("AppliedHint")},
       {21, -431},
       {kDrop, show("ArrowHint"), hide("AppliedHint")}},
      {"BoneAngleTray",
       {kLift, kToFront, hide("ArrowHint"), show("AppliedHint")},
       {235, -419},
       {kDrop, show("ArrowHint"), hide("AppliedHint")}},
      {"NeedleTray",
       {kToFront, hide("ArrowHint"), show("CircleHint")},
       {-119, -389},
       {show("ArrowHint"), hide("CircleHint")}},
      {"BandageTray", {kToFront, hide("ArrowHint")}, {198, -386}, {show("ArrowHint")}},
      // Lips.
      {"InjectionTrayLips",
       {kLiftWhole, kToFront, hide("ArrowHint"), show("CircleHint")},
       {-250, -421},
       {kDropWhole, show("ArrowHint"), hide("CircleHint")}},
      {"ChipStickTray", {kToFront}, {0, -402}, {show("ArrowHint")}},
      {"SprayTray",
       {kPlayCloud, hide("ArrowHint"), show("CircleHint"), kToFront, loopSound("SpraySound")},
       {-245, -363},
       {kStopCloud, show("ArrowHint"), hide("CircleHint"), stopSound("SpraySound")}},
      {"TissueBoxTray",
       {kLift, kToFront, hide("ArrowHint")},
       {240, -362},
       {kDrop, show("ArrowHint")}},
      {"WaxMachineTray", {kToFront, hide("ArrowHint")}, {0, -485}, {show("ArrowHint")}},
      {"TissueBoxTray2",
       {kLift, kToFront, hide("ArrowHint")},
       {240, -372},
       {kDrop, show("ArrowHint")}},
      // Eyes.
      {"InjectionTrayEyes",
       {kLiftWhole, hide("ArrowHint1"), kToFront},
       {110, 99},
       {kDropWhole, show("ArrowHint1")}},
      {"TissueBoxTrayEyes",
       {kHideTray, kRingIfHidden, hide("ArrowHint1"), showChild(0), kToFront},
       {-145, 140},
       {kDrop, show("ArrowHint1")}},
      {"ClothTray", {kToFront}, {212, 93}, {}},
      {"TopLight", {kToFront}, {-148, 326}, {}},
      {"Marker",
       {hide("ArrowHint"), show("CircleHint2"), kToFront},
       {-211, -376},
       {show("ArrowHint"), hide("CircleHint2")}},
      {"CottonTrayEyes",
       {kLift, kToFront, hide("ArrowHint"), show("PointHandHint2")},
       {-29, -419},
       {kDrop, show("ArrowHint"), hide("PointHandHint2")}},
      {"LazerTrayEyes",
       {kLift, showChild(0, 0), hide("ArrowHint"), show("CircleHint2"), kToFront},
       {196, -397},
       {kDrop, hideChild(0, 0), show("ArrowHint"), hide("CircleHint2")}},
      {"ScissorTray",
       {kLift, showChild(1), hide("ArrowHint"), show("CircleHint2"), kToFront},
       {-213, -386},
       {kDrop, hideChild(1), show("ArrowHint"), hide("CircleHint2")}},
      {"GelTray", {kLift, kToFront, show("ArrowHint")}, {0, -386}, {kDrop, hide("ArrowHint")}},
      {"EyeBrowTray",
       {kLift, kToFront, hide("ArrowHint")},
       {239, -386},
       {kDrop, hide("ArrowHint")}},
      // Cheek.
      {"InjectionTrayCheek",
       {kLiftWhole, kToFront, hide("ArrowHint"), show("CircleHint")},
       {0, -421},
       {kDropWhole, show("ArrowHint"), hide("CircleHint")}},
      {"CottonTrayCheek",
       {kLift, kToFront, hide("ArrowHint")},
       {-200, -421},
       {kDrop, show("ArrowHint")}},
      {"GelTrayCheek",
       {kLift, kToFront, hide("ArrowHint")},
       {220, -421},
       {kDrop, show("ArrowHint")}},
      {"BandageTrayCheek", {kToFront, hide("ArrowHint")}, {29, -406}, {show("ArrowHint")}},
      {"NeedleTrayCheek",
       {kToFront, hide("ArrowHint"), show("CircleHint")},
       {-192, -389},
       {show("ArrowHint"), hide("CircleHint")}},
      {"ScissorTrayCheek",
       {kLift, showChild(1), kToFront, hide("ArrowHint"), show("CircleHint")},
       {220, -401},
       {kDrop, hideChild(1), show("ArrowHint"), hide("CircleHint")}},
      {"BleechTrayCheek",
       {kLift, show("BleechTrayEmpty"), kToFront, hide("ArrowHint")},
       {-185, -360},
       {kDrop, hide("BleechTrayEmpty"), show("ArrowHint")}},
      {"SprayTrayCheek",
       {kPlayCloud, kToFront, hide("ArrowHint"), loopSound("SpraySound")},
       {15, -354},
       {kStopCloud, show("ArrowHint"), stopSound("SpraySound")}},
      {"TissueBoxTrayCheek",
       {kLift, kToFront, hide("ArrowHint")},
       {231, -350},
       {kDrop, show("ArrowHint")}},
      // Check-up.
      {"BpTray",
       {kLift, kToFront, hide("ArrowHint"), show("AppliedHint")},
       {-206, -379},
       {kDrop, show("ArrowHint"), hide("AppliedHint")}},
      {"SthethTray",
       {kLift, kToFront, hide("ArrowHint"), show("AppliedHint")},
       {5, -379},
       {kDrop, show("ArrowHint"), hide("AppliedHint")}},
      {"ThermometerTray",
       {kLift, kToFront, hide("ArrowHint"), show("AppliedHint")},
       {210, -379},
       {kDrop, show("ArrowHint"), hide("AppliedHint")}},
  };
  return rows;
}

}  // namespace

// Hands out the shared table by reference, without a copy; callers may keep the reference.
const std::vector<TrayRow>& trayRows() {
  return table();
}

// Compares the whole name, case included, so "TissueBoxTray" does not match "TissueBoxTray2" or
// "TissueBoxTrayEyes". The scan stops at the first match, so a second row with the same name would
// never be found.
const TrayRow* findTrayRow(std::string_view tray) {
  for (const TrayRow& row : table())
    if (row.tray == tray) return &row;
  // An unknown or empty name ends here, so callers must test the result before using it.
  return nullptr;
}
