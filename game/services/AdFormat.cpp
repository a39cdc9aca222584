/*
 * Turns the ad enums into names and banner sizes by fixed tables.
 */
#include "game/services/AdFormat.h"

const char* adSizeName(AdSize size) {
  switch (size) {
    case AdSize::Banner:
      return "Banner";
    case AdSize::SmartBanner:
      return "SmartBanner";
    case AdSize::MediumRectangle:
      return "MediumRectangle";
  }
  // Reached only by a value outside the enum, such as a cast number.
  return "Banner";
}

// Whatever is not Bottom counts as Top.
const char* adPositionName(AdPosition position) {
  return position == AdPosition::Bottom ? "Bottom" : "Top";
}

const char* adSlotName(AdSlot slot) {
  switch (slot) {
    case AdSlot::Banner:
      return "banner";
    case AdSlot::Large:
      return "large";
    case AdSlot::Interstitial:
      return "interstitial";
    case AdSlot::Rewarded:
      return "rewarded";
    case AdSlot::Return:
      return "return";
  }
  return "banner";
}

engine::Vec2 adSizeOnCanvas(AdSize size) {
  switch (size) {
    case AdSize::Banner:
      return {320, 50};
    case AdSize::SmartBanner:
      return {720, 50};
    case AdSize::MediumRectangle:
      return {300, 250};
  }
  // The fallback here is the smart banner's size, while adSizeName() falls back to "Banner".
  return {720, 50};
}
