#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class TypeBuilder;
class World;
}  // namespace engine

// Sizes and positions of the primary ad network's banners.
enum class AdSize { Banner = 0, SmartBanner = 1, MediumRectangle = 2 };
enum class AdPosition { Top = 0, Bottom = 1 };

// The ad facade the screens ask for banners and interstitials. Every request is recorded in
// the trace as {"kind":"ad","call":...}; the networks behind it live outside the game.
class AdsWrapper : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AdsWrapper";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<AdsWrapper>& type);

  enum class CurrentBanner { Nothing = 0, Smart = 1, Big = 2 };
  // The persistent object made when no scene brought a facade.
  static constexpr std::string_view kObjectName = "AdsWrapper";

  bool RespawnPreviousBanner = false;

  // The live facade of this world; made on first use (and kept across scene loads) when no
  // scene has brought one.
  static AdsWrapper& Instance(engine::World& world);

  void ShowBanner(AdSize _adSize, AdPosition _adpos);
  void ShowBigBanner(AdSize _adSize, AdPosition _adpos);
  void ShowInterstitial();
  // Parameterless forms for scene bindings and tests.
  void TestingBannerButton();
  void TestingBigBannerButton();

  CurrentBanner currentBanner() const { return _currentBanner; }

  void awake() override;

 private:
  void record(const char* call, AdSize size, AdPosition position);

  static inline engine::Handle<engine::Component> instance;
  CurrentBanner _currentBanner = CurrentBanner::Nothing;
};

const char* adSizeName(AdSize size);
const char* adPositionName(AdPosition position);
