#include "level/ControlObjectives.h"

#include "platform/Image.h"

void ControlObjectives::describe(Describe<ControlObjectives>& d) {
    d.field("ObjectiveList", &ControlObjectives::ObjectiveList)
        .field("objectivesList", &ControlObjectives::objectivesList)
        .field("objectives", &ControlObjectives::objectives)
        .field("sp", &ControlObjectives::sp)
        .op("closeObjectivePopUp", &ControlObjectives::closeObjectivePopUp);
}

void ControlObjectives::start() {
    Ref<Image> background = ObjectiveList->itemBackground();
    background->sprite = sp;
    ObjectiveList->Show();
}
