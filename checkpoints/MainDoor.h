#pragma once
// The house door: any collider entering its volume opens it ("MainDoor" := value); each leave
// closes it 3 seconds later. The door's animation controller turns the parameter into motion.
#include "platform/Platform.h"
#include "platform/animation/Animator.h"

class MainDoor : public Component {
    BUSY_COMPONENT(MainDoor)
public:
    Ref<Animator> MainDoorAnim;  // found at start-up on this object or its nearest ancestor
    int value = 0;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    TimedSequence Close();
};
