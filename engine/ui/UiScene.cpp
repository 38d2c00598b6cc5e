/*
 * Flattens the scene tree into the list of widgets that the painter draws and the pointer tests.
 * collectUi first marks the objects worth visiting, then walks the tree from the roots, handing
 * rectangle, layer order, pulse and owning button down from parent to child, and sorts the result
 * by layer. The functions after it work out geometry from that frame or from single components.
 * The painter and the pointer both take dropdown rows from here, so the row that is hit is the row
 * that is seen.
 */
#include "engine/ui/UiScene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/animation/Animator.h"
#include "platform/kits/MovementStick.h"
#include "platform/kits/TouchJoystick.h"
#include "platform/run/Run.h"
#include "platform/ui/UILayer.h"

namespace {
template <class T>
bool is(const Component& c) {
    // Matches the exact type: a subclass does not count.
    return &c.typeInfo() == &typeInfoOf<T>();
}

struct Walk {
    UiFrame& out;
    std::vector<UiWidget> ordered;  // scene order
    const std::unordered_set<const SceneObject*>& marked;
};

// What the walk can take from an object: without one of these in its subtree it gives nothing.
constexpr ComponentTest kShown[] = {is<Image>, is<Text>, is<Button>, is<Dropdown>, is<MovementStick>,
                                    is<TouchJoystick>, is<MinimapKit>, is<SquaredFader>};

// The active objects holding something the walk takes, and their ancestors: the rest of the
// scene (most of it: walls, props, walkers, hidden panels) is never visited.
void markShown(Run& run, std::unordered_set<const SceneObject*>& marked) {
    marked.clear();
    for (ComponentTest test : kShown)
        for (const Component* c : run.scene().allOf(test)) {
            const SceneObject* o = &c->gameObject();
            if (!o->activeInHierarchy()) continue;
            // An object already marked has its ancestors marked too.
            while (o && marked.insert(o).second) o = o->parent();
        }
}

void visit(SceneObject& o, const LayoutRect& parentRect, int layerOrder, const LayoutRect* pulse, const Button* owner, Walk& w) {
    // An unmarked object ends the walk for its whole subtree, since marking a shown object marks
    // its ancestors too.
    if (!o.activeInHierarchy() || !w.marked.count(&o)) return;
    // One pass over the components, types compared by table: this runs for every UI object
    // every frame.
    UiWidget u;
    u.object = &o;
    const UIRect* place = nullptr;
    const Animator* highlight = nullptr;
    bool hasLayer = false;
    for (auto& owned : o.components()) {
        Component& c = *owned;
        if (is<UILayer>(c)) {
            if (!c.enabled()) return;  // a disabled layer hides everything under it
            // The layer's order replaces the inherited one for this object and those below it,
            // until a deeper layer sets its own.
            if (!hasLayer) layerOrder = static_cast<UILayer&>(c).sortOrder;
            hasLayer = true;
            continue;
        }
        if (is<UIRect>(c)) {
            // Taken before the enabled test, so a disabled UIRect still places its object.
            if (!place) place = static_cast<const UIRect*>(&c);
            continue;
        }
        if (!c.enabled()) continue;
        if (is<Image>(c) && !u.image) u.image = static_cast<Image*>(&c);
        else if (is<Text>(c) && !u.text) u.text = static_cast<Text*>(&c);
        else if (is<Button>(c) && !u.button) u.button = static_cast<Button*>(&c);
        else if (is<Dropdown>(c) && !u.dropdown) u.dropdown = static_cast<Dropdown*>(&c);
        else if ((is<MovementStick>(c) || is<TouchJoystick>(c)) && !u.stick) u.stick = static_cast<Stick*>(&c);
        else if (is<MinimapKit>(c) && !u.minimap) u.minimap = static_cast<MinimapKit*>(&c);
        else if (is<ColourMark>(c) && !u.mark) u.mark = static_cast<const ColourMark*>(&c);
        else if (is<SquaredFader>(c)) w.out.faders.push_back(static_cast<SquaredFader*>(&c));
        else if (is<Animator>(c) && !highlight) highlight = static_cast<const Animator*>(&c);
    }
    if (u.button) owner = u.button;
    u.owner = owner;
    // Without a UIRect the object takes its parent's rectangle, so plain grouping objects pass it
    // on unchanged.
    const LayoutRect rect = place ? place->placeIn(parentRect) : parentRect;
    // This points at a local, which stays alive through the visits to the children below. A nested
    // highlight takes over from the outer one.
    if (highlight && place) pulse = &rect;
    if (u.image || u.text || u.button || u.dropdown || u.stick || u.minimap) {
        u.rect = rect;
        if (pulse) {
            u.pulsing = true;
            u.pulseCentre = pulse->centre();
        }
        u.layerOrder = layerOrder;
        w.ordered.push_back(u);
    }
    for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), rect, layerOrder, pulse, owner, w);
}
}  // namespace

