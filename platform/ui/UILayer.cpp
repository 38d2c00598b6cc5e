/*
 * Decides whether a widget shows and which layer it belongs to. Both answers come from walking up
 * the ancestors: showing needs all the layers on the way enabled, while belonging goes to the
 * nearest.
 */
#include "platform/ui/UILayer.h"

#include "platform/core/SceneObject.h"

void UILayer::describe(Describe<UILayer>& d) {
    d.field("sortOrder", &UILayer::sortOrder, "drawing order among layers: higher draws on top and takes touches first")
        .field("focus", &UILayer::focus, "its buttons take the focus of the arrow keys, Tab and the d-pad (off for a play HUD)");
}

bool isShown(const SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    // A disabled outer layer hides its widgets even inside an enabled inner one.
    for (const SceneObject* at = &o; at; at = at->parent())
        for (auto& c : at->components())
            if (auto* layer = dynamic_cast<const UILayer*>(c.get()); layer && !layer->enabled()) return false;
    return true;
}

bool isShown(const Component& widget) { return widget.enabled() && isShown(widget.gameObject()); }

UILayer* enclosingLayer(const SceneObject& o) { return o.GetComponentInParent<UILayer>(); }
