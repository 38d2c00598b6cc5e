// Playtest commands of the physics: walking an object into a trigger volume and out again
// (`enter PATH TRIGGER_PATH`, `leave PATH`; docs/playtest.md). Each is a check: it fails,
// naming what stood in the way, when the volume's report does not come within kMaxFrames frames.
#include <map>

#include "app/playtest/Playtest.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Bounds the wait in runUntil, so a report that never comes ends as a failed check instead of an
// endless loop.
constexpr int kMaxFrames = 120;

// Where each object stood before its last `enter`, and the volume it entered; one per script.
struct Entries {
    // The map key is a bare address, which a later object could reuse, so `object` tells whether
    // the one that entered is still alive. `volume` is looked up again through its Ref, because
    // frames run between the two commands.
    struct Entry {
        LifeHandle object;
        Vec3 from;
        Ref<Collider> volume;
    };
    std::map<const SceneObject*, Entry> byObject;
};

// Takes the first trigger collider among the object's own components; children are not searched,
// and solid colliders are skipped. Finding none throws, so callers always get a usable reference.
Collider& volumeOn(SceneObject& o, const std::string& path) {
    for (auto& c : o.components())
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->isTrigger) return *col;
    throw LookupError{path + " has no trigger collider"};
}

// Walks up the parents from `o`; `root` counts as within itself.
bool isWithin(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* at = &o; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

// The volume may be on either side of the pair, so both are tried. The other side may belong to a
// child of the mover, as a character's collider often sits below its root.
bool pairOf(const ContactPair& pair, const SceneObject& mover, const Collider& volume) {
    if (pair.kind != ContactKind::Trigger) return false;
    if (pair.a == &volume) return isWithin(pair.b->gameObject(), mover);
    if (pair.b == &volume) return isWithin(pair.a->gameObject(), mover);
    return false;
}

// The mover's colliders (its own and its children's) that take part in physics now.
std::vector<Collider*> collidersOf(PhysicsWorld& world, SceneObject& mover) {
    std::vector<Collider*> out;
    // Walks the whole hierarchy with an explicit stack. Inactive objects are visited too;
    // takesPart decides which colliders count.
    std::vector<SceneObject*> stack{&mover};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components())
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && world.takesPart(*col)) out.push_back(col);
        for (size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
    }
    return out;
}

// One touching collider is enough, so a mover with several colliders is inside until the last one
// has left.
bool insideNow(PhysicsWorld& world, SceneObject& mover, const Collider& volume) {
    for (Collider* c : collidersOf(world, mover))
        if (world.contacts().touching(*c, volume)) return true;
    return false;
}

// The body may sit on a parent, but it counts only while enabled and not static.
bool movedByBody(const SceneObject& o) {
    const Rigidbody* rb = o.GetComponentInParent<Rigidbody>();
    return rb && rb->isActiveAndEnabled() && rb->bodyType != BodyType::Static;
}

// Runs frames until the volume reports `event` for the mover; returns why not, or empty.
std::string runUntil(Playtest& p, ContactEvent event, SceneObject& mover, Collider& volume) {
    PhysicsWorld& world = p.game().physics();
    // The frames run below may destroy either object, so their lives are watched through handles
    // and not through the references.
    LifeHandle moverLife(mover.lifeToken()), volumeLife(volume.lifeToken());
    bool seen = false;
    auto previous = world.contacts().observer;
    // Calls the observer already installed first, so it misses nothing while this one listens. The
    // lambda refers to locals of this function, which is why the previous one is put back before
    // any return.
    world.contacts().observer = [&](ContactEvent e, const ContactPair& pair) {
        if (previous) previous(e, pair);
        if (e == event && pairOf(pair, mover, volume)) seen = true;
    };
    long long stepsBefore = world.steps();
    int frames = 0;
    while (!seen && frames < kMaxFrames && moverLife.alive() && volumeLife.alive()) {
        p.frames(1);
        ++frames;
    }
    world.contacts().observer = previous;
    if (seen) return {};

    std::string after = "after " + std::to_string(frames) + " frames: ";
    // The reasons go from the most basic to the least. The two life checks must come first,
    // because the later ones use `mover` and `volume`, which would dangle if removed.
    if (!moverLife.alive()) return after + "the object was removed";
    if (!volumeLife.alive()) return after + "the volume was removed";
    if (world.steps() == stepsBefore)
        return after + "no physics step ran (time scale " + Data::ofNumber(p.gameRun().clock().timeScale()).toText() + ")";
    if (!world.takesPart(volume)) return after + "the volume takes no part in physics (inactive, disabled or a bad shape)";
    if (collidersOf(world, mover).empty()) return after + "the object has no collider taking part in physics";
    if (!movedByBody(mover) && !movedByBody(volume.gameObject()))
        return after + "neither the object nor the volume has a kinematic or dynamic Rigidbody, so they never meet";
    return after + "no report came";
}
}  // namespace

void addPhysicsCommands(PlaytestCommands& t) {
    t.add({"enter", {word::path(), word::path("TRIGGER_PATH")}, 0, [](Playtest& p, const CommandWords& w) {
               const std::string& path = w.text(0);
               const std::string& volumePath = w.text(1);
               SceneObject& mover = p.object(w.path(0));
               Collider& volume = volumeOn(p.object(w.path(1)), volumePath);
               std::string what = path + " to enter " + volumePath;
               // An object already touching the volume would give no new Enter report, so this
               // fails at once instead of waiting out the frames.
               if (insideNow(p.game().physics(), mover, volume)) {
                   p.check(false, what, "it was already inside");
                   return;
               }
               // Stored before the move, so `from` is the place outside the volume. Another enter
               // by the same object replaces the entry, and `leave` then refers to the newer
               // volume.
               p.state<Entries>().byObject[&mover] = {LifeHandle(mover.lifeToken()), mover.position(), &volume};
               mover.setPosition(volume.worldCenter());
               std::string why = runUntil(p, ContactEvent::Enter, mover, volume);
               p.check(why.empty(), what, "no entry " + why);
           }});
    t.add({"leave", {word::path()}, 0, [](Playtest& p, const CommandWords& w) {
               const std::string& path = w.text(0);
               SceneObject& mover = p.object(w.path(0));
               auto& entries = p.state<Entries>().byObject;
               auto it = entries.find(&mover);
               std::string what = path + " to leave the volume it entered";
               // A dead handle means the entry belongs to an earlier object at the same address,
               // so it counts as no entry.
               if (it == entries.end() || !it->second.object.alive()) {
                   p.check(false, what, "no earlier enter of " + path);
                   return;
               }
               Entries::Entry entry = it->second;
               // Erased whatever the outcome below, so each leave needs its own enter before it;
               // the copy above keeps the data usable.
               entries.erase(it);
               Collider* volume = entry.volume.get();
               if (!volume) {
                   p.check(false, what, "the volume it entered is gone");
                   return;
               }
               // Named now: the frames below may remove the volume (an Exit checkpoint that
               // advances its chain), and then it cannot be asked for its path.
               std::string leaving = path + " to leave " + volume->gameObject().path();
               // Without contact now there can be no Exit to wait for, for instance when the
               // object has walked out by itself since the enter.
               if (!insideNow(p.game().physics(), mover, *volume)) {
                   p.check(false, leaving, "it was no longer inside");
                   return;
               }
               mover.setPosition(entry.from);
               std::string why = runUntil(p, ContactEvent::Exit, mover, *volume);
               p.check(why.empty(), leaving, "no exit " + why);
           }});
}
