/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies and brings the results
 * back as poses, velocities and contacts. Each joined collider owns a proxy in a slot, and the
 * slot's index is stored in the Bullet object so that callbacks can find the proxy again. A step
 * notes body changes, copies changed poses and shapes in, rebuilds proxies whose placement
 * changed, steps Bullet, reads the bodies back and reports contacts. Ray and sweep queries first
 * copy moved poses, so they see moves made since the last step.
 */
#include "engine/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/BulletConvert.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "platform/Run.h"
#include "platform/SceneObject.h"

namespace {
constexpr float kGravity = -9.81f;

// Dynamic means Bullet moves the proxy, Kinematic that it follows the scene pose under a body, and
// Static that it has no body or a static one.
enum class Role : uint8_t { Static, Kinematic, Dynamic };

// The local pose of one object up a proxy's parent chain, as it was at the last sync: when
// none of them changed, the world pose did not either, and nothing is computed.
struct Link {
    const SceneObject* object;
    Vec3 position;
    Quat rotation;
};

// One collider, or one bare dynamic body, as Bullet last saw it. The copied shape, centre, mass
// and velocities are compared with the scene's values to detect what game code changed.
struct Proxy {
    Collider* collider = nullptr;        // null: a dynamic body with no collider of its own
    Rigidbody* body = nullptr;           // the body that moves it, if any
    const SceneObject* group = nullptr;  // its body's object, or its own: a group never meets itself
    Role role = Role::Static;
    bool simulated = false;              // the Bullet rigid body of a dynamic Rigidbody
    bool trigger = false;
    // Set when the parent chain changed, so that replace looks at this proxy whatever the dirty
    // roots are.
    bool placementDirty = false;
    ColliderShape shape;                 // as built
    Vec3 center;
    float mass = 0;
    Vec3 velocity, angularVelocity;      // as last given to or read from Bullet
    std::unique_ptr<btCollisionShape> bulletShape;
    std::unique_ptr<btCollisionObject> object;  // null while the shape is invalid
    std::vector<Link> chain;

    SceneObject& sceneObject() const { return collider ? collider->gameObject() : body->gameObject(); }
    btRigidBody* rigid() const { return simulated ? static_cast<btRigidBody*>(object.get()) : nullptr; }
};

// type and massOk hold what was last seen, which is how checkBodies notices a change.
struct BodyEntry {
    Rigidbody* body;
    BodyType type;
    bool massOk;
    int bodyOnlySlot = -1;  // its proxy while it has no solid collider on its object
};

// Where a collider belongs and how it moves. replace compares it as a whole and rebuilds the proxy
// when any part differs.
struct Placement {
    Rigidbody* body = nullptr;
    const SceneObject* group = nullptr;
    Role role = Role::Static;
    bool simulated = false;
    bool operator==(const Placement&) const = default;
};

bool isAncestorOrSelf(const SceneObject* maybe, const SceneObject* o) {
    for (; o; o = o->parent())
        if (o == maybe) return true;
    return false;
}

btTransform poseOf(const Proxy& p) {
    const SceneObject& o = p.sceneObject();
    Quat q = o.rotation();
    // The centre offset turns with the object: a center of (0, 1, 0) on an object turned half
    // round about z lies at (0, -1, 0) from its position. afterStep undoes this sum.
    return btTransform(toBullet(q), toBullet(o.position() + q * p.center));
}
}  // namespace

// The pair cache holds a pointer to this object as its filter, so it must not be copied or moved.
struct PhysicsWorld::Impl : btOverlapFilterCallback {
    // These five stand in order of dependency: the world is built last and destroyed before the
    // parts it points to.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // Indexed by the user index of the Bullet objects. A null entry is a released slot whose index
    // waits in freeSlots.
    std::vector<std::unique_ptr<Proxy>> slots;
    std::vector<int> freeSlots;
    // Also the record of which colliders have joined; shapeColliderOf accepts no others.
    std::unordered_map<const Collider*, int> colliderSlots;
    std::vector<BodyEntry> bodies;  // joined, in the order they joined
    // These pointers are only compared with addresses on a parent chain, never followed.
    std::vector<const SceneObject*> dirtyRoots;  // placements below these are looked at again
    PhysicsContacts contacts;
    std::vector<ContactPair> found;
    long long steps = 0;

