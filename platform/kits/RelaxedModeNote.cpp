/*
 * Fills the object's label on each enable only, so a setting changed meanwhile shows at the next
 * one.
 */
#include "platform/kits/RelaxedModeNote.h"

#include "platform/core/SceneObject.h"
#include "platform/services/PlayerSettings.h"
#include "platform/ui/Text.h"

void RelaxedModeNote::describe(Describe<RelaxedModeNote>&) {}

void RelaxedModeNote::onEnable() {
    if (Text* t = gameObject().GetComponent<Text>()) t->text = Preferences::Get().reading.relaxed ? kNote : "";
}
