/*
 * Steps and switches the player's reading settings and writes them out on labels. Every change
 * follows one path: copy the whole settings from Preferences, alter one field, hand the copy back
 * with Set, then call show. The panel keeps no copy of its own between calls, so the labels are
 * drawn from what Preferences returns, and show must come after Set to display the new value.
 */
#include "platform/kits/ReadingPanel.h"

#include <iterator>

#include "platform/core/SceneObject.h"
#include "platform/services/PlayerSettings.h"

namespace {
// Its place among the choices; a code the panel does not offer (the test language) counts as
// the system's.
size_t choiceOf(const std::string& code) {
    // The position found here serves both to step on from and to name the language. An unknown
    // code gives 0, the same as the first choice, so a caller that must tell them apart has to
    // look at the code too.
    for (size_t i = 0; i < std::size(kLanguageChoices); ++i)
        if (code == kLanguageChoices[i].code) return i;
    return 0;
}
}  // namespace

void ReadingPanel::describe(Describe<ReadingPanel>& d) {
    d.field("languageText", &ReadingPanel::languageText, "label that shows the language chosen")
        .field("textSizeText", &ReadingPanel::textSizeText, "label that shows the text size")
        .field("relaxedText", &ReadingPanel::relaxedText, "label that shows whether relaxed mode is on")
        .field("captionsText", &ReadingPanel::captionsText, "label that shows whether the sound cues are captioned")
        .field("marksText", &ReadingPanel::marksText, "label that shows whether colours carry their patterns")
        .field("motionText", &ReadingPanel::motionText, "label that shows whether motion is reduced")
        .field("holdsText", &ReadingPanel::holdsText, "label that shows whether a press toggles what the game asks to hold")
        .op("nextLanguage", &ReadingPanel::nextLanguage, "steps to the next language, after the last back to the system's")
        .op("nextTextSize", &ReadingPanel::nextTextSize, "steps to the next text size, after the largest back to normal")
        .op("toggleRelaxed", &ReadingPanel::toggleRelaxed, "switches relaxed mode (more time for countdowns) on or off")
        .op("toggleCaptions", &ReadingPanel::toggleCaptions, "switches the sound cues' captions on or off")
        .op("toggleColourMarks", &ReadingPanel::toggleColourMarks, "switches the colours' patterns on or off")
        .op("toggleReducedMotion", &ReadingPanel::toggleReducedMotion, "switches reduced motion (camera cuts, short fades) on or off")
        .op("toggleHolds", &ReadingPanel::toggleHolds, "switches toggles for holds (a pedal latches at a press) on or off")
        .op("Open", &ReadingPanel::Open, "shows the page (activates its object)")
        .op("Close", &ReadingPanel::Close, "hides the page (deactivates its object)");
}

void ReadingPanel::nextLanguage() {
    PlayerSettings s = Preferences::Get();
    // The remainder wraps the last choice round to the first. From a code that is not on the list,
    // choiceOf gives 0, so the step lands on choice 1 and the unlisted code is replaced.
    s.reading.language = kLanguageChoices[(choiceOf(s.reading.language) + 1) % std::size(kLanguageChoices)].code;
    Preferences::Set(s);
    show();
}

void ReadingPanel::nextTextSize() {
    PlayerSettings s = Preferences::Get();
    // Sizes are stored as a position in kTextSizes; with three of them the steps would run 0, 1, 2
    // and back to 0.
    s.reading.textSize = (s.reading.textSize + 1) % kTextSizeCount;
    Preferences::Set(s);
    show();
}

void ReadingPanel::toggleRelaxed() {
    PlayerSettings s = Preferences::Get();
    // The quiz kit gets its question time through the same reading settings, so this switch also
    // lengthens or shortens its countdown.
    s.reading.relaxed = !s.reading.relaxed;
    Preferences::Set(s);
    show();
}

void ReadingPanel::toggleCaptions() {
    PlayerSettings s = Preferences::Get();
    // Set receives the full settings, so the copy must come from a fresh Get; an older one would
    // put back values changed elsewhere since.
    s.reading.captions = !s.reading.captions;
    Preferences::Set(s);
    show();
}

void ReadingPanel::toggleColourMarks() {
    PlayerSettings s = Preferences::Get();
    s.reading.colourMarks = !s.reading.colourMarks;
    Preferences::Set(s);
    show();
}

void ReadingPanel::toggleReducedMotion() {
    PlayerSettings s = Preferences::Get();
    s.reading.reducedMotion = !s.reading.reducedMotion;
    Preferences::Set(s);
    show();
}

void ReadingPanel::toggleHolds() {
    PlayerSettings s = Preferences::Get();
    // The setting and this method share the name toggleHolds: the field says that a press toggles
    // a hold, and the method flips that field.
    s.reading.toggleHolds = !s.reading.toggleHolds;
    Preferences::Set(s);
    show();
}

void ReadingPanel::Open() { gameObject().SetActive(true); }
// Nothing needs saving here, since each step has already passed its change to Preferences.
void ReadingPanel::Close() { gameObject().SetActive(false); }

// Rewrites every label from one reading of the settings, whichever of them changed. A label the
// scene leaves unset is skipped, so a panel may show only some of the settings.
void ReadingPanel::show() {
    const PlayerSettings s = Preferences::Get();
    const std::string& code = s.reading.language;
    // Position 0 covers both the first choice and a code that is not offered; the code itself then
    // decides whether the choice's name or the bare code is shown.
    const size_t at = choiceOf(code);
    // The test language, set in the file, shows as its code.
    const std::string name = at == 0 && !code.empty() ? code : kLanguageChoices[at].name;
    if (Text* t = languageText.get()) t->text = "Language: " + name;
    // The stored size may lie outside the table, and it is used as an index just below, so
    // anything out of range is shown as the first size. Only the label is affected; the stored
    // value stays.
    const int size = s.reading.textSize >= 0 && s.reading.textSize < kTextSizeCount ? s.reading.textSize : 0;
    if (Text* t = textSizeText.get()) t->text = std::string("Text size: ") + kTextSizes[size].name;
    if (Text* t = relaxedText.get()) t->text = s.reading.relaxed ? "Relaxed mode: on" : "Relaxed mode: off";
    if (Text* t = captionsText.get()) t->text = s.reading.captions ? "Captions: on" : "Captions: off";
    if (Text* t = marksText.get()) t->text = s.reading.colourMarks ? "Colour marks: on" : "Colour marks: off";
    if (Text* t = motionText.get()) t->text = s.reading.reducedMotion ? "Reduced motion: on" : "Reduced motion: off";
    // Worded by what the player does with a pedal, not as on or off like the switches above.
    if (Text* t = holdsText.get()) t->text = s.reading.toggleHolds ? "Pedals: press to toggle" : "Pedals: hold";
}
