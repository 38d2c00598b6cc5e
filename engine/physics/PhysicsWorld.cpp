#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsVehicles.h"
#include "engine/physics/VolumeGrid.h"
#include "platform/core/SceneObject.h"
#include "platform/run/Run.h"
#include "platform/run/SlotTable.h"
#include "platform/vehicle/CarController.h"

namespace {
constexpr float kGravity = -9.81f;

struct BodyEntry {
    Rigidbody* body;
    BodyType type;
    bool massOk;
    int bodyOnlySlot = -1;  // its proxy while it has no solid collider on its object
};

bool isAncestorOrSelf(const SceneObject* maybe, const SceneObject* o) {
    for (; o; o = o->parent())
        if (o == maybe) return true;
    return false;
}

bool going(const Collider& c) { return c.gameObject().removalPending(); }

// Bullet's dynamics world without the bookkeeping a world of resting volumes does not need:
// bodies never sleep here, so islands are not worked out and all contacts are solved as one
// group; kinematic colliders are plain collision objects, with no kinematic state to keep; and
// only simulated bodies have their bounds worked out each step, since everything else is
// moved by hand. (Bullet's own step walks every object for these, volumes included.)
class SteppingWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) updateSingleAabb(m_nonStaticRigidBodies[i]);
    }

protected:
    void calculateSimulationIslands() override {}
    void saveKinematicState(btScalar) override {}
    void solveConstraints(btContactSolverInfo& info) override {
        manifolds_.clear();
        for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
            btPersistentManifold* m = m_dispatcher1->getManifoldByIndexInternal(i);
            if (m->getNumContacts() > 0 && m_dispatcher1->needsResponse(m->getBody0(), m->getBody1())) manifolds_.push_back(m);
        }
        int bodies = m_nonStaticRigidBodies.size();
        m_constraintSolver->prepareSolve(bodies, manifolds_.size());
        if (bodies > 0)
            m_constraintSolver->solveGroup(reinterpret_cast<btCollisionObject**>(&m_nonStaticRigidBodies[0]), bodies,
                                           manifolds_.size() ? &manifolds_[0] : nullptr, manifolds_.size(), nullptr, 0,
                                           info, m_debugDrawer, m_dispatcher1);
        m_constraintSolver->allSolved(info, m_debugDrawer);
    }

private:
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
};

// The volumes' own world is for rays alone: it keeps no pairs.
struct NoPairs : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override { return false; }
};
}  // namespace

