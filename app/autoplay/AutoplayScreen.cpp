/*
 * Answers the autoplay's questions from one snapshot of the UI, collected in the constructor, and
 * from the live scene. The button searches walk the snapshot's widgets in order and end in
 * clickPoint(), so a button counts only if a click at its centre would land on it.
 */
#include "app/autoplay/AutoplayScreen.h"

#include "engine/ui/UiPointer.h"
#include "platform/run/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UILayer.h"

AutoplayScreen::AutoplayScreen(Run& run) : run_(run) { collectUi(run, ui_); }

std::vector<Component*> AutoplayScreen::shown(ComponentTest test) const {
    std::vector<Component*> out;
    for (Component* c : run_.scene().allOf(test))
        if (c->enabled() && c->gameObject().activeInHierarchy()) out.push_back(c);
    // Callers of first() depend on this sort: it takes the front element as the first in the
    // scene.
    SceneIndex::sortInTreeOrder(run_.scene().all(), out);
    return out;
}

SceneObject* AutoplayScreen::tagged(const std::string& tag) const { return run_.scene().findWithTag(tag); }

std::optional<Vec2> AutoplayScreen::clickPoint(const Button* b) const {
    if (!b || !b->canPress()) return std::nullopt;
    for (const UiWidget& w : ui_.widgets) {
        if (w.button != b) continue;
        const Vec2 at = w.rect.centre();
        // Only the centre is tried: a button covered there gives nothing, even if an edge still
        // shows.
        if (UiPointer::hit(at, ui_).button == b) return at;
        return std::nullopt;
    }
    return std::nullopt;
}

Button* AutoplayScreen::buttonFor(const std::string& type, const std::string& operation, std::optional<double> argument) const {
    for (const UiWidget& w : ui_.widgets) {
        if (!w.button) continue;
        for (const OperationBinding& b : w.button->onClick) {
            const Component* target = b.target.get();
            if (!target || !b.op || target->typeName() != type || b.op->name != operation) continue;
            // When an argument is asked for, a binding that carries none does not match.
            if (argument && (!b.hasArgument || b.argument.number != *argument)) continue;
            if (clickable(w.button)) return w.button;
        }
    }
    return nullptr;
}

std::vector<Button*> AutoplayScreen::clickableIn(const SceneObject& root) const {
    std::vector<Button*> out;
    for (const UiWidget& w : ui_.widgets) {
        if (!w.button || !clickable(w.button)) continue;
        // The climb starts at the widget's own object, so a button on root itself counts too.
        for (const SceneObject* o = w.object; o; o = o->parent())
            if (o == &root) {
                out.push_back(w.button);
                break;
            }
    }
    return out;
}

const Image* AutoplayScreen::pictureOf(const SceneObject& o) const {
    // Looks at direct children only, and skips those with an empty sprite; the object's own image
    // needs no sprite.
    for (size_t i = 0; i < o.childCount(); ++i)
        if (const Image* img = o.child(i)->GetComponent<Image>(); img && img->enabled() && !img->sprite.empty()) return img;
    const Image* own = o.GetComponent<Image>();
    return own && own->enabled() ? own : nullptr;
}
