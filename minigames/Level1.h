#pragma once
// Looks up the level's managers on the object tagged "GameManager" when it first runs. Nothing
// reads them yet.
#include "platform/Platform.h"

class GameManager;
class HUD_PopupManager;
class levelmanager;

class Level1 : public Component {
    BUSY_COMPONENT(Level1)
public:
    void start() override;

private:
    Ref<GameManager> GM;
    Ref<levelmanager> LM;
    Ref<HUD_PopupManager> hudM;
};
