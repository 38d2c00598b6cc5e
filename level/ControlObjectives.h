#pragma once
// Keeps the objective popup's dropdown expanded while the popup is up, every listed objective
// on the sprite `sp`.
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Sprite.h"

class ControlObjectives : public Component {
    BUSY_COMPONENT(ControlObjectives)
public:
    Ref<Dropdown> ObjectiveList;
    std::vector<std::string> objectivesList;
    std::string objectives;
    Sprite sp;

    void start() override;
    void update() override { ObjectiveList->Show(); }
    void closeObjectivePopUp() { gameObject().SetActive(false); }
    // The HUD's objectives button: shows this popup with the popup layer around it.
    void openObjectivePopUp();
};