    Impl() {
        world.setGravity({0, kGravity, 0});
        // Resting colliders sleep in Bullet; they are updated by hand when game code moves them.
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(this);
    }
    // slots is declared after the world and would be destroyed first, leaving the world with
    // pointers to freed objects; clear takes them out beforehand.
    ~Impl() override { clear(); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Bullet's default user index is -1, so an object that was never given one yields null, as
    // does a released slot.
    Proxy* proxyOf(const btCollisionObject* o) const {
        int i = o->getUserIndex();
        return i >= 0 && i < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(i)].get() : nullptr;
    }

    // Which pairs Bullet looks at: exactly those that can report or push.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Proxy* a = proxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Proxy* b = proxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        // Bare bodies have no collider to report, and colliders of the same body share its group,
        // so neither kind of pair is formed.
        if (!a || !b || !a->collider || !b->collider || a->group == b->group) return false;
        // A trigger can meet a solid or another trigger as long as one side can move; a static
        // volume around a static wall is not tested.
        if (a->trigger || b->trigger) return a->role != Role::Static || b->role != Role::Static;
        // Solids need a dynamic side, since two kinematic ones have nothing that could be pushed.
        return a->role == Role::Dynamic || b->role == Role::Dynamic;
    }

    // ---- slots ------------------------------------------------------------------------------
    int allocate() {
        int i;
        if (!freeSlots.empty()) {
            i = freeSlots.back();
            freeSlots.pop_back();
        } else {
            i = static_cast<int>(slots.size());
            slots.emplace_back();
        }
        slots[static_cast<size_t>(i)] = std::make_unique<Proxy>();
        return i;
    }

    // Takes the Bullet object out of the world and frees it before the shape it points to. The
    // proxy keeps its slot, so build can fill it again.
    void detach(Proxy& p) {
        if (!p.object) return;
        if (btRigidBody* rb = p.rigid())
            world.removeRigidBody(rb);
        else
            world.removeCollisionObject(p.object.get());
        p.object.reset();
        p.bulletShape.reset();
    }

    // The index may go to another proxy at the next allocate, so each caller also drops the index
    // it had stored.
    void release(int i) {
        detach(*slots[static_cast<size_t>(i)]);
        slots[static_cast<size_t>(i)].reset();
        freeSlots.push_back(i);
    }

    // Forgets everything that joined; colliders and bodies have to join again afterwards. The step
    // count runs on.
    void clear() {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i]) detach(*slots[i]);
        slots.clear();
        freeSlots.clear();
        colliderSlots.clear();
        bodies.clear();
        dirtyRoots.clear();
        contacts.clear();
    }

    // ---- bodies and placements ----------------------------------------------------------------
    BodyEntry* entryOf(const Rigidbody* rb) {
        for (auto& e : bodies)
            if (e.body == rb) return &e;
        return nullptr;
    }
    // Bullet takes a mass of 0 as immovable, so a dynamic body without a positive mass is treated
    // as kinematic.
    static BodyType effectiveType(const BodyEntry& e) {
        return e.type == BodyType::Dynamic && !e.massOk ? BodyType::Kinematic : e.type;
    }

    // The search starts at the object itself and takes the nearest joined body. A Rigidbody that
    // has not joined is passed over, so the collider then belongs to the next one further up.
    const BodyEntry* bodyAbove(const SceneObject* o) {
        for (; o; o = o->parent())
            for (auto& comp : o->components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                    if (const BodyEntry* e = entryOf(rb)) return e;
        return nullptr;
    }

    // A body has a single shape: the first solid, joined collider on its own object, in component
    // order. Colliders on child objects do not count.
    Collider* shapeColliderOf(const Rigidbody& rb) const {
        for (auto& comp : rb.gameObject().components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && !c->isTrigger && colliderSlots.count(c)) return c;
        return nullptr;
    }

    // With two solid colliders on a dynamic body's object, the first becomes the simulated Dynamic
    // proxy and the second a Kinematic one that follows the object. Both get the body's object as
    // group, so they never meet each other.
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

    // Only records the placement; the Bullet object follows it after the build that each caller
    // does next.
    void place(Proxy& p, const Placement& at) {
        p.body = at.body;
        p.group = at.group;
        p.role = at.role;
        p.simulated = at.simulated;
    }
    Placement placementNow(const Proxy& p) const { return {p.body, p.group, p.role, p.simulated}; }

    void markDirty(const SceneObject& root) { dirtyRoots.push_back(&root); }

    // Placements below the dirty roots are worked out again; those that changed are rebuilt.
    void replace() {
        // This return skips the bare-body pass below as well, so whoever changes a body or its
        // solid colliders must call markDirty.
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
            if (want == placementNow(*p)) continue;
            // Bullet asks the pair filter when a pair first forms, so a new role or group takes
            // hold only through a rebuilt object.
            place(*p, want);
            build(static_cast<int>(i));
        }
        dirtyRoots.clear();
        // A dynamic body without a solid collider still moves, as a body of its own.
        for (auto& e : bodies) {
            // When the last solid collider goes or turns into a trigger, the body gets a slot of
            // its own; when a solid one arrives, that slot is released so that the body is not
            // simulated twice.
            bool needs = effectiveType(e) == BodyType::Dynamic && !shapeColliderOf(*e.body);
            if (needs && e.bodyOnlySlot < 0) {
                e.bodyOnlySlot = allocate();
                Proxy& p = *slots[static_cast<size_t>(e.bodyOnlySlot)];
                place(p, {e.body, &e.body->gameObject(), Role::Dynamic, true});
                build(e.bodyOnlySlot);
            } else if (!needs && e.bodyOnlySlot >= 0) {
                release(e.bodyOnlySlot);
                e.bodyOnlySlot = -1;
            }
        }
    }

    // ---- Bullet objects ---------------------------------------------------------------------
    void snapshot(Proxy& p) {
        p.chain.clear();
        for (const SceneObject* o = &p.sceneObject(); o; o = o->parent())
            p.chain.push_back({o, o->localPosition(), o->localRotation()});
    }
    // 0: unchanged; 1: a pose on the chain changed; 2: the chain itself changed (reparented).
    static int chainChange(const Proxy& p) {
        const SceneObject* o = &p.sceneObject();
        int change = 0;
        for (const Link& l : p.chain) {
            // A chain that became shorter ends here too, since o is then null.
            if (o != l.object) return 2;
            // The walk goes on after a changed pose, because a new parent higher up outranks it.
            if (!(o->localPosition() == l.position) || !(o->localRotation() == l.rotation)) change = 1;
            o = o->parent();
        }
        // An object left over means that the former root now has a parent.
        return o ? 2 : change;
    }

    // Makes the Bullet object anew from the current scene values. The placement must be set
    // before, since it decides between a rigid body and a plain collision object.
    void build(int index) {
        Proxy& p = *slots[static_cast<size_t>(index)];
        detach(p);
        if (p.collider) {
            p.shape = p.collider->shape();
            p.center = p.collider->center;
            p.trigger = p.collider->isTrigger;
            std::string problem = shapeProblem(p.shape);
            if (!problem.empty()) {
                // Out of the world until the data is mended; the error says what to mend.
                Run::current().logError(p.collider->typeName() + " on " + p.collider->gameObject().path() + ": " + problem);
                // The bad values stay recorded in the proxy, so sync tries again only once the
                // collider's values differ from them.
                return;
            }
            p.bulletShape = makeBulletShape(p.shape);
        } else {
            p.shape = {};
            p.center = {};
            p.trigger = false;
            // addRigidBody does not add a body that has no shape, so a bare body gets an empty
            // one.
            p.bulletShape = std::make_unique<btEmptyShape>();
        }
        btTransform pose = poseOf(p);
        int flags = 0;
        if (p.simulated) {
            Rigidbody& rb = *p.body;
            btVector3 inertia(0, 0, 0);
            // A bare body keeps zero inertia, which Bullet reads as not turnable by torque; an
            // angular velocity set on it still turns it.
            if (p.collider) p.bulletShape->calculateLocalInertia(rb.mass, inertia);
            // No motion state is given, because movePose and afterStep exchange the poses by hand.
            auto body = std::make_unique<btRigidBody>(rb.mass, nullptr, p.bulletShape.get(), inertia);
            body->setCenterOfMassTransform(pose);
            body->setLinearVelocity(toBullet(rb.velocity));
            body->setAngularVelocity(toBullet(rb.angularVelocity));
            // Recorded as given, so that beforeStep passes on only what game code changes after
            // this.
            p.mass = rb.mass;
            p.velocity = rb.velocity;
            p.angularVelocity = rb.angularVelocity;
            p.object = std::move(body);
        } else {
            p.object = std::make_unique<btCollisionObject>();
            p.object->setCollisionShape(p.bulletShape.get());
            p.object->setWorldTransform(pose);
            flags |= p.role == Role::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        // Such objects push nothing, but Bullet still computes contact points for triggers, which
        // gatherContacts reads.
        if (p.trigger || !p.collider) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        p.object->setCollisionFlags(p.object->getCollisionFlags() | flags);
        // Must come before the object is added, because adding it can already run the pair filter,
        // which finds the proxy by this index.
        p.object->setUserIndex(index);
        if (btRigidBody* rb = p.rigid())
            world.addRigidBody(rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        else
            world.addCollisionObject(p.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        // Moving ones stay awake so that every pair with one of them is looked at each step.
        p.object->forceActivationState(p.role == Role::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        snapshot(p);
    }

    // Puts the Bullet object at the scene pose in one jump; a dynamic body keeps its velocity.
    void movePose(Proxy& p) {
        btTransform pose = poseOf(p);
        if (btRigidBody* rb = p.rigid())
            rb->setCenterOfMassTransform(pose);
        else
            p.object->setWorldTransform(pose);
        // Rays and sweeps search by bounding box and can run before the next step, so the box has
        // to follow at once.
        world.updateSingleAabb(p.object.get());
        snapshot(p);
    }

    // ---- each step --------------------------------------------------------------------------
    void checkBodies() {
        for (size_t i = 0; i < bodies.size();) {
            BodyEntry& e = bodies[i];
            Rigidbody& rb = *e.body;
            if (rb.gameObject().removalPending()) {  // gone for physics from now on
                // Erasing moves the next body to index i, so i stays where it is.
                dropBody(i);
                continue;
            }
            bool massOk = rb.mass > 0;
            // A change from one positive mass to another is not handled here; beforeStep passes it
            // on without a rebuild.
            if (rb.bodyType != e.type || massOk != e.massOk) {
                e.type = rb.bodyType;
                e.massOk = massOk;
                reportMass(e);
                markDirty(rb.gameObject());
            }
            ++i;
        }
    }

    static void reportMass(const BodyEntry& e) {
        if (e.type == BodyType::Dynamic && !e.massOk)
            Run::current().logError("Rigidbody on " + e.body->gameObject().path() +
                                    ": mass must be above 0 for a dynamic body; it moves as kinematic until then");
    }

    // The colliders below the body find their next body, or none, at the following replace.
    void dropBody(size_t i) {
        if (bodies[i].bodyOnlySlot >= 0) release(bodies[i].bodyOnlySlot);
        markDirty(bodies[i].body->gameObject());
        bodies.erase(bodies.begin() + static_cast<long>(i));
    }

    void dropCollider(Collider& c, bool withExits) {
        auto it = colliderSlots.find(&c);
        // Done before the slot is looked up, so contacts end even for a collider that holds no
        // slot.
        contacts.endContactsOf(c, withExits);
        if (it == colliderSlots.end()) return;
        release(it->second);
        colliderSlots.erase(it);
        // The collider may have been its body's shape.
        if (c.gameObject().GetComponent<Rigidbody>()) markDirty(c.gameObject());
    }

    // Copies what game code changed into Bullet. `full`: also shapes, triggers and removals
    // (a physics step); otherwise poses only, of solids unless triggers are asked for (a query).
    void sync(bool full, bool triggersToo) {
        for (size_t i = 0; i < slots.size(); ++i) {
            Proxy* p = slots[i].get();
            if (!p) continue;
            if (Collider* c = p->collider) {
                if (full) {
                    if (c->gameObject().removalPending()) {
                        dropCollider(*c, false);
                        continue;
                    }
                    if (!(c->shape() == p->shape) || !(c->center == p->center) || c->isTrigger != p->trigger) {
                        // A collider that turns solid or trigger can become, or stop being, its
                        // body's shape.
                        if (c->isTrigger != p->trigger && p->body) markDirty(c->gameObject());
                        build(static_cast<int>(i));
                        continue;
                    }
                } else if (p->trigger && !triggersToo) {
                    continue;
                }
            }
            // Without an object there is no pose to move; a proxy with an invalid shape comes back
            // through the comparison above.
            if (!p->object) continue;
            int change = chainChange(*p);
            if (change == 0) continue;
            // The new parent may bring another body. The pose is copied now, while the placement
            // waits for the next step's replace.
            if (change == 2) {
                p->placementDirty = true;
                if (p->collider) markDirty(p->collider->gameObject());
            }
            movePose(*p);
        }
    }

    void beforeStep(float dt) {
        for (auto& e : bodies) {
            int slot = bodyProxyOf(e);
            if (slot < 0) continue;
            Proxy& p = *slots[static_cast<size_t>(slot)];
            btRigidBody* b = p.rigid();
            if (!b) continue;
            Rigidbody& rb = *e.body;
            // The mass is positive here, since checkBodies and replace have already turned other
            // bodies kinematic.
            if (rb.mass != p.mass) {
                btVector3 inertia(0, 0, 0);
                if (p.collider) p.bulletShape->calculateLocalInertia(rb.mass, inertia);
                b->setMassProps(rb.mass, inertia);
                // setMassProps changes only the local inertia; the world inertia tensor has to be
                // derived from it again.
                b->updateInertiaTensor();
                p.mass = rb.mass;
            }
            // If game code left the velocity alone, Bullet's own value stands.
            if (!(rb.velocity == p.velocity)) b->setLinearVelocity(toBullet(rb.velocity));
            if (!(rb.angularVelocity == p.angularVelocity)) b->setAngularVelocity(toBullet(rb.angularVelocity));
            // Set each step, because addRigidBody hands a body the world's gravity and useGravity
            // may have been switched since.
            b->setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
            b->setAngularFactor(rb.freezeRotation ? 0 : 1);
            // A zero angular factor stops new turning but leaves the existing spin, so that is
            // cleared as well.
            if (rb.freezeRotation) b->setAngularVelocity({0, 0, 0});
            // Dividing can never reverse the motion, however large the drag: 50 at a dt of 0.02
            // halves the speed. A negative drag counts as 0.
            b->setLinearVelocity(b->getLinearVelocity() / (1 + std::max(0.0f, rb.drag) * dt));
            b->setAngularVelocity(b->getAngularVelocity() / (1 + std::max(0.0f, rb.angularDrag) * dt));
        }
    }

    // The bare body's slot, or else that of its shape collider; -1 if it has neither. A kinematic
    // body's collider has a slot as well, so callers still check rigid().
    int bodyProxyOf(const BodyEntry& e) const {
        if (e.bodyOnlySlot >= 0) return e.bodyOnlySlot;
        Collider* c = shapeColliderOf(*e.body);
        if (!c) return -1;
        auto it = colliderSlots.find(c);
        return it == colliderSlots.end() ? -1 : it->second;
    }

    void afterStep() {
        for (auto& e : bodies) {
            int slot = bodyProxyOf(e);
            if (slot < 0) continue;
            Proxy& p = *slots[static_cast<size_t>(slot)];
            btRigidBody* b = p.rigid();
            if (!b) continue;
            const btTransform& t = b->getCenterOfMassTransform();
            Quat q = fromBullet(t.getRotation()).normalized();
            SceneObject& o = e.body->gameObject();
            // Takes the turned centre offset off again, since Bullet's origin is the collider's
            // centre and not the object's position.
            o.setPosition(fromBullet(t.getOrigin()) - q * p.center);
            o.setRotation(q);
            // Written to both the body and the proxy, so the next beforeStep does not take
            // Bullet's own result for a change by game code.
            p.velocity = e.body->velocity = fromBullet(b->getLinearVelocity());
            p.angularVelocity = e.body->angularVelocity = fromBullet(b->getAngularVelocity());
            snapshot(p);
        }
    }

    void gatherContacts() {
        found.clear();
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int points = m->getNumContacts();
            // Bullet keeps a manifold for a pair whose bounding boxes overlap even while the
            // shapes are apart.
            if (points == 0) continue;
            Proxy* a = proxyOf(m->getBody0());
            Proxy* b = proxyOf(m->getBody1());
            if (!a || !b || !a->collider || !b->collider) continue;
            bool trigger = a->trigger || b->trigger;
            // Solids touch within Bullet's contact margin (no flicker at rest); volumes must overlap.
            bool touching = !trigger;
            // One point at zero or negative distance is enough for a volume.
            for (int j = 0; j < points && !touching; ++j) touching = m->getContactPoint(j).getDistance() <= 0;
            if (touching) found.push_back(makeContactPair(*a->collider, *b->collider, trigger ? ContactKind::Trigger : ContactKind::Collision));
        }
    }

    // ---- queries ----------------------------------------------------------------------------
    struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
        RayCallback(const Impl& w, const btVector3& from, const btVector3& to, bool triggers)
            : ClosestRayResultCallback(from, to), world(w), hitTriggers(triggers) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Proxy* p = world.proxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return p && p->collider && (hitTriggers || !p->trigger);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // Returning the unchanged closest fraction drops this hit and lets the ray test go on
            // to the objects behind it.
            if (r.m_hitFraction <= 0) return m_closestHitFraction;  // the origin is inside: passed through
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
        const Impl& world;
        bool hitTriggers;
    };

    struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
        SweepCallback(const Impl& w, const SceneObject* own, const btVector3& from, const btVector3& to)
            : ClosestConvexResultCallback(from, to), world(w), group(own), motion(to - from) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Proxy* p = world.proxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            // Colliders of the sweeping body are left out, or the sweep would hit itself at the
            // start.
            return p && p->collider && !p->trigger && p->group != group;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // The normal points from the obstacle towards the moving shape. On a floor with normal
            // (0, 1, 0), a motion along x gives 0 and slides on, while a downward motion gives a
            // negative value and is stopped.
            if (normal.dot(motion) >= 0) return m_closestHitFraction;  // moving away from it: free to go
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        }
        const Impl& world;
        const SceneObject* group;
        btVector3 motion;
    };
};

