#pragma once
// The settings' second page, language and access: the language (each press steps to the next
// the game offers, after the last back to the system's), the text size (the next step, after
// the largest back to normal), relaxed mode, captions, colour marks, reduced motion and toggles for holds, each shown on its label and kept at once in
// the player's settings. The settings popup's button opens it.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Text.h"

class ReadingPanel : public Component {
    BUSY_COMPONENT(ReadingPanel)
public:
    Ref<Text> languageText;
    Ref<Text> textSizeText;
    Ref<Text> relaxedText;
    Ref<Text> captionsText;
    Ref<Text> marksText;
    Ref<Text> motionText;
    Ref<Text> holdsText;

    void onEnable() override { show(); }
    void nextLanguage();
    void nextTextSize();
    void toggleRelaxed();
    void toggleCaptions();
    void toggleColourMarks();
    void toggleReducedMotion();
    void toggleHolds();
    void Open();
    void Close();

private:
    void show();
};
