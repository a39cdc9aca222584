/*
 * Holds emoji as UTF-8 strings ready to be joined into a message; being inline statics, they are
 * one object each, however many sources include them.
 */
#pragma once

#include <string>

// Single emoji characters (UTF-8) for the reminder texts.
class EmojiList {
 public:
  static inline const std::string GrinningFace = "\U0001F600";
  // U+263A fits the four-digit form; the others lie above U+FFFF and need \U with eight digits.
  static inline const std::string SmilingFace = "\u263A";
  static inline const std::string _maskFace = "\U0001F637";
  static inline const std::string _tempFace = "\U0001F915";
  static inline const std::string _manDoc = "\U0001F468";
  static inline const std::string _womenDoc = "\U0001F469";
  static inline const std::string _pill = "\U0001F48A";
  static inline const std::string _amblunce = "\U0001F691";
  static inline const std::string _injection = "\U0001F489";
  static inline const std::string _blood = "\U0001FA78";
  static inline const std::string _hospital = "\U0001F3E5";
};