// ---- PhysicsWorld ---------------------------------------------------------------------------------
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::sceneChanged() { impl_->clear(); }

void PhysicsWorld::physicsStep(float dt) {
    Impl& w = *impl_;
    ++w.steps;
    w.checkBodies();
    w.sync(true, true);
    // Comes after checkBodies and sync, which mark the dirty roots, and before beforeStep, which
    // needs the final set of simulated bodies.
    w.replace();
    w.beforeStep(dt);
    // With 0 as the maximum of substeps, Bullet takes dt as one step of exactly that length and
    // carries no time over to the next call.
    w.world.stepSimulation(dt, 0, dt);
    w.afterStep();
    w.gatherContacts();
    w.contacts.report(w.found);
}

void PhysicsWorld::colliderJoined(Collider& c) {
    Impl& w = *impl_;
    if (w.colliderSlots.count(&c)) return;
    int i = w.allocate();
    Proxy& p = *w.slots[static_cast<size_t>(i)];
    p.collider = &c;
    // Entered before the placement is worked out, because shapeColliderOf accepts only colliders
    // in this map; otherwise a body's first solid collider would not be found as its shape.
    w.colliderSlots[&c] = i;
    w.place(p, w.placementOf(c));
    w.build(i);
    // It may become its body's shape, in place of another collider or of the bare body.
    if (c.gameObject().GetComponent<Rigidbody>()) w.markDirty(c.gameObject());
}

