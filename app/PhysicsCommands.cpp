// Playtest commands of the physics: walking an object into a trigger volume and out again.
//   enter PATH TRIGGER_PATH   put the object at the centre of the trigger volume on TRIGGER_PATH
//                             and run frames until the volume reports the object's entry
//   leave PATH                put the object back where it stood before its last `enter` and run
//                             frames until the volume reports its exit
// Each is a check: it fails, naming what stood in the way, when the report does not come
// within kMaxFrames frames.
#include <map>

#include "app/Playtest.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// At the default frame time of 0.0166667 s this is about two seconds of game time.
constexpr int kMaxFrames = 120;

// Where each object stood before its last `enter`, and the volume it entered; one per run.
struct Entries {
    // The map is keyed by a raw address, which a later object could reuse, so `leave` accepts an
    // entry only while its `object` handle is still alive.
    struct Entry {
        LifeHandle object;
        Vec3 from;
        Ref<Collider> volume;
    };
    std::map<const SceneObject*, Entry> byObject;
};

Entries& entriesOf(Playtest& p) {
    Run& run = p.gameRun();
    if (!run.service<Entries>()) run.provide(std::make_shared<Entries>());
    return *run.service<Entries>();
}

// Takes the first trigger among the object's own components; children are not searched. The
// LookupError fails the script line as a check, and the script goes on.
Collider& volumeOn(SceneObject& o, const std::string& path) {
    for (auto& c : o.components())
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->isTrigger) return *col;
    throw LookupError{path + " has no trigger collider"};
}

// Climbs the parents from `o`, and `o` itself counts as within `root`.
bool isWithin(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* at = &o; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

// A pair may hold the volume on either side, so both are tried. The other collider may sit on the
// mover or on anything below it, so a child's collider is enough for an entry.
bool pairOf(const ContactPair& pair, const SceneObject& mover, const Collider& volume) {
    if (pair.kind != ContactKind::Trigger) return false;
    if (pair.a == &volume) return isWithin(pair.b->gameObject(), mover);
    if (pair.b == &volume) return isWithin(pair.a->gameObject(), mover);
    return false;
}

// The mover's colliders (its own and its children's) that take part in physics now.
std::vector<Collider*> collidersOf(PhysicsWorld& world, SceneObject& mover) {
    std::vector<Collider*> out;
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

// One touching collider is enough: an object with two colliders is inside while either of them
// overlaps the volume.
bool insideNow(PhysicsWorld& world, SceneObject& mover, const Collider& volume) {
    for (Collider* c : collidersOf(world, mover))
        if (world.contacts().touching(*c, volume)) return true;
    return false;
}

// A body on a parent counts too. Static or inactive bodies do not.
bool movedByBody(const SceneObject& o) {
    const Rigidbody* rb = o.GetComponentInParent<Rigidbody>();
    return rb && rb->isActiveAndEnabled() && rb->bodyType != BodyType::Static;
}

// Runs frames until the volume reports `event` for the mover; returns why not, or empty.
std::string runUntil(Playtest& p, ContactEvent event, SceneObject& mover, Collider& volume) {
    PhysicsWorld& world = p.game().physics();
    LifeHandle moverLife(mover.lifeToken()), volumeLife(volume.lifeToken());
    bool seen = false;
    auto previous = world.contacts().observer;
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
    if (!moverLife.alive()) return after + "the object was removed";
    if (!volumeLife.alive()) return after + "the volume was removed";
    if (world.steps() == stepsBefore)
        return after + "no physics step ran (time scale " + Data::ofNumber(p.gameRun().timeScale).toText() + ")";
    if (!world.takesPart(volume)) return after + "the volume takes no part in physics (inactive, disabled or a bad shape)";
    if (collidersOf(world, mover).empty()) return after + "the object has no collider taking part in physics";
    if (!movedByBody(mover) && !movedByBody(volume.gameObject()))
        return after + "neither the object nor the volume has a kinematic or dynamic Rigidbody, so they never meet";
    return after + "no report came";
}
}  // namespace

void addPhysicsCommands(PlaytestCommands& t) {
    t.add("enter", {2, 2, [](Playtest& p, const ScriptLine& l) {
                        const std::string& path = l.words[1].text;
                        const std::string& volumePath = l.words[2].text;
                        SceneObject* mover = p.object(path);
                        Collider& volume = volumeOn(*p.object(volumePath), volumePath);
                        std::string what = path + " to enter " + volumePath;
                        if (insideNow(p.game().physics(), *mover, volume)) {
                            p.check(false, what, "it was already inside");
                            return;
                        }
                        entriesOf(p).byObject[mover] = {LifeHandle(mover->lifeToken()), mover->position(), &volume};
                        mover->setPosition(volume.worldCenter());
                        std::string why = runUntil(p, ContactEvent::Enter, *mover, volume);
                        p.check(why.empty(), what, "no entry " + why);
                    }});
    t.add("leave", {1, 1, [](Playtest& p, const ScriptLine& l) {
                        const std::string& path = l.words[1].text;
                        SceneObject* mover = p.object(path);
                        auto& entries = entriesOf(p).byObject;
                        auto it = entries.find(mover);
                        std::string what = path + " to leave the volume it entered";
                        if (it == entries.end() || !it->second.object.alive()) {
                            p.check(false, what, "no earlier enter of " + path);
                            return;
                        }
                        Entries::Entry entry = it->second;
                        entries.erase(it);
                        Collider* volume = entry.volume.get();
                        if (!volume) {
                            p.check(false, what, "the volume it entered is gone");
                            return;
                        }
                        // Named now: the frames below may remove the volume (an Exit checkpoint that
                        // advances its chain), and then it cannot be asked for its path.
                        std::string leaving = path + " to leave " + volume->gameObject().path();
                        if (!insideNow(p.game().physics(), *mover, *volume)) {
                            p.check(false, leaving, "it was no longer inside");
                            return;
                        }
                        mover->setPosition(entry.from);
                        std::string why = runUntil(p, ContactEvent::Exit, *mover, *volume);
                        p.check(why.empty(), leaving, "no exit " + why);
                    }});
}