struct PhysicsWorld::Impl : btOverlapFilterCallback, PoseWatcher {
    // Trigger pairs skip Bullet's contact points: an overlap test is all a volume needs.
    struct Dispatcher : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration* c, Impl& w) : btCollisionDispatcher(c), owner(w) { setNearCallback(near); }
        static void near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
            static_cast<Dispatcher&>(d).owner.nearPair(pair, d, info);
        }
        Impl& owner;
    };

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config, *this};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppingWorld world{&dispatcher, &broadphase, &solver, &config};
    // Resting trigger volumes: out of the simulated world's broadphase, in a grid for the
    // colliders that move, and in a world of their own for rays.
    btCollisionDispatcher volumeDispatcher{&config};
    btDbvtBroadphase volumeBroadphase;
    btCollisionWorld volumeWorld{&volumeDispatcher, &volumeBroadphase, &config};
    NoPairs noPairs;
    VolumeGrid volumes;
    std::vector<int> movers;  // slots of the colliders that move, which meet the volumes
    bool moversStale = true;
    bool triggersInWorld = false;  // volumes that move, whose pairs Bullet's broadphase finds
    std::vector<int> nearVolumes;
    std::vector<int> staleBounds;  // slots moved since the broadphase last heard

    SlotTable<std::unique_ptr<Proxy>> slots;  // a slot's number is its Bullet object's user index
    std::unordered_map<const Collider*, int> colliderSlots;
    std::vector<BodyEntry> bodies;               // joined, in the order they joined
    std::vector<const SceneObject*> dirtyRoots;  // placements below these are looked at again
    // What to look at, rather than everything: the objects whose pose was set since the last
    // look (they and their children may have moved), and the colliders whose data was set.
    struct Moved {
        SceneObject* object;
        LifeHandle life;
    };
    std::vector<Moved> moved, movedBeingSynced;
    std::vector<int> changed;
    std::vector<std::vector<int>> held{1};  // the slots on each watched object, by its number (0: none)
    bool shapesMoved = true;  // since the last contact search: else its answer stands
    PhysicsContacts contacts;
    std::vector<ContactPair> found;  // this step's contacts: volumes during the step, solids after
    long long steps = 0;
    PhysicsVehicles vehicles{world, [this](const CarController& car) { return chassisOf(car); },
                             [this](const btCollisionObject& o, const SceneObject* group) { return wheelStops(o, group); }};

    Impl() {
        world.setGravity({0, kGravity, 0});
        world.setForceUpdateAllAabbs(false);  // resting colliders are updated by hand when moved
        // A moving collider's box in the broadphase reaches ahead of it (twice its half size) and
        // around it (half a unit), so that it is re-sorted every few steps rather than every step.
        // (The margin is Bullet's global for every tree; this world's broadphase is the only one.)
        broadphase.setVelocityPrediction(3);
        gDbvtMargin = 1.0f;
        world.getPairCache()->setOverlapFilterCallback(this);
        volumeWorld.getPairCache()->setOverlapFilterCallback(&noPairs);
    }
    ~Impl() override { clear(); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    Proxy* proxyOf(const btCollisionObject* o) const {
        int i = o->getUserIndex();
        return i >= 0 && i < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(i)].get() : nullptr;
    }
    Proxy* proxyOf(const btBroadphaseProxy* p) const { return proxyOf(static_cast<btCollisionObject*>(p->m_clientObject)); }

    // Which pairs Bullet looks at: exactly those that can report or push.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Proxy* a = proxyOf(p0);
        const Proxy* b = proxyOf(p1);
        if (!a || !b || !a->collider || !b->collider || a->at.group == b->at.group) return false;
        if (a->trigger || b->trigger) return a->at.role != Role::Static || b->at.role != Role::Static;
        return a->at.role == Role::Dynamic || b->at.role == Role::Dynamic;
    }

    // ---- slots ----------------------------------------------------------------------------------
    int allocate() {
        const uint32_t i = slots.acquire().index;
        slots[i] = std::make_unique<Proxy>();
        return static_cast<int>(i);
    }
    Proxy& slot(int i) { return *slots[static_cast<size_t>(i)]; }
    void build(int i) {
        Proxy& p = slot(i);
        volumes.remove(i);
        p.build(i, world, volumeWorld);
        if (p.object && p.restingVolume()) volumes.insert(i, bounds(p));
        watchChain(p.sceneObject());
        shapesMoved = true;
        moversStale = true;
    }

    static VolumeGrid::Box bounds(const Proxy& p) {
        VolumeGrid::Box b;
        p.object->getCollisionShape()->getAabb(p.object->getWorldTransform(), b.min, b.max);
        return b;
    }

    void hold(int i) { held[numberOf(slot(i).sceneObject())].push_back(i); }
    size_t numberOf(const SceneObject& o) const { return o.poseWatcher() == this && o.poseNumber() < held.size() ? o.poseNumber() : 0; }

    void release(int i) {
        shapesMoved = true;
        moversStale = true;
        volumes.remove(i);
        Proxy& p = slot(i);
        std::erase(held[numberOf(p.sceneObject())], i);
        p.detach();
        slots.release(static_cast<uint32_t>(i));
    }

    // A collider's pose follows its object's and every parent's: the world hears when any of
    // them is set.
    void watchChain(SceneObject& o) {
        for (SceneObject* at = &o; at; at = at->parent())
            if (!numberOf(*at)) {
                at->watchPose(this, static_cast<uint32_t>(held.size()));
                held.emplace_back();
            }
    }
    void poseSet(SceneObject& o) override { moved.push_back({&o, LifeHandle(o.lifeToken())}); }

    void clear() {
        vehicles.clear();  // before the bodies they ride
        for (auto& p : slots.all())
            if (p) p->detach();
        volumes.clear();
        movers.clear();
        moversStale = true;
        staleBounds.clear();
        slots.clear();
        colliderSlots.clear();
        bodies.clear();
        dirtyRoots.clear();
        moved.clear();
        changed.clear();
        held.assign(1, {});
        shapesMoved = true;
        contacts.clear();
    }

    // ---- bodies and placements --------------------------------------------------------------------
    BodyEntry* entryOf(const Rigidbody* rb) {
        for (auto& e : bodies)
            if (e.body == rb) return &e;
        return nullptr;
    }
    // A dynamic body without a sound mass moves as kinematic until it has one.
    static BodyType effectiveType(const BodyEntry& e) {
        return e.type == BodyType::Dynamic && !e.massOk ? BodyType::Kinematic : e.type;
    }
    static void reportMass(const BodyEntry& e) {
        if (e.type == BodyType::Dynamic && !e.massOk)
            Run::current().log().error("Rigidbody on " + e.body->gameObject().path() +
                                    ": mass must be above 0 for a dynamic body; it moves as kinematic until then");
    }

    const BodyEntry* bodyAbove(const SceneObject* o) {
        for (; o; o = o->parent())
            for (auto& comp : o->components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                    if (const BodyEntry* e = entryOf(rb)) return e;
        return nullptr;
    }

    // A dynamic body's shape: the first solid collider that takes part on its own object.
    Collider* shapeColliderOf(const Rigidbody& rb) const {
        for (auto& comp : rb.gameObject().components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && !c->isTrigger && colliderSlots.count(c)) return c;
        return nullptr;
    }

    Placement placementOf(Collider& c) {
        const BodyEntry* e = bodyAbove(&c.gameObject());
        if (!e) return {nullptr, &c.gameObject(), Role::Static, false};
        Placement p{e->body, &e->body->gameObject(), Role::Static, false};
        switch (effectiveType(*e)) {
        case BodyType::Static:
            break;
        case BodyType::Kinematic:
            p.role = Role::Kinematic;
            break;
        case BodyType::Dynamic:
            p.simulated = shapeColliderOf(*e->body) == &c;
            p.role = p.simulated ? Role::Dynamic : Role::Kinematic;
            break;
        }
        return p;
    }

    void markDirty(const SceneObject& root) { dirtyRoots.push_back(&root); }

    // Placements below the dirty roots are worked out again; those that changed are rebuilt.
    void replace() {
        if (dirtyRoots.empty()) return;
        for (size_t i = 0; i < slots.size(); ++i) {
            Proxy* p = slots[i].get();
            if (!p || !p->collider) continue;
            const SceneObject* o = &p->collider->gameObject();
            bool look = p->placementDirty;
            for (size_t r = 0; r < dirtyRoots.size() && !look; ++r) look = isAncestorOrSelf(dirtyRoots[r], o);
            if (!look) continue;
            p->placementDirty = false;
            Placement want = placementOf(*p->collider);
            if (want == p->at) continue;
            p->at = want;
            build(static_cast<int>(i));
        }
        dirtyRoots.clear();
        // A dynamic body without a solid collider still moves, as a body of its own.
        for (auto& e : bodies) {
            bool needs = effectiveType(e) == BodyType::Dynamic && !shapeColliderOf(*e.body);
            if (needs && e.bodyOnlySlot < 0) {
                e.bodyOnlySlot = allocate();
                slot(e.bodyOnlySlot).at = {e.body, &e.body->gameObject(), Role::Dynamic, true};
                build(e.bodyOnlySlot);
                hold(e.bodyOnlySlot);
            } else if (!needs && e.bodyOnlySlot >= 0) {
                release(e.bodyOnlySlot);
                e.bodyOnlySlot = -1;
            }
        }
    }

    void dropBody(size_t i) {
        if (bodies[i].bodyOnlySlot >= 0) release(bodies[i].bodyOnlySlot);
        markDirty(bodies[i].body->gameObject());
        bodies.erase(bodies.begin() + static_cast<long>(i));
    }

    void dropCollider(Collider& c, bool withExits) {
        contacts.endContactsOf(c, withExits);
        auto it = colliderSlots.find(&c);
        if (it == colliderSlots.end()) return;
        release(it->second);
        colliderSlots.erase(it);
        // It may have been its body's shape.
        if (c.gameObject().GetComponent<Rigidbody>()) markDirty(c.gameObject());
    }

    // ---- each step ------------------------------------------------------------------------------
    void checkBodies() {
        for (auto& e : bodies) {
            Rigidbody& rb = *e.body;
            bool massOk = rb.mass > 0;
            if (rb.bodyType == e.type && massOk == e.massOk) continue;
            e.type = rb.bodyType;
            e.massOk = massOk;
            reportMass(e);
            markDirty(rb.gameObject());
        }
    }

    // A step copies what game code changed into Bullet: shapes, triggers and poses.
    void sync() {
        for (int i : changed) {
            Proxy* p = slots[static_cast<size_t>(i)].get();
            if (!p || !p->collider || !p->changedData()) continue;
            if (p->collider->isTrigger != p->trigger && p->at.body) markDirty(p->collider->gameObject());
            build(i);
        }
        changed.clear();
        syncMoved();
    }

    // The colliders on and below each object whose pose was set; a query between steps does
    // the same, so that it sees where things are now.
    void syncMoved() {
        if (moved.empty()) return;
        movedBeingSynced.swap(moved);
        for (Moved& m : movedBeingSynced) {
            if (!m.life.alive()) continue;
            m.object->clearPoseNote();
            syncBelow(*m.object);
        }
        movedBeingSynced.clear();
    }

    void syncBelow(const SceneObject& o) {
        for (int i : held[numberOf(o)]) syncPose(slot(i));
        for (size_t c = 0; c < o.childCount(); ++c) syncBelow(*o.child(c));
    }

    void syncPose(Proxy& p) {
        if (!p.object) return;
        PoseChain::Change change = p.pose.since(p.sceneObject());
        if (change == PoseChain::Change::None) return;
        if (change == PoseChain::Change::Reparented) {
            p.placementDirty = true;
            if (p.collider) markDirty(p.collider->gameObject());
            watchChain(p.sceneObject());
        }
        p.move();
        const int i = p.object->getUserIndex();
        if (p.restingVolume()) {
            p.updateBounds();  // for rays
            volumes.insert(i, bounds(p));
        } else if (p.boundsStale) {
            staleBounds.push_back(i);
        }
        shapesMoved = true;
    }

    // Before the broadphase is asked (a step's pairs, a ray, a sweep): the bounds of what moved.
    void updateBounds() {
        for (int i : staleBounds)
            if (Proxy* p = slots[static_cast<size_t>(i)].get()) p->updateBounds();
        staleBounds.clear();
    }

    void listMovers() {
        movers.clear();
        triggersInWorld = false;
        for (size_t i = 0; i < slots.size(); ++i) {
            const Proxy* p = slots[i].get();
            if (!p || !p->collider || !p->object) continue;
            if (p->at.role != Role::Static) movers.push_back(static_cast<int>(i));
            triggersInWorld = triggersInWorld || (p->trigger && !p->restingVolume());
        }
        moversStale = false;
    }

    // Each collider that moves meets the resting volumes near it: found before Bullet's step,
    // where Bullet finds the trigger pairs it holds.
    void meetVolumes() {
        for (int i : movers) {
            const Proxy& m = slot(i);
            volumes.near(bounds(m), nearVolumes);
            for (int j : nearVolumes) {
                const Proxy& v = slot(j);
                if (v.at.group == m.at.group) continue;
                if (shapesOverlap({m.shape, m.convex(), m.object->getWorldTransform()}, {v.shape, v.convex(), v.object->getWorldTransform()}))
                    found.push_back(makeContactPair(*m.collider, *v.collider, ContactKind::Trigger));
            }
        }
    }

    Proxy* simulatedProxyOf(const BodyEntry& e) {
        if (effectiveType(e) != BodyType::Dynamic) return nullptr;
        int i = e.bodyOnlySlot;
        if (i < 0) {
            Collider* c = shapeColliderOf(*e.body);
            auto it = c ? colliderSlots.find(c) : colliderSlots.end();
            if (it == colliderSlots.end()) return nullptr;
            i = it->second;
        }
        Proxy& p = slot(i);
        return p.rigid() ? &p : nullptr;
    }

    PhysicsVehicles::Chassis chassisOf(const CarController& car) {
        const BodyEntry* e = entryOf(car.GetComponent<Rigidbody>());
        Proxy* p = e ? simulatedProxyOf(*e) : nullptr;
        if (!p || !p->collider) return {};
        return {p->rigid(), p->center, p->at.group};
    }

    bool wheelStops(const btCollisionObject& o, const SceneObject* group) const {
        const Proxy* p = proxyOf(&o);
        return p && p->collider && !p->trigger && p->at.group != group && !going(*p->collider);
    }

    bool simulates() const {
        return std::any_of(bodies.begin(), bodies.end(), [](const BodyEntry& e) { return effectiveType(e) == BodyType::Dynamic; });
    }

    // The game's writes to its bodies, then drag, which can be far above Bullet's damping range.
    void beforeStep(float dt) {
        for (auto& e : bodies) {
            Proxy* p = simulatedProxyOf(e);
            if (!p) continue;
            btRigidBody& b = *p->rigid();
            Rigidbody& rb = *e.body;
            if (rb.mass != p->mass) {
                btVector3 inertia(0, 0, 0);
                if (p->collider) p->bulletShape->calculateLocalInertia(rb.mass, inertia);
                b.setMassProps(rb.mass, inertia);
                b.updateInertiaTensor();
                p->mass = rb.mass;
            }
            if (!(rb.velocity == p->velocity)) b.setLinearVelocity(toBullet(rb.velocity));
            if (!(rb.angularVelocity == p->angularVelocity)) b.setAngularVelocity(toBullet(rb.angularVelocity));
            b.setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
            b.setAngularFactor(rb.freezeRotation ? 0 : 1);
            if (rb.freezeRotation) b.setAngularVelocity({0, 0, 0});
            b.setLinearVelocity(b.getLinearVelocity() / (1 + std::max(0.0f, rb.drag) * dt));
            b.setAngularVelocity(b.getAngularVelocity() / (1 + std::max(0.0f, rb.angularDrag) * dt));
        }
    }

    void afterStep() {
        for (auto& e : bodies) {
            Proxy* p = simulatedProxyOf(e);
            if (!p) continue;
            btRigidBody& b = *p->rigid();
            const btTransform& t = b.getCenterOfMassTransform();
            Quat q = fromBullet(t.getRotation()).normalized();
            SceneObject& o = e.body->gameObject();
            o.setPosition(fromBullet(t.getOrigin()) - q * p->center);
            o.setRotation(q);
            p->velocity = e.body->velocity = fromBullet(b.getLinearVelocity());
            p->angularVelocity = e.body->angularVelocity = fromBullet(b.getAngularVelocity());
            p->pose.take(o);
        }
    }

    void nearPair(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        const Proxy* a = proxyOf(pair.m_pProxy0);
        const Proxy* b = proxyOf(pair.m_pProxy1);
        if (!a || !b || !(a->trigger || b->trigger)) {
            btCollisionDispatcher::defaultNearCallback(pair, d, info);
            return;
        }
        // The broadphase lets go of a pair a few steps late; its boxes tell first.
        if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax, pair.m_pProxy1->m_aabbMin,
                                  pair.m_pProxy1->m_aabbMax))
            return;
        if (shapesOverlap({a->shape, a->convex(), a->object->getWorldTransform()},
                          {b->shape, b->convex(), b->object->getWorldTransform()}))
            found.push_back(makeContactPair(*a->collider, *b->collider, ContactKind::Trigger));
    }

    // Solids touch within Bullet's contact margin, so that a body at rest does not flicker.
    void gatherCollisions() {
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            Proxy* a = proxyOf(m->getBody0());
            Proxy* b = proxyOf(m->getBody1());
            if (a && b && a->collider && b->collider && !a->trigger && !b->trigger)
                found.push_back(makeContactPair(*a->collider, *b->collider, ContactKind::Collision));
        }
    }

    // ---- queries ----------------------------------------------------------------------------------
    // (Bullet's ray test passes through convex shapes that contain the ray's origin.)
    struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
        RayCallback(const Impl& w, const btVector3& from, const btVector3& to, bool triggers)
            : ClosestRayResultCallback(from, to), owner(w), hitTriggers(triggers) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Proxy* p = owner.proxyOf(proxy);
            return p && p->collider && (hitTriggers || !p->trigger) && !going(*p->collider);
        }
        const Impl& owner;
        bool hitTriggers;
    };

    // A sweep of a collider (group: its own, passed through) or, without a group, of a probe
    // that meets the resting scenery alone.
    struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
        SweepCallback(const Impl& w, const SceneObject* own, const btVector3& from, const btVector3& to)
            : ClosestConvexResultCallback(from, to), owner(w), group(own), motion(to - from) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Proxy* p = owner.proxyOf(proxy);
            if (!p || !p->collider || p->trigger || going(*p->collider)) return false;
            return group ? p->at.group != group : p->at.role == Role::Static;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (normal.dot(motion) >= 0) return m_closestHitFraction;  // moving away from it: free to go
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        }
        // The closest hit, along a sweep `length` long; false when there is none.
        bool take(float length, RaycastHit& hit) const {
            if (!hasHit()) return false;
            hit.collider = owner.proxyOf(m_hitCollisionObject)->collider;
            hit.point = fromBullet(m_hitPointWorld);
            hit.normal = fromBullet(m_hitNormalWorld).normalized();
            hit.distance = m_closestHitFraction * length;
            return true;
        }
        const Impl& owner;
        const SceneObject* group;
        btVector3 motion;
    };
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::sceneChanged() { impl_->clear(); }

