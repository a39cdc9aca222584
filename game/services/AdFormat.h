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

// The banner's size in canvas units. Ad sizes are in density-independent points and the
// canvas is a phone 360 points wide, so a point is 2 units: the standard banner (320 x 50)
// is 640 x 100, the medium rectangle (300 x 250) 600 x 500, and the smart banner the whole
// width by 100.
engine::Vec2 adSizeOnCanvas(AdSize size);
