#include "level/ControlObjectives.h"

#include "platform/ui/Image.h"
#include "platform/ui/UILayer.h"

void ControlObjectives::describe(Describe<ControlObjectives>& d) {
    d.field("ObjectiveList", &ControlObjectives::ObjectiveList)
        .field("objectivesList", &ControlObjectives::objectivesList)
        .field("objectives", &ControlObjectives::objectives)
        .field("sp", &ControlObjectives::sp)
        .op("closeObjectivePopUp", &ControlObjectives::closeObjectivePopUp)
        .op("openObjectivePopUp", &ControlObjectives::openObjectivePopUp);
}

void ControlObjectives::start() {
    Ref<Image> background = ObjectiveList->itemBackground();
    background->sprite = sp;
    ObjectiveList->Show();
}

void ControlObjectives::openObjectivePopUp() {
    gameObject().SetActive(true);
    if (UILayer* layer = enclosingLayer(gameObject())) layer->setEnabled(true);
}
