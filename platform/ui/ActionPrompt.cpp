/*
 * Keeps the Text on the same object showing the prompt for one action. A wrong name is logged once
 * at start, and update then leaves the text as it was.
 */
#include "platform/ui/ActionPrompt.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Bindings.h"
#include "platform/ui/Text.h"

void ActionPrompt::describe(Describe<ActionPrompt>& d) {
    d.field("action", &ActionPrompt::action, "the action whose key or pad button the Text on this object shows");
}

void ActionPrompt::start() {
    if (!actionFromName(action)) LogError("ActionPrompt on " + gameObject().path() + ": no action named \"" + action + "\"");
}

void ActionPrompt::update() {
    // Looked up every frame, so a changed action or input device shows at the next update.
    const std::optional<Action> a = actionFromName(action);
    Text* text = gameObject().GetComponent<Text>();
    if (!a || !text) return;
    text->text = promptFor(*a, Input::LastDevice());
}
