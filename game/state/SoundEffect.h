#pragma once

// The short effects, by the numbers that scenes give "audioClipSound" and the trace records.
enum class SoundEffect : int {
  kButton = 0,
  kHeartBeat = 1,
  kThermometer = 2,
  kTissueRubbing = 3,
  kLightAttach = 4,
  kDropper = 5,
  kStitch = 6,
  kBandage = 7,
  kScissorCut = 8,
};
