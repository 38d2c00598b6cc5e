#pragma once
// The language and reading keys of settings.json:
//   "language": "de"   a language code, or "" (the default) to follow the system
//   "textSize": 1      a step of the text sizes, 0 (the default) to 2
//   "relaxed": true    countdowns give more time (false by default)
//   "captions": true   the sound cues show as captions (false by default)
//   "colourMarks": true  a colour that is an answer carries a pattern (false by default)
//   "reducedMotion": true  no camera swings, short fades (false by default)
//   "toggleHolds": true  a pedal latches at a press instead of being held (false by default)
// A missing key keeps the default; a value of the wrong kind throws with the key's name.
#include <nlohmann/json.hpp>

#include "platform/services/ReadingSettings.h"

void readReadingSettings(const nlohmann::json& j, ReadingSettings& r);
void writeReadingSettings(nlohmann::json& j, const ReadingSettings& r);
