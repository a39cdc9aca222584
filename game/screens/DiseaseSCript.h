#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

class SoundEffectPlay;

// The patient introduction: the patient slides in, the bubble pops up and the complaint is
// typed into "diseaseText"; then the next button rises from below and leads to the check-up.
class DiseaseSCript : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DiseaseSCript";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<DiseaseSCript>& type);

  engine::ObjectHandle character;
  engine::ObjectHandle next;
  engine::ObjectHandle popup;

  void awake() override;
  void start() override;
  void update() override;

  engine::Sequence CharacterAnimations();
  std::string GetWords(const std::string& text, float wordCount);
  // A tap on the bubble or Space: the whole text at once, ending as the typing would.
  void ShowWholeText();
  engine::Sequence NextButtonAnimation(engine::ObjectHandle obj);
  void NextClicked(engine::ObjectHandle obj);
  engine::Sequence nextClickedDelay();
  void homeClicked(engine::ObjectHandle image);
  engine::Sequence homeClickedStart();

  const std::string& complaint() const { return fullText2; }

 private:
  std::string fullText2;
  float wordsPerSecond = 2;
  float timeElapsed = 0;
  bool textAnimBool = false;
  bool nextBool = false;
  engine::Handle<SoundEffectPlay> MSState;
};
