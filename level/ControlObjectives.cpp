/*
 * Sets the item background's sprite once at start and calls Show there and again in every update,
 * so a collapsed list is asked to open again on the next one. Opening and closing act on the
 * component's own object.
 */
#include "level/ControlObjectives.h"

#include "platform/ui/Image.h"
#include "platform/ui/UILayer.h"

void ControlObjectives::describe(Describe<ControlObjectives>& d) {
    d.field("ObjectiveList", &ControlObjectives::ObjectiveList, "the popup's objective dropdown, kept expanded")
        .field("objectivesList", &ControlObjectives::objectivesList, "kept for the level designer; nothing reads it")
        .field("objectives", &ControlObjectives::objectives, "kept for the level designer; nothing reads it")
        .field("sp", &ControlObjectives::sp, "background sprite of every listed objective")
        .op("closeObjectivePopUp", &ControlObjectives::closeObjectivePopUp, "deactivates the popup this component is on")
        .op("openObjectivePopUp", &ControlObjectives::openObjectivePopUp, "shows the popup with the popup layer around it");
}

void ControlObjectives::start() {
    Ref<Image> background = ObjectiveList->itemBackground();
    background->sprite = sp;
    ObjectiveList->Show();
}

void ControlObjectives::openObjectivePopUp() {
    gameObject().SetActive(true);
    // An active popup under a disabled layer would still be hidden, so the layer is enabled too;
    // without an enclosing layer there is nothing to do.
    if (UILayer* layer = enclosingLayer(gameObject())) layer->setEnabled(true);
}
