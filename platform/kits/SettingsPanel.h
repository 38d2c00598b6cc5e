#pragma once
// The settings popup: music and sound volume in steps of a tenth, and fullscreen, each shown
// on its label and kept at once in the player's settings. Its buttons bind to the operations;
// the menu's and the pause popup's settings buttons open it.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Text.h"

class SettingsPanel : public Component {
    BUSY_COMPONENT(SettingsPanel)
public:
    Ref<Text> musicText;
    Ref<Text> soundText;
    Ref<Text> fullscreenText;

    void onEnable() override { show(); }
    void musicUp() { stepMusic(+1); }
    void musicDown() { stepMusic(-1); }
    void soundUp() { stepSound(+1); }
    void soundDown() { stepSound(-1); }
    void toggleFullscreen();
    void Open();
    void Close();

private:
    void stepMusic(int tenths);
    void stepSound(int tenths);
    void show();
};
