#include "game/state/StateFields.h"

#include "game/state/Constants.h"
#include "game/state/StaticVariables.h"

const std::vector<StateField>& stateFields() {
  using S = StaticVariables;
  static const std::vector<StateField> fields{
      {"CottonAlpha", &S::CottonAlpha},
      {"SprayAlpha", &S::SprayAlpha},
      {"TissueAlpha", &S::TissueAlpha},
      {"TissueAlpha2", &S::TissueAlpha2},
      {"MakerMArkAlpha", &S::MakerMArkAlpha},
      {"knifeBool", &S::knifeBool},
      {"InjectionFillingReady", &S::InjectionFillingReady},
      {"LazerInjuryAlpha", &S::LazerInjuryAlpha},
      {"dropperCollide", &S::dropperCollide},
      {"StitchDone", &S::StitchDone},
      {"StitchCount", &S::StitchCount},
      {"ChipStickCount", &S::ChipStickCount},
      {"WaxCount", &S::WaxCount},
      {"LipsInjectionAlpha", &S::LipsInjectionAlpha},
      {"CharacterSelect", &S::CharacterSelect},
      {"SurgeryNumber", &S::SurgeryNumber},
      {"MarkerDragStart", &S::MarkerDragStart},
      {"LazerDragStart", &S::LazerDragStart},
      {"DragForward", &S::DragForward},
      {"DragBack", &S::DragBack},
      {"ScissorCutCount", &S::ScissorCutCount},
      {"BleechPasteAlpha", &S::BleechPasteAlpha},
      {"WaterDropsAlpha", &S::WaterDropsAlpha},
      {"EyeBlinkStop", &S::EyeBlinkStop},
      {"GelSpreadVariable", &S::GelSpreadVariable},
      {"GelSpreadVariableCheek", &S::GelSpreadVariableCheek},
      {"currentLevel", &Constants::currentLevel},
  };
  return fields;
}
