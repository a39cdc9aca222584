#pragma once

// The shared state, declared once. Each line: X(type, name, start value, on reset).
// `StaticVariables` and `Constants` declare their fields from these lists,
// `StaticVariables::resetAllVariables` puts the `Reset` ones back to their start values, and
// `stateFields()` (the driver's `expect state`) lists them all. A new field is one line here.
#define STATIC_VARIABLES_FIELDS(X)               \
  X(float, CottonAlpha, 0, Reset)                \
  X(float, SprayAlpha, 1, Reset)                 \
  X(float, TissueAlpha, 1, Reset)                \
  X(float, TissueAlpha2, 1, Reset)               \
  X(float, MakerMArkAlpha, 1, Reset)             \
  X(bool, knifeBool, false, Reset)               \
  X(bool, InjectionFillingReady, false, Reset)   \
  X(float, LazerInjuryAlpha, 1, Reset)           \
  X(bool, dropperCollide, false, Reset)          \
  X(bool, StitchDone, false, Reset)              \
  X(int, StitchCount, 0, Reset)                  \
  X(int, ChipStickCount, 0, Reset)               \
  X(int, WaxCount, 0, Reset)                     \
  X(float, LipsInjectionAlpha, 1, Reset)         \
  X(int, CharacterSelect, 3, Keep) /* patient */ \
  X(int, SurgeryNumber, 1, Keep)   /* region */  \
  X(bool, MarkerDragStart, false, Reset)         \
  X(bool, LazerDragStart, false, Reset)          \
  X(bool, DragForward, false, Reset)             \
  X(bool, DragBack, false, Reset)                \
  X(int, ScissorCutCount, 0, Reset)              \
  X(float, BleechPasteAlpha, 0, Reset)           \
  X(float, WaterDropsAlpha, 0, Reset)            \
  X(bool, EyeBlinkStop, false, Reset)            \
  X(bool, GelSpreadVariable, false, Reset)       \
  X(bool, GelSpreadVariableCheek, false, Reset)

// Set by the level buttons; never reset.
#define CONSTANTS_FIELDS(X) X(int, currentLevel, 1, Keep)

// What `resetAllVariables` does with a field.
enum class OnReset { Reset, Keep };

#define SURGERY_STATE_DECLARE(type, name, start, onReset) static inline type name = start;
