/*
 * Changes the player's settings and shows them on the labels. Each operation takes a copy of the
 * stored settings, alters one field, stores the whole copy and then calls show(), which reads the
 * store again. The panel holds no settings of its own, so the labels follow what Preferences
 * returns.
 */
#include "platform/kits/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/services/PlayerSettings.h"

namespace {
// A volume a tenth further, kept on the tenths (0.8 + 0.1 must read 90 %, not 89).
float stepped(float volume, int tenths) { return std::clamp(std::round(volume * 10.0f) + static_cast<float>(tenths), 0.0f, 10.0f) / 10.0f; }

// Rounds instead of truncating, so a product that lands just under a whole number does not lose a
// point.
std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%"; }
}  // namespace

void SettingsPanel::describe(Describe<SettingsPanel>& d) {
    d.field("musicText", &SettingsPanel::musicText, "label that shows the music volume")
        .field("soundText", &SettingsPanel::soundText, "label that shows the sound volume")
        .field("fullscreenText", &SettingsPanel::fullscreenText, "label that shows whether the game fills the screen")
        .op("musicUp", &SettingsPanel::musicUp, "music a tenth louder, up to full")
        .op("musicDown", &SettingsPanel::musicDown, "music a tenth quieter, down to silent")
        .op("soundUp", &SettingsPanel::soundUp, "sound cues a tenth louder, up to full")
        .op("soundDown", &SettingsPanel::soundDown, "sound cues a tenth quieter, down to silent")
        .op("toggleFullscreen", &SettingsPanel::toggleFullscreen, "switches between a window and the full screen")
        .op("Open", &SettingsPanel::Open, "shows the popup (activates its object)")
        .op("Close", &SettingsPanel::Close, "hides the popup (deactivates its object)");
}

// A volume off the tenths is rounded before the step: 0.75 becomes 8 tenths, so up gives 0.9 and
// down gives 0.7. At either end the clamp leaves the value as it is, and it is still stored.
void SettingsPanel::stepMusic(int tenths) {
    PlayerSettings s = Preferences::Get();
    s.musicVolume = stepped(s.musicVolume, tenths);
    Preferences::Set(s);
    show();
}

void SettingsPanel::stepSound(int tenths) {
    PlayerSettings s = Preferences::Get();
    s.soundVolume = stepped(s.soundVolume, tenths);
    Preferences::Set(s);
    show();
}

void SettingsPanel::toggleFullscreen() {
    PlayerSettings s = Preferences::Get();
    s.fullscreen = !s.fullscreen;
    Preferences::Set(s);
    show();
}

// Needs no refresh of its own, because onEnable calls show() when the panel comes on.
void SettingsPanel::Open() { gameObject().SetActive(true); }
void SettingsPanel::Close() { gameObject().SetActive(false); }

// Each label is optional: an unset one is skipped and the others are still written.
void SettingsPanel::show() {
    const PlayerSettings s = Preferences::Get();
    if (Text* t = musicText.get()) t->text = "Music " + percent(s.musicVolume);
    if (Text* t = soundText.get()) t->text = "Sound " + percent(s.soundVolume);
    if (Text* t = fullscreenText.get()) t->text = s.fullscreen ? "Fullscreen: on" : "Fullscreen: off";
}