void PhysicsWorld::physicsStep(float dt) {
    Impl& w = *impl_;
    ++w.steps;
    w.checkBodies();
    w.sync();
    w.replace();
    w.beforeStep(dt);
    w.vehicles.beforeStep(dt);
    w.found.clear();
    // Without a dynamic body there is nothing to simulate, only contacts to find; and when
    // nothing has moved either, the same volumes hold the same colliders.
    // Bullet's broadphase is asked only when it can find something: pairs with a simulated
    // body or a moving volume.
    const bool simulates = w.simulates();
    if (w.moversStale) w.listMovers();
    if (simulates || w.shapesMoved) w.meetVolumes();
    if (simulates) {
        w.updateBounds();
        w.world.stepSimulation(dt, 0, dt);
    } else if (w.shapesMoved) {
        if (w.triggersInWorld) {
            w.updateBounds();
            w.world.performDiscreteCollisionDetection();
        }
    } else {
        w.found = w.contacts.current();
    }
    w.shapesMoved = false;
    w.afterStep();
    w.vehicles.afterStep(dt);
    w.gatherCollisions();
    w.contacts.report(w.found);
}

void PhysicsWorld::colliderJoined(Collider& c) {
    Impl& w = *impl_;
    if (w.colliderSlots.count(&c)) return;
    int i = w.allocate();
    Proxy& p = w.slot(i);
    p.collider = &c;
    w.colliderSlots[&c] = i;
    p.at = w.placementOf(c);
    w.build(i);
    w.hold(i);
    // It may become its body's shape, in place of another collider or of the bare body.
    if (c.gameObject().GetComponent<Rigidbody>()) w.markDirty(c.gameObject());
}

