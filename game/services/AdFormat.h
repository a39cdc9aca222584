#pragma once

#include "engine/core/Vec2.h"

// Sizes and positions of the primary ad network's banners.
enum class AdSize { Banner = 0, SmartBanner = 1, MediumRectangle = 2 };
enum class AdPosition { Top = 0, Bottom = 1 };
// Where a network shows an ad: its two banner slots and its full-screen formats.
enum class AdSlot { Banner, Large, Interstitial, Rewarded, Return };

const char* adSizeName(AdSize size);
const char* adPositionName(AdPosition position);
const char* adSlotName(AdSlot slot);

// The banner's size in canvas units: a point of the ad sizes is a canvas unit, so the standard
// banner is 320 x 50, the medium rectangle 300 x 250, and the smart banner the canvas's whole
// width by 50.
engine::Vec2 adSizeOnCanvas(AdSize size);
