#pragma once

#include <array>
#include <string>

// The treatment state that every scene shares. Plain static fields, reached directly by name;
// the automation driver reads the scalar ones through stateFields().
class StaticVariables {
 public:
  static inline float CottonAlpha = 0;
  static inline float SprayAlpha = 1;
  static inline float TissueAlpha = 1;
  static inline float TissueAlpha2 = 1;
  static inline float MakerMArkAlpha = 1;
  static inline bool knifeBool = false;
  static inline bool InjectionFillingReady = false;
  static inline float LazerInjuryAlpha = 1;
  static inline bool dropperCollide = false;
  static inline bool StitchDone = false;
  static inline int StitchCount = 0;
  static inline int ChipStickCount = 0;
  static inline int WaxCount = 0;
  static inline float LipsInjectionAlpha = 1;
  static inline int CharacterSelect = 3;
  static inline int SurgeryNumber = 1;
  static inline bool MarkerDragStart = false;
  static inline bool LazerDragStart = false;
  static inline bool DragForward = false;
  static inline bool DragBack = false;
  static inline int ScissorCutCount = 0;
  static inline float BleechPasteAlpha = 0;
  static inline float WaterDropsAlpha = 0;
  static inline bool EyeBlinkStop = false;
  static inline bool GelSpreadVariable = false;
  static inline bool GelSpreadVariableCheek = false;
  static inline std::array<std::string, 3> namesArray{};

  // Back to the start values, except the chosen patient, region, names and level, which the
  // player keeps when leaving through a home button.
  static void resetAllVariables();
};