void collectUi(Run& run, UiFrame& out) {
    Run::Scope scope(run);
    out.faders.clear();
    thread_local std::unordered_set<const SceneObject*> marked;
    markShown(run, marked);
    Walk w{out, {}, marked};
    // Takes over the storage of the frame passed in, so a UI of steady size needs no new vector
    // memory.
    w.ordered.swap(out.widgets);
    w.ordered.clear();
    out.canvas = UIRect::canvas();
    const LayoutRect whole{{0, 0}, out.canvas};
    for (auto& root : run.scene().all()) visit(*root, whole, 0, nullptr, nullptr, w);
    // Stable, because widgets of equal order must keep scene order, parent before child.
    std::stable_sort(w.ordered.begin(), w.ordered.end(),
                     [](const UiWidget& a, const UiWidget& b) { return a.layerOrder < b.layerOrder; });
    out.widgets = std::move(w.ordered);
}

LayoutFit LayoutFit::of(float windowWidth, float windowHeight) {
    LayoutFit f;
    const Vec2 ref = UIRect::kReferenceSize;
    const bool portrait = windowHeight > windowWidth;
    const Vec2 fitted = portrait ? Vec2{ref.y, ref.x} : ref;
    // The smaller ratio lets the whole reference fit, and the canvas grows along the other axis:
    // with a reference of 1600 by 900, a window of 800 by 600 gives a scale of 0.5 and a canvas of
    // 1600 by 1200.
    f.scale = std::min(windowWidth / fitted.x, windowHeight / fitted.y);
    if (!(f.scale > 0)) return f;
    f.canvas = {windowWidth / f.scale, windowHeight / f.scale};
    return f;
}

std::vector<LayoutRect> dropdownRows(const Dropdown& d, const LayoutRect& at) {
    float height = at.size.y;
    if (SceneObject* item = d.templateItem().get())
        if (item->GetComponent<UIRect>()) height = UIRect::rectOf(item).size.y;
    // Rows stack below the box: for a box from y 100 to 150, rows 40 high start at 150, 190, 230.
    std::vector<LayoutRect> rows;
    for (size_t i = 0; i < d.options().size(); ++i)
        rows.push_back({{at.min.x, at.max().y + height * static_cast<float>(i)}, {at.size.x, height}});
    return rows;
}

namespace {
bool overlap(const LayoutRect& a, const LayoutRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

bool covers(const LayoutRect& r, const UiFrame& frame, bool texts) {
    for (const UiWidget& w : frame.widgets) {
        const bool presses = w.button || w.dropdown || w.stick;
        const bool reads = texts && w.text && !w.text->text.empty();
        if ((presses || reads) && overlap(r, w.rect)) return true;
    }
    return false;
}
}  // namespace

LayoutRect toastRect(Vec2 size, const UiFrame& frame) {
    const Vec2 c = frame.canvas;
    // Middles of the pill in order of preference: on a canvas 1080 high they are 880, 970, 80, 210
    // and 540. The first round avoids controls and texts, the second controls alone; if both fail
    // the first spot is used.
    const float middles[] = {c.y - 200, c.y - 110, 80, 210, c.y / 2};
    auto at = [&](float y) { return LayoutRect{{(c.x - size.x) / 2, y - size.y / 2}, size}; };
    for (bool texts : {true, false})
        for (float y : middles)
            if (!covers(at(y), frame, texts)) return at(y);
    return at(middles[0]);
}

float mapHeading(const MinimapKit& map) {
    if (!map.turnsWithCamera) return 0;
    // The camera goes before the player; paintMapFrame subtracts this heading from the player's to
    // turn the arrow.
    if (const Camera* c = map.playerCamera.get()) return c->gameObject().eulerAngles().y;
    if (const SceneObject* p = map.playerTransform.get()) return p->eulerAngles().y;
    return 0;
}
