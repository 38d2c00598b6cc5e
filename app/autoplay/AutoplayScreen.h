#pragma once
// What the autoplay sees of the game in one frame, as a player sees the screen: the UI as it
// is drawn (what a click at a point would press), the buttons by what pressing them does, and
// the active objects and components of the scene. It only reads; make it afresh each frame,
// since it holds plain pointers.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiScene.h"
#include "platform/core/Reflect.h"

class Run;

class AutoplayScreen {
public:
    explicit AutoplayScreen(Run& run);
    Run& run() const { return run_; }

    // Where a click presses the button (its centre), when it is shown, interactable and on top
    // there; nothing otherwise.
    std::optional<Vec2> clickPoint(const Button* b) const;
    bool clickable(const Button* b) const { return clickPoint(b).has_value(); }
    // The first clickable button, in drawing order, whose click runs `operation` of a component
    // of type `type` (with that argument, when one is given).
    Button* buttonFor(const std::string& type, const std::string& operation, std::optional<double> argument = {}) const;
    // The clickable buttons drawn inside `root`, in drawing order.
    std::vector<Button*> clickableIn(const SceneObject& root) const;
    // The picture an object shows: a child's image with a sprite (a button's picture), else
    // the object's own image.
    const Image* pictureOf(const SceneObject& o) const;

    // The enabled components of type T on active objects, in scene order.
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (Component* c : shown(isType<T>)) out.push_back(static_cast<T*>(c));
        return out;
    }
    template <class T>
    T* first() const {
        const std::vector<Component*> found = shown(isType<T>);
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    // The active object with this tag, the first in scene order; null when none.
    SceneObject* tagged(const std::string& tag) const;

private:
    template <class T>
    static bool isType(const Component& c) {
        return &c.typeInfo() == &typeInfoOf<T>();
    }
    // From the scene's index of types, not a walk of the scene.
    std::vector<Component*> shown(ComponentTest test) const;

    Run& run_;
    UiFrame ui_;
};
