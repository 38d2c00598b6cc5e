#pragma once
// The share button: offers the game's store page link with a short subject line. On a phone
// this is the system's share sheet; on a desktop the device copies both to the clipboard.
#include "platform/Platform.h"

class share : public Component {
    BUSY_COMPONENT(share)
public:
    void shareus();
};
