/*
 * Checks the field table from stateFields() against the statics it points into, then the treatment
 * reset, the settings keys and the text formatting. Each table entry pairs a name with a typed
 * pointer, a start value and a keptOnReset flag, so the reset test can walk the table both to
 * dirty the fields and to check them. The statics outlive a single test, which is why the reset
 * test puts back by hand what the reset leaves alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <variant>

#include "engine/settings/SettingsStore.h"
#include "game/state/Constants.h"
#include "game/state/SettingsKeys.h"
#include "game/state/StateFields.h"
#include "game/state/StaticVariables.h"
#include "game/state/TextFormat.h"

namespace {
// Throws on an unknown name, so a misspelling stops the test at the lookup. The result refers into
// the container behind stateFields(), which must outlive the call.
const StateField& field(const std::string& name) {
  for (const auto& f : stateFields())
    if (f.name == name) return f;
  throw std::runtime_error("no field " + name);
}
}  // namespace

TEST(StateFields, NamesAreUniqueAndPointAtTheFields) {
  std::set<std::string> names;
  for (const auto& f : stateFields()) EXPECT_TRUE(names.insert(f.name).second) << f.name;
  // 26 scalar fields of the treatment state and the current level.
  EXPECT_EQ(names.size(), 27u);
  // Addresses are compared, not values: two fields may both hold 1, but only the right wiring
  // gives the same pointer. One field of each pointer type is sampled.
  EXPECT_EQ(std::get<float*>(field("MakerMArkAlpha").value), &StaticVariables::MakerMArkAlpha);
  EXPECT_EQ(std::get<int*>(field("currentLevel").value), &Constants::currentLevel);
  EXPECT_EQ(std::get<bool*>(field("GelSpreadVariableCheek").value),
            &StaticVariables::GelSpreadVariableCheek);
}

TEST(ResetAllVariables, RestoresTheTreatmentButKeepsPatientRegionAndLevel) {
  using S = StaticVariables;
  // Values other than the start values 3, 1, "" and 1, so that a reset touching them would show.
  S::CharacterSelect = 4;
  S::SurgeryNumber = 2;
  S::namesArray[1] = "Ana";
  Constants::currentLevel = 3;
  // Dirty every treatment field.
  for (const auto& f : stateFields()) {
    if (f.name == "CharacterSelect" || f.name == "SurgeryNumber" || f.name == "currentLevel")
      continue;
    std::visit(
        [](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          // True and 7 differ from the start values false, 0 and 1, so a field the reset misses
          // cannot pass by chance.
          if constexpr (std::is_same_v<T, bool>)
            *p = true;
          else
            *p = static_cast<T>(7);
        },
        f.value);
  }

  S::resetAllVariables();

  EXPECT_EQ(S::CharacterSelect, 4);
  EXPECT_EQ(S::SurgeryNumber, 2);
  EXPECT_EQ(S::namesArray[1], "Ana");
  EXPECT_EQ(Constants::currentLevel, 3);
  EXPECT_EQ(S::CottonAlpha, 0.0f);
  EXPECT_EQ(S::BleechPasteAlpha, 0.0f);
  EXPECT_EQ(S::WaterDropsAlpha, 0.0f);
  for (float* alpha : {&S::SprayAlpha, &S::TissueAlpha, &S::TissueAlpha2, &S::MakerMArkAlpha,
                       &S::LazerInjuryAlpha, &S::LipsInjectionAlpha})
    EXPECT_EQ(*alpha, 1.0f);
  for (int* counter : {&S::StitchCount, &S::ChipStickCount, &S::WaxCount, &S::ScissorCutCount})
    EXPECT_EQ(*counter, 0);
  for (const auto& f : stateFields()) {
    if (auto* b = std::get_if<bool*>(&f.value)) {
      EXPECT_FALSE(**b) << f.name;
    }
  }
  // Every field the list resets is at its start value again; the kept ones are patient, region and
  // level.
  size_t kept = 0;
  for (const auto& f : stateFields()) {
    kept += f.keptOnReset;
    if (f.keptOnReset) continue;
    std::visit(
        [&](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          // std::get throws if an entry's start value has another type than its pointer, so this
          // checks the table's types as well.
          EXPECT_EQ(*p, std::get<T>(f.start)) << f.name;
        },
        f.value);
  }
  EXPECT_EQ(kept, 3u);

  S::CharacterSelect = 3;
  S::SurgeryNumber = 1;
  S::namesArray[1].clear();
  Constants::currentLevel = 1;
}

TEST(SettingsKeys, UnwrittenKeysReadZero) {
  engine::SettingsStore store;
  for (std::string_view key :
       {kMusicKey, kSoundKey, Constants::level2Pref, Constants::level3Pref, Constants::level4Pref,
        kUnlockCharactersKey, kSetConsentKey, kShowConsentKey}) {
    EXPECT_FALSE(store.hasKey(key)) << key;
    EXPECT_EQ(store.getInt(key, 0), 0) << key;
  }
  EXPECT_EQ(kMusicKey, "Music");
  EXPECT_EQ(Constants::level3Pref, "Level3Unlocked");
  EXPECT_EQ(kSetConsentKey, "setConsent");
}

TEST(TextFormat, FloatsAsTheLogShowsThem) {
  EXPECT_EQ(floatText(1.0f - 0.05f), "0.95");
  EXPECT_EQ(floatText(1.0f), "1");
  // The float difference is about 0.39999998; it reads 0.4 only when rounded to seven significant
  // digits or fewer.
  EXPECT_EQ(floatText(0.7f - 0.3f), "0.4");
  EXPECT_EQ(boolText(true), "True");
  EXPECT_EQ(boolText(false), "False");
}
