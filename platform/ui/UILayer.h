#pragma once
// A group of widgets drawn and touchable only while this component is enabled. The layer's
// switch is its own enabled flag, separate from its object's active flag: a widget shows only
// while its object is active in the hierarchy and every layer enclosing it is enabled.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

class UILayer : public Component {
    BUSY_COMPONENT(UILayer)
public:
    int sortOrder = 0;  // drawing order among layers: higher draws on top and takes touches first
    // Its buttons take the keyboard's and the pad's focus (a screen's, a popup's); off for the
    // play HUD, whose arrows walk and drive.
    bool focus = true;
};

// The object is active in the hierarchy and every UILayer on it and on its ancestors is enabled.
bool isShown(const SceneObject& o);
// The widget component is enabled and its object is shown.
bool isShown(const Component& widget);
// The nearest layer on the object or its ancestors (for the renderer's draw order), or null.
UILayer* enclosingLayer(const SceneObject& o);
