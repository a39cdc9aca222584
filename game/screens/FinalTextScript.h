#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

// The final screen: the background fades in, the bubble slides in and the patient's thanks
// are typed into it; at the last letter the banner drops in, particles burst, the next level
// is unlocked, an interstitial is asked for and the level's completion is recorded.
class FinalTextScript : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FinalTextScript";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<FinalTextScript>& type);

  std::vector<engine::ObjectHandle> character;  // one figure per patient
  engine::ObjectHandle ParticlesEmit;
  engine::ObjectHandle NextPatientButton;  // shown once the thanks are typed, if a level follows
  engine::ObjectHandle loadingPanel;       // the next level's loading, as the level button's

  void start() override;
  void update() override;

  engine::Sequence BgAlpha();
  void TweenFinished();
  std::string GetWords(const std::string& text, float wordCount);
  // A tap on the bubble or Space: the whole text at once, ending as the typing would.
  void ShowWholeText();
  void Prefing();
  // The next level's introduction, as its level button opens it.
  void NextPatientClicked();

 private:
  void completed();
  // The level after this one, or 0 after the last.
  int nextLevel() const;

  std::string fullText1 =
      "I am very please and satisfied with my recent surgery! I was very comfortable throughout "
      "the procedure. I absolutely Love my new look! Thank you so much!";
  bool textAnimBool = false;
  bool nextBool = false;
  float timeElapsed = 0;
  float wordsPerSecond = 4;
};
