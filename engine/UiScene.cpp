/*
 * Flattens the active objects of a run into one list of widgets in layer order, and works out
 * geometry for showing them. collectUi starts a recursive walk at each root; the layer order and
 * the pulse source pass down by value, so a branch can change them without touching its siblings,
 * while the results gather in one shared Walk. The window fit, dropdown rows and minimap heading
 * are separate calculations that keep no state.
 */
#include "engine/UiScene.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Run.h"
#include "platform/UILayer.h"

namespace {
struct Walk {
    UiFrame& out;
    std::vector<UiWidget> ordered;  // scene order
};

template <class T>
T* enabledComponent(const SceneObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

void visit(SceneObject& o, int layerOrder, const SceneObject* pulseAt, Walk& w) {
    if (!o.activeInHierarchy()) return;
    bool hasLayer = false;
    for (auto& c : o.components())
        if (auto* layer = dynamic_cast<UILayer*>(c.get())) {
            if (!layer->enabled()) return;  // a disabled layer hides everything under it
            // The object's first layer replaces the inherited order rather than adding to it: a
            // layer of 2 nested under one of 10 puts its widgets at 2, ahead of the outer ones.
            if (!hasLayer) layerOrder = layer->sortOrder;
            hasLayer = true;
        }
    // The nearest enabled Animator with a rect wins; otherwise the ancestor's stays in force, so a
    // whole subtree pulses about one centre.
    if (auto* anim = o.GetComponent<Animator>(); anim && anim->enabled() && o.GetComponent<UIRect>()) pulseAt = &o;
    if (auto* fader = enabledComponent<SquaredFader>(o)) w.out.faders.push_back(fader);

    UiWidget u;
    u.object = &o;
    u.layerOrder = layerOrder;
    u.image = enabledComponent<Image>(o);
    u.text = enabledComponent<Text>(o);
    u.button = enabledComponent<Button>(o);
    u.dropdown = enabledComponent<Dropdown>(o);
    u.stick = enabledComponent<Stick>(o);
    u.minimap = enabledComponent<MinimapKit>(o);
    if (u.image || u.text || u.button || u.dropdown || u.stick || u.minimap) {
        u.rect = UIRect::rectOf(&o);
        if (pulseAt) {
            u.pulsing = true;
            u.pulseCentre = UIRect::rectOf(pulseAt).centre();
        }
        w.ordered.push_back(u);
    }
    for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), layerOrder, pulseAt, w);
}
}  // namespace

void collectUi(const Run& run, UiFrame& out) {
    out.widgets.clear();
    out.faders.clear();
    Walk w{out, {}};
    for (auto& root : run.roots()) visit(*root, 0, nullptr, w);
    // Stability matters: widgets of equal order must keep scene order, parents before children.
    std::stable_sort(w.ordered.begin(), w.ordered.end(),
                     [](const UiWidget& a, const UiWidget& b) { return a.layerOrder < b.layerOrder; });
    out.widgets = std::move(w.ordered);
}

LayoutFit LayoutFit::of(float windowWidth, float windowHeight) {
    LayoutFit f;
    // The smaller ratio keeps the whole reference area visible. A window twice the reference width
    // at equal height gets scale 1 and half a reference width of margin on either side.
    f.scale = std::min(windowWidth / UIRect::kReferenceSize.x, windowHeight / UIRect::kReferenceSize.y);
    if (f.scale <= 0) f.scale = 1;
    f.offset = {(windowWidth - UIRect::kReferenceSize.x * f.scale) * 0.5f,
                (windowHeight - UIRect::kReferenceSize.y * f.scale) * 0.5f};
    return f;
}

std::vector<LayoutRect> dropdownRows(const Dropdown& d, const LayoutRect& at) {
    float height = at.size.y;
    if (SceneObject* item = d.templateItem().get())
        if (item->GetComponent<UIRect>()) height = UIRect::rectOf(item).size.y;
    std::vector<LayoutRect> rows;
    // Rows stack from the control's lower edge: with that edge at 130 and a height of 20, they
    // start at 130, 150 and 170.
    for (size_t i = 0; i < d.options().size(); ++i)
        rows.push_back({{at.min.x, at.max().y + height * static_cast<float>(i)}, {at.size.x, height}});
    return rows;
}

float mapHeading(const MinimapKit& map) {
    if (const Camera* c = map.playerCamera.get()) return c->gameObject().eulerAngles().y;
    if (const SceneObject* p = map.playerTransform.get()) return p->eulerAngles().y;
    return 0;
}
