#pragma once
// The player's language and the settings that make the game easier to read, hear and play,
// a part of the player's settings.
#include <string>

struct ReadingSettings {
    // A language code the game has ("en", "de", "es"), or "" to follow the system's locale.
    std::string language;
    int textSize = 0;      // a step of kTextSizes
    bool relaxed = false;  // countdowns give kRelaxedTime times their seconds
    bool captions = false;  // the sound cues show as lines of text
    bool colourMarks = false;  // a colour that is an answer carries its pattern
    bool reducedMotion = false;  // cameras cut instead of swinging, fades last kShortFade at most
    bool toggleHolds = false;    // a hold the game asks for (the car's pedals) latches at a press
    bool operator==(const ReadingSettings&) const = default;

    float textScale() const;
    // A countdown's seconds, in relaxed mode the longer time.
    float countdown(float seconds) const { return relaxed ? seconds * kRelaxedTime : seconds; }
    static constexpr float kRelaxedTime = 1.5f;
    static constexpr float kShortFade = 0.25f;  // seconds
};

// The languages the settings offer, in the order a press steps through them; "" follows the
// system. Each is named in its own language, as a player looks for it.
struct LanguageChoice {
    const char* code;
    const char* name;
};
inline constexpr LanguageChoice kLanguageChoices[] = {{"", "System"}, {"en", "English"}, {"de", "Deutsch"}, {"es", "Español"}};

// The text sizes, each a scale of every text on screen.
struct TextSizeChoice {
    const char* name;
    float scale;
};
inline constexpr TextSizeChoice kTextSizes[] = {{"Normal", 1.0f}, {"Large", 1.25f}, {"Largest", 1.5f}};
inline constexpr int kTextSizeCount = static_cast<int>(sizeof kTextSizes / sizeof kTextSizes[0]);

inline float ReadingSettings::textScale() const { return kTextSizes[textSize >= 0 && textSize < kTextSizeCount ? textSize : 0].scale; }