void PhysicsWorld::colliderLeft(Collider& c) { impl_->dropCollider(c, true); }
void PhysicsWorld::colliderRemoved(Collider& c) { impl_->dropCollider(c, false); }

// Joining twice has no effect. The body's proxies are placed at the next step.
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

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers, RaycastHit& hit) {
    Vec3 dir = direction.normalized();
    // A distance of 0, below 0 or NaN hits nothing, nor does a direction without length.
    if (!(maxDistance > 0) || dir == Vec3{}) return false;
    Impl& w = *impl_;
    // Takes over moved poses only; changed shapes and pending removals wait for the next step.
    w.sync(false, hitTriggers);
    btVector3 from = toBullet(origin), to = toBullet(origin + dir * maxDistance);
    Impl::RayCallback cb(w, from, to, hitTriggers);
    w.world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = w.proxyOf(cb.m_collisionObject)->collider;
    hit.point = fromBullet(cb.m_hitPointWorld);
    hit.normal = fromBullet(cb.m_hitNormalWorld).normalized();
    // The fraction runs from 0 at the origin to 1 at the far end: 0.25 of a maximum of 20 is 5.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

bool PhysicsWorld::sweep(const Collider& c, Vec3 motion, RaycastHit& hit) {
    Impl& w = *impl_;
    auto it = w.colliderSlots.find(&c);
    if (it == w.colliderSlots.end() || motion == Vec3{}) return false;
    w.sync(false, false);
    Proxy& p = *w.slots[static_cast<size_t>(it->second)];
    // A collider with an invalid shape has no Bullet object to sweep.
    if (!p.object) return false;
    btTransform from = p.object->getWorldTransform(), to = from;
    to.setOrigin(from.getOrigin() + toBullet(motion));
    Impl::SweepCallback cb(w, p.group, from.getOrigin(), to.getOrigin());
    // The cast holds because this proxy has a collider, and makeBulletShape builds convex shapes
    // only. Start and end share one rotation, so the shape slides without turning.
    w.world.convexSweepTest(static_cast<btConvexShape*>(p.bulletShape.get()), from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = w.proxyOf(cb.m_hitCollisionObject)->collider;
    hit.point = fromBullet(cb.m_hitPointWorld);
    hit.normal = fromBullet(cb.m_hitNormalWorld).normalized();
    hit.distance = cb.m_closestHitFraction * motion.length();
    return true;
}

PhysicsContacts& PhysicsWorld::contacts() { return impl_->contacts; }

// False for a collider that has not joined, and for a joined one whose shape is invalid.
bool PhysicsWorld::takesPart(const Collider& c) const {
    auto it = impl_->colliderSlots.find(&c);
    return it != impl_->colliderSlots.end() && impl_->slots[static_cast<size_t>(it->second)]->object;
}

long long PhysicsWorld::steps() const { return impl_->steps; }
// Counts bare bodies too, but not colliders kept out by an invalid shape.
size_t PhysicsWorld::bulletObjects() const { return static_cast<size_t>(impl_->world.getNumCollisionObjects()); }
