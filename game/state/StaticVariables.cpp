#include "game/state/StaticVariables.h"

void StaticVariables::resetAllVariables() {
  CottonAlpha = 0;
  SprayAlpha = 1;
  TissueAlpha = 1;
  TissueAlpha2 = 1;
  MakerMArkAlpha = 1;
  knifeBool = false;
  InjectionFillingReady = false;
  LazerInjuryAlpha = 1;
  dropperCollide = false;
  StitchDone = false;
  StitchCount = 0;
  ChipStickCount = 0;
  WaxCount = 0;
  LipsInjectionAlpha = 1;
  MarkerDragStart = false;
  LazerDragStart = false;
  DragForward = false;
  DragBack = false;
  ScissorCutCount = 0;
  BleechPasteAlpha = 0;
  WaterDropsAlpha = 0;
  EyeBlinkStop = false;
  GelSpreadVariable = false;
  GelSpreadVariableCheek = false;
}
