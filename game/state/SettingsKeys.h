#pragma once

#include <string_view>

// Keys of the persistent settings store. All values are integers; a key never written reads 0.
// The level unlock keys are Constants::level2Pref to level4Pref.

// 0: background music plays; 1: paused. Other values change nothing at scene start.
inline constexpr std::string_view kMusicKey = "Music";
// Effect-sound switch of the settings panels; nothing else reads it.
inline constexpr std::string_view kSoundKey = "Sound";
// Patient n is selectable when the value is at least n - 1.
inline constexpr std::string_view kUnlockCharactersKey = "UnlockCharacters";
// 1: the player consented to personalised advertising.
inline constexpr std::string_view kSetConsentKey = "setConsent";
// 0: the consent dialog still has to be shown.
inline constexpr std::string_view kShowConsentKey = "showConsent";
// 0: the player turned the daily reminder off; 1 or never written: on.
inline constexpr std::string_view kDailyReminderKey = "DailyReminder";
// 1: the game enabled the player's own reminder timer (at the first launch with reminders on).
inline constexpr std::string_view kReminderTimerKey = "ReminderTimerEnabled";
// 1: comfort mode: a tool is tapped to pick it up and its spot tapped to use it there, with
// large hit areas, instead of dragged. 0 (the default): the tools are dragged.
inline constexpr std::string_view kComfortModeKey = "ComfortMode";
