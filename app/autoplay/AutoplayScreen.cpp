#include "app/autoplay/AutoplayScreen.h"

#include "engine/ui/UiPointer.h"
#include "platform/run/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UILayer.h"

AutoplayScreen::AutoplayScreen(Run& run) : run_(run) {
    collectUi(run, ui_);
    components_.reserve(run.lifecycle().objectCount() * 2);
    for (auto& root : run.scene().all()) gather(*root);
}

void AutoplayScreen::gather(SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    if (!o.tag().empty()) taggedObjects_.push_back(&o);
    for (auto& c : o.components())
        if (c->enabled()) components_.push_back(c.get());
    for (size_t i = 0; i < o.childCount(); ++i) gather(*o.child(i));
}

SceneObject* AutoplayScreen::tagged(const std::string& tag) const {
    for (SceneObject* o : taggedObjects_)
        if (o->CompareTag(tag)) return o;
    return nullptr;
}

std::optional<Vec2> AutoplayScreen::clickPoint(const Button* b) const {
    if (!b || !b->canPress()) return std::nullopt;
    for (const UiWidget& w : ui_.widgets) {
        if (w.button != b) continue;
        const Vec2 at = w.rect.centre();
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
        for (const SceneObject* o = w.object; o; o = o->parent())
            if (o == &root) {
                out.push_back(w.button);
                break;
            }
    }
    return out;
}

const Image* AutoplayScreen::pictureOf(const SceneObject& o) const {
    for (size_t i = 0; i < o.childCount(); ++i)
        if (const Image* img = o.child(i)->GetComponent<Image>(); img && img->enabled() && !img->sprite.empty()) return img;
    const Image* own = o.GetComponent<Image>();
    return own && own->enabled() ? own : nullptr;
}