void PhysicsWorld::colliderLeft(Collider& c) { impl_->dropCollider(c, true); }

void PhysicsWorld::colliderChanged(Collider& c) {
    auto it = impl_->colliderSlots.find(&c);
    if (it != impl_->colliderSlots.end()) impl_->changed.push_back(it->second);
}
void PhysicsWorld::colliderRemoved(Collider& c) { impl_->dropCollider(c, false); }

void PhysicsWorld::bodyJoined(Rigidbody& b) {
    Impl& w = *impl_;
    if (w.entryOf(&b)) return;
    w.bodies.push_back({&b, b.bodyType, b.mass > 0});
    Impl::reportMass(w.bodies.back());
    w.markDirty(b.gameObject());
}

void PhysicsWorld::bodyLeft(Rigidbody& b) {
    Impl& w = *impl_;
    for (size_t i = 0; i < w.bodies.size(); ++i)
        if (w.bodies[i].body == &b) {
            w.dropBody(i);
            return;
        }
}

void PhysicsWorld::vehicleJoined(CarController& car) { impl_->vehicles.join(car); }
void PhysicsWorld::vehicleLeft(CarController& car) { impl_->vehicles.leave(car); }

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers, RaycastHit& hit) {
    Vec3 dir = direction.normalized();
    if (!(maxDistance > 0) || dir == Vec3{}) return false;
    Impl& w = *impl_;
    w.syncMoved();
    w.updateBounds();
    btVector3 from = toBullet(origin), to = toBullet(origin + dir * maxDistance);
    Impl::RayCallback cb(w, from, to, hitTriggers);
    w.world.rayTest(from, to, cb);
    if (hitTriggers) w.volumeWorld.rayTest(from, to, cb);  // the closest of both
    if (!cb.hasHit()) return false;
    hit.collider = w.proxyOf(cb.m_collisionObject)->collider;
    hit.point = fromBullet(cb.m_hitPointWorld);
    hit.normal = fromBullet(cb.m_hitNormalWorld).normalized();
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

bool PhysicsWorld::sweep(const Collider& c, Vec3 motion, RaycastHit& hit) {
    Impl& w = *impl_;
    auto it = w.colliderSlots.find(&c);
    if (it == w.colliderSlots.end() || motion == Vec3{}) return false;
    w.syncMoved();
    w.updateBounds();
    Proxy& p = w.slot(it->second);
    if (!p.object) return false;
    btTransform from = p.object->getWorldTransform(), to = from;
    to.setOrigin(from.getOrigin() + toBullet(motion));
    Impl::SweepCallback cb(w, p.at.group, from.getOrigin(), to.getOrigin());
    w.world.convexSweepTest(&p.convex(), from, to, cb);
    return cb.take(motion.length(), hit);
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit) {
    Vec3 dir = direction.normalized();
    if (!(maxDistance > 0) || !(radius > 0) || dir == Vec3{}) return false;
    Impl& w = *impl_;
    w.syncMoved();
    w.updateBounds();
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), toBullet(origin)), to(btQuaternion::getIdentity(), toBullet(origin + dir * maxDistance));
    Impl::SweepCallback cb(w, nullptr, from.getOrigin(), to.getOrigin());
    w.world.convexSweepTest(&sphere, from, to, cb);
    return cb.take(maxDistance, hit);
}

PhysicsContacts& PhysicsWorld::contacts() { return impl_->contacts; }

bool PhysicsWorld::takesPart(const Collider& c) const {
    auto it = impl_->colliderSlots.find(&c);
    return it != impl_->colliderSlots.end() && impl_->slots[static_cast<size_t>(it->second)]->object;
}

long long PhysicsWorld::steps() const { return impl_->steps; }
size_t PhysicsWorld::bulletObjects() const {
    return static_cast<size_t>(impl_->world.getNumCollisionObjects() + impl_->volumeWorld.getNumCollisionObjects());
}
